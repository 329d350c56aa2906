#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>

namespace vantor {

class SceneFiles;
class World;

// Loads the window's --scene-file again when it changes on disk, so an edit to a layout shows in
// the running window without a restart. The file is looked at no more often than `interval`
// (a stat, never a read, while nothing changed). A changed file that does not load leaves the
// running scene as it is, with every problem in the log; the next change is tried again.
class SceneFileReload {
public:
    using Clock = std::chrono::steady_clock;
    SceneFileReload(World& world, SceneFiles& scenes, std::filesystem::path file,
                    Clock::duration interval = std::chrono::milliseconds(500));

    // Called from the frame's input step. Returns true when it asked for the file to be loaded
    // again: it is, at the end of the frame, while the scene on screen is the one it holds.
    bool poll(Clock::time_point now = Clock::now());

private:
    struct Stamp {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type written{};
        bool present = false;
        bool operator==(const Stamp&) const = default;
    };
    Stamp stampNow() const;

    World& world_;
    SceneFiles& scenes_;
    std::filesystem::path file_;
    Clock::duration interval_;
    Clock::time_point nextLook_{};
    Stamp seen_;
};

}  // namespace vantor
