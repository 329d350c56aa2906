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
    Micros now() const { return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start_).count(); }
    void waitForNextFrame(int targetFps);
    // After a rest between frames: the schedule starts afresh from now.
    void restart() { next_ = Clock::now(); }

private:
    Clock::time_point start_;
    Clock::time_point next_;
};

}  // namespace vantor
