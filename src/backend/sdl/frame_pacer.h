#pragma once
#include <chrono>

#include "platform/time.h"

namespace vantor {

// Keeps frames at a target rate on the monotonic clock: waits out what is left of each frame's
// slot. A frame that overran by more than a whole slot starts the schedule afresh, so a stall
// is not followed by a burst of catch-up frames.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    FramePacer() : start_(Clock::now()), next_(start_) {}

    // Microseconds since the pacer started: the frame's time.
    Micros now() const {
        return std::chrono::duration_cast<std::chrono::microseconds>((held_ ? heldAt_ : Clock::now()) - start_).count();
    }
    void waitForNextFrame(int targetFps);
    // After a rest between frames: the schedule starts afresh from now.
    void restart() { next_ = Clock::now(); }
    // The frame clock stands still from hold() to resume(): time in between never reaches the
    // frames (a page hidden in the background), so nothing falls due during it.
    void hold() {
        if (!held_) held_ = true, heldAt_ = Clock::now();
    }
    void resume() {
        if (!held_) return;
        held_ = false;
        start_ += Clock::now() - heldAt_;
        restart();
    }
    bool held() const { return held_; }

private:
    Clock::time_point start_;
    Clock::time_point next_;
    Clock::time_point heldAt_;
    bool held_ = false;
};

}  // namespace vantor
