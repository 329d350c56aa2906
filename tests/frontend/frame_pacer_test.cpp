#include <gtest/gtest.h>

#include <thread>

#include "backend/sdl/frame_pacer.h"

namespace vantor {
namespace {

// A held clock reads the moment it was held for as long as it is held; resumed, it goes on from
// there, so the held time never reaches a frame (a page hidden in the background).
TEST(FramePacerTest, AHeldClockStandsStillAndGoesOnFromWhereItStood) {
    FramePacer pacer;
    pacer.hold();
    Micros held = pacer.now();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(pacer.now(), held);
    EXPECT_TRUE(pacer.held());
    pacer.hold();  // held twice: still from the first moment
    EXPECT_EQ(pacer.now(), held);

    auto resumedAt = FramePacer::Clock::now();
    pacer.resume();
    Micros after = pacer.now();
    Micros sinceResume = std::chrono::duration_cast<std::chrono::microseconds>(FramePacer::Clock::now() - resumedAt).count();
    EXPECT_FALSE(pacer.held());
    EXPECT_GE(after, held);
    // Each reading is cut to whole microseconds on its own, so the two may differ by one.
    EXPECT_LE(after - held, sinceResume + 1);
    pacer.resume();  // resumed twice: nothing more happens
    EXPECT_GE(pacer.now(), after);
}

}  // namespace
}  // namespace vantor
