#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/trace.h"
#include "platform/world.h"

namespace vantor::test {

// A world on the virtual clock with its trace and log kept in memory, for engine and
// component tests. Frames advance at a fixed rate; `at(seconds)` runs every frame up to that time.
class TestWorld {
public:
    explicit TestWorld(int fps = 120);
    World world;
    MemoryTrace trace;

    // Runs the next frame.
    void step();
    // Runs frames until the last one at or before `seconds`.
    void runUntil(double seconds);
    Micros nextFrameTime() const;
    std::int64_t frame() const { return frame_; }
    int fps() const { return fps_; }

    // Trace lines that contain every one of the given pieces, in order of appearance.
    std::vector<std::string> lines(const std::string& piece) const;
    std::vector<std::string> logs() const { return lines(" log."); }

    // Loads a scene from JSON text; fails the test with every problem if it does not load.
    void load(const std::string& json);

private:
    int fps_;
    std::int64_t frame_ = 0;
    struct Sink;
    std::unique_ptr<LogSink> log_;
};

// Whether any of the lines contains the piece.
bool anyLineHas(const std::vector<std::string>& lines, const std::string& piece);

// A file's whole content (empty when it cannot be read).
std::string readFile(const std::filesystem::path& file);

// Compares a trace with its reviewed copy under tests/. After a deliberate change in behaviour,
// VANTOR_UPDATE_TRACES=1 rewrites the copy instead (review its diff before committing); such a
// run compared nothing, so the test is reported skipped, never passed.
void expectTraceMatchesCopy(const std::string& trace, const std::filesystem::path& copy);

// Path of a file under tests/.
std::filesystem::path testFile(const std::string& relative);

// Runs vantor-sim with arguments; returns its exit status and fills the outputs. Without
// --settings the run keeps its settings in a folder of its own, removed afterwards. It runs in
// `workingDir` when one is given.
int runSim(const std::vector<std::string>& args, std::string* out = nullptr, std::string* err = nullptr,
           const std::string& input = "", const std::filesystem::path& workingDir = {});
// The same for another copy of the program.
int runProgram(const std::filesystem::path& program, const std::vector<std::string>& args, std::string* out = nullptr,
               std::string* err = nullptr, const std::string& input = "", const std::filesystem::path& workingDir = {});

// A fresh folder for one test's files, removed when the test ends.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path file(const std::string& name) const { return path_ / name; }
    void write(const std::string& name, const std::string& text) const;

private:
    std::filesystem::path path_;
};

}  // namespace vantor::test
