/*
 * Drives worlds frame by frame on a virtual clock, and runs whole programs through the shell with
 * their output captured. A test loads a scene, steps frames and then searches the trace, where log
 * messages stand among the other events in the order they came. Program runs keep input, output
 * and default settings in a temporary folder, which is removed once the results are read back.
 */
#include "support/fixture.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/scene/scene_reader.h"

namespace vantor::test {

struct TestWorld::Sink : LogSink {
    explicit Sink(World& w) : world(w) {}
    void write(LogLevel level, std::string_view text) override {
        world.emit(std::string("log.") + logLevelName(level), fmt::quoted(text));
    }
    World& world;
};

TestWorld::TestWorld(int fps) : fps_(fps), log_(std::make_unique<Sink>(world)) {
    world.setTraceSink(&trace);
    world.setLogSink(log_.get());
}

Micros TestWorld::nextFrameTime() const { return frameTime(frame_, fps_); }

void TestWorld::step() { world.runFrame(frameTime(frame_++, fps_)); }

// The end is inclusive, and a time already passed runs nothing, so successive calls must go
// forward in time.
void TestWorld::runUntil(double seconds) {
    Micros end = secondsToMicros(seconds);
    while (nextFrameTime() <= end) step();
}

std::vector<std::string> TestWorld::lines(const std::string& piece) const {
    std::vector<std::string> out;
    for (auto& l : trace.lines)
        if (l.find(piece) != std::string::npos) out.push_back(l);
    return out;
}

void TestWorld::load(const std::string& json) {
    SceneBuild build = readScene(world, json, "test.json", nullptr);
    for (auto& e : build.errors) ADD_FAILURE() << e;
    if (!build.ok()) return;
    world.setActiveSceneName(build.name);
    world.canvas().setWidths(build.widths);
    world.emit("scene.load", build.name);
    // Handles are taken before the roots move into the world. Activation waits until every root is
    // adopted, so what the first one starts can already find the last; exists() covers a root
    // destroyed while an earlier one was activated.
    std::vector<ObjectRef> roots;
    for (auto& r : build.roots) {
        roots.push_back(r->handle());
        world.adoptRoot(std::move(r));
    }
    for (auto& r : roots)
        if (r.exists()) world.activate(*r);
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void expectTraceMatchesCopy(const std::string& trace, const std::filesystem::path& copy) {
    // Any value of the variable, even 0, rewrites the copy. GTEST_SKIP returns from this function
    // only, so the calling test runs on after it.
    if (std::getenv("VANTOR_UPDATE_TRACES")) {
        std::ofstream(copy, std::ios::binary) << trace;
        GTEST_SKIP() << "rewrote " << copy.string() << "; nothing was compared";
    }
    EXPECT_EQ(trace, readFile(copy)) << "the trace differs from " << copy.string();
}

std::filesystem::path testFile(const std::string& relative) { return std::filesystem::path(VANTOR_TEST_DIR) / relative; }

bool anyLineHas(const std::vector<std::string>& lines, const std::string& piece) {
    for (auto& l : lines)
        if (l.find(piece) != std::string::npos) return true;
    return false;
}

int runSim(const std::vector<std::string>& args, std::string* out, std::string* err, const std::string& input,
           const std::filesystem::path& workingDir) {
    return runProgram(VANTOR_SIM, args, out, err, input, workingDir);
}

int runProgram(const std::filesystem::path& program, const std::vector<std::string>& args, std::string* out, std::string* err,
               const std::string& input, const std::filesystem::path& workingDir) {
    TempDir dir;
    // A run that is given no --settings stores them in this run's own folder, never in the
    // user's configuration.
    std::string cmd = "XDG_CONFIG_HOME='" + dir.path().string() + "' HOME='" + dir.path().string() + "' '" + program.string() + "'";
    for (auto& a : args) {
        std::string q;
        // A single quote closes the quoted string, adds an escaped quote and opens it again: it's
        // becomes 'it'\''s'.
        for (char c : a) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        cmd += " '" + q + "'";
    }
    dir.write("stdin", input);
    cmd += " <'" + dir.file("stdin").string() + "' >'" + dir.file("stdout").string() + "' 2>'" + dir.file("stderr").string() + "'";
    // If cd fails the program does not start: both outputs read back empty and the shell's failure
    // status is returned.
    if (!workingDir.empty()) cmd = "cd '" + workingDir.string() + "' && " + cmd;
    int status = std::system(cmd.c_str());
    if (out) *out = readFile(dir.file("stdout"));
    if (err) *err = readFile(dir.file("stderr"));
    // -1 means the shell did not exit normally, which keeps it apart from every real exit status.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TempDir::TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("vantor-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void TempDir::write(const std::string& name, const std::string& text) const {
    std::ofstream out(path_ / name, std::ios::binary);
    out << text;
}

}  // namespace vantor::test
