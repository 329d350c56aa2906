#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backend/headless/headless_app.h"
#include "backend/headless/script.h"
#include "platform/world.h"

namespace vantor {

// Runs a world on the virtual clock: frame k at k * 1000000 / fps microseconds, as fast as the
// machine allows, delivering each script event in the first frame at or past its time.
class HeadlessRunner {
public:
    HeadlessRunner(World& world, HeadlessApp& app, VirtualWallClock& clock, int fps)
        : world_(world), app_(app), clock_(clock), fps_(fps) {}

    // Extensions the front end plugs in: a screenshot of the current frame, and what the
    // script's `ad` verb does. Each returns false with a reason when it cannot.
    std::function<bool(const std::string& file, std::string& why)> screenshot;
    std::function<bool(const std::string& what, std::string& why)> adControl;
    // The back key (`back`): one level back, as the window's Escape goes.
    std::function<void()> back;
    // The pointer at a canvas point ("press", "move", "release"), as the window's pointer does,
    // and a recording's marks of the span a video shows ("start", "stop").
    std::function<void(const std::string& phase, float x, float y)> pointer;
    std::function<void(const std::string& mark)> recordMark;
    // Called after each frame (the audio renderer mixes its slice here).
    std::function<void(Micros frameTime)> afterFrame;
    // Asked after each frame: true ends the run there (the process was told to stop).
    std::function<bool()> stopRequested;

    // Runs until `until` (inclusive) or, without it, through the frame of the last event. A line
    // that fails when it is delivered ends the run after its frame; `failure()` then names it.
    void run(const std::vector<ScriptEvent>& script, std::optional<Micros> until);
    const std::optional<ScriptError>& failure() const { return failure_; }
    std::uint64_t framesRun() const { return frames_; }

private:
    World& world_;
    HeadlessApp& app_;
    VirtualWallClock& clock_;
    int fps_;
    std::uint64_t frames_ = 0;
    std::optional<ScriptError> failure_;
};

}  // namespace vantor
