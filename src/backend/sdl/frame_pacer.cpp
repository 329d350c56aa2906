/*
 * Moves a running deadline on by one slot per call and sleeps until it, so small overruns are
 * absorbed.
 */
#include "backend/sdl/frame_pacer.h"

#include <thread>

namespace vantor {

void FramePacer::waitForNextFrame(int targetFps) {
    auto slot = std::chrono::microseconds(1'000'000 / (targetFps > 0 ? targetFps : 60));
    next_ += slot;
    auto now = Clock::now();
    if (now > next_ + slot) next_ = now;
    else if (now < next_) std::this_thread::sleep_until(next_);
}

}  // namespace vantor
