/*
 * Drives hero touches through the pad's phases and compares what they trace. While collecting, a
 * touch sets the hero's flag, lights it and locks its button, until the last needed hero starts
 * the beep and opens the lead-hero button. After the finale a touch selects one hero in place of
 * the one before. The reset tests then take the pad from either phase through its three reset
 * operations and check which lights, flags, sounds, touch flags and routines are left.
 */
#include <gtest/gtest.h>

#include "crestpad/pad_rig.h"

namespace vantor::test {
namespace {

// What a touch that does not complete the set traces, hero 3 giving 0.000 play:BlankSound
// play:Modern3Sound +3 +o3 off:Modern3SLImage. The time is fixed, so it fits touches made before
// the test moves the clock.
std::string collectingTouch(int hero) {
    std::string n = std::to_string(hero);
    return "0.000 play:BlankSound play:Modern" + n + "Sound +" + n + " +o" + n + " off:Modern" + n + "SLImage";
}

// The order must hold exactly the heroes the mode needs, since the test expects its last entry to
// complete the set.
struct OrderCase {
    bool gunMode;
    std::vector<int> order;
};

class CrestPadCollecting : public ::testing::TestWithParam<OrderCase> {};

TEST_P(CrestPadCollecting, CompletesOnTheTouchThatCompletesTheSetAndNoEarlier) {
    PadRig rig(GetParam().gunMode);
    const auto& order = GetParam().order;
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        // A fresh mark for each touch: they all fall at 0.000, and steps() would otherwise join
        // them into one entry.
        std::size_t m = rig.mark();
        rig.pad.HeroActive(order[i]);
        EXPECT_EQ(rig.steps(m), std::vector<std::string>{collectingTouch(order[i])});
        EXPECT_TRUE(rig.pad.isModern(order[i]));
        EXPECT_FALSE(rig.heroImage(order[i]).touch()) << "a collected hero takes no second touch";
        EXPECT_FALSE(rig.pad.isPlayingPiPiPiLoop());
    }
    int last = order.back();
    std::size_t m = rig.mark();
    rig.pad.HeroActive(last);
    std::string n = std::to_string(last);
    EXPECT_EQ(rig.steps(m), std::vector<std::string>{"0.000 play:BlankSound play:Modern" + n + "Sound +" + n + " +o" + n +
                                                     " play:PiPiPiSound on:VantorImage off:Modern" + n + "SLImage"});
    EXPECT_TRUE(rig.pad.isPlayingPiPiPiLoop());
    EXPECT_TRUE(rig.pad.isSetComplete());
}

INSTANTIATE_TEST_SUITE_P(
    Orders, CrestPadCollecting,
    ::testing::Values(OrderCase{false, {1, 2, 3, 4, 5, 6, 7, 8, 9}}, OrderCase{false, {9, 8, 7, 6, 5, 4, 3, 2, 1}},
                      OrderCase{false, {5, 1, 9, 2, 8, 3, 7, 4, 6}},
                      // Gun mode needs eight heroes.
                      OrderCase{true, {8, 1, 7, 2, 6, 3, 5, 4}}));

TEST(CrestPadCollecting, GunModeTouchOfModern9CountsForNothingButIsStillCollected) {
    PadRig rig(true);
    rig.pad.Modern9_Active();
    EXPECT_TRUE(rig.pad.isModern(9));
    EXPECT_FALSE(rig.pad.isSetComplete());
    EXPECT_FALSE(rig.heroImage(9).touch());
}

TEST(CrestPadCollecting, GunModeIsReadAtEachUse) {
    // The variant switcher may turn gun mode on after some heroes are collected.
    PadRig rig;
    for (int hero = 1; hero <= 8; ++hero) rig.pad.HeroActive(hero);
    EXPECT_FALSE(rig.pad.isSetComplete());
    // No touch follows the switch, so the same eight flags must give the new answer from the
    // belt's present value.
    rig.belt.IsOstrelCrestPad = true;
    EXPECT_TRUE(rig.pad.isSetComplete());
}

TEST(CrestPadFinaleMode, TouchingAThenBLeavesOnlyBSelectedAndAsOverlayAlone) {
    PadRig rig;
    rig.reachFinaleMode(1.0);
    // The finale started at 1.0 ends at 15.15, so these touches select instead of collecting: no
    // blank sound, no button locked.
    rig.at(15.5);
    std::size_t m = rig.mark();
    rig.pad.Modern2_Active();
    rig.at(15.6);
    rig.pad.Modern6_Active();
    const std::string dark = "-1 -2 -3 -4 -5 -6 -7 -8 -9";
    EXPECT_EQ(rig.steps(m), (std::vector<std::string>{"15.500 " + dark + " play:Modern2Sound +2 +o2",
                                                      "15.600 " + dark + " play:Modern6Sound +6 +o6"}));
    for (int hero = 1; hero <= 9; ++hero) EXPECT_EQ(rig.pad.isModern(hero), hero == 6) << hero;
    EXPECT_TRUE(rig.heroImage(2).touch()) << "finale mode keeps hero buttons touchable";
    EXPECT_TRUE(rig.heroImage(6).touch());
}

TEST(CrestPadFinaleMode, GunModeSelectionLeavesModern9Alone) {
    PadRig rig(true);
    rig.pad.Modern9_Active();  // collected, though gun mode does not need it
    rig.reachFinaleMode(1.0);
    ASSERT_TRUE(rig.pad.isModern(9));
    rig.at(15.5);
    std::size_t m = rig.mark();
    rig.pad.Modern3_Active();
    // Hero 9 is neither darkened nor deselected, so in gun mode two flags can stand at once, 3 and
    // 9.
    EXPECT_EQ(rig.steps(m), std::vector<std::string>{"15.500 -1 -2 -3 -4 -5 -6 -7 -8 play:Modern3Sound +3 +o3"});
    EXPECT_TRUE(rig.pad.isModern(3));
    EXPECT_TRUE(rig.pad.isModern(9));
}

enum class ResetOp { CrestPadOnReset, ResetLED, CancleHenshin };

// finaleMode picks the starting point: false resets a completed, beeping set, true a pad past its
// finale with hero 4 selected.
struct ResetCase {
    ResetOp op;
    bool gunMode;
    bool finaleMode;
};

class CrestPadReset : public ::testing::TestWithParam<ResetCase> {};

TEST_P(CrestPadReset, DarkensTheTwentyLightsInOrderAndClearsAllNineFlags) {
    const ResetCase& c = GetParam();
    PadRig rig(c.gunMode);
    if (c.gunMode) rig.pad.Modern9_Active();
    rig.touchRequiredHeroes();  // Complete, beeping
    if (c.finaleMode) {
        rig.at(0.5);
        rig.pad.FinalValorRiderAcrive();
        // The finale runs from 0.5 to 14.65, so by 20 it is over; the reset 0.05 s later gets a
        // trace entry of its own, apart from hero 4's touch.
        rig.at(20);
        rig.pad.Modern4_Active();
    }
    rig.at(20.05);
    // Read before the operation, which may change both.
    bool wasFinale = rig.pad.IsFinalValorRider;
    bool wasBeeping = rig.pad.isPlayingPiPiPiLoop();
    std::size_t m = rig.mark();
    switch (c.op) {
        case ResetOp::CrestPadOnReset: rig.pad.CrestPadOnReset(); break;
        case ResetOp::ResetLED: rig.pad.ResetLED(); break;
        case ResetOp::CancleHenshin: rig.pad.CancleHenshin(); break;
    }
    // Nine hero lights, the lead-hero light, nine hero overlays and the lead-hero overlay make the
    // twenty. The function light is not among them.
    std::string expected = "20.050 -1 -2 -3 -4 -5 -6 -7 -8 -9 -V -o1 -o2 -o3 -o4 -o5 -o6 -o7 -o8 -o9 -oV";
    if (c.op == ResetOp::CancleHenshin) expected += " play:CancleHenshinSound";
    for (int hero = 1; hero <= 9; ++hero) EXPECT_FALSE(rig.pad.isModern(hero)) << hero;
    if (c.op == ResetOp::CrestPadOnReset) {
        // The pad comes up fresh: after the lights, the beep stops and the collecting phase's
        // touch flags come back; no sound plays.
        auto steps = rig.steps(m);
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_EQ(steps[0].substr(0, expected.size()), expected);
        EXPECT_EQ(steps[0].find("play:"), std::string::npos) << steps[0];
        EXPECT_EQ(steps[0].find("stop:PiPiPiSound") != std::string::npos, wasBeeping) << steps[0];
        for (int hero = 1; hero <= 9; ++hero) EXPECT_TRUE(rig.heroImage(hero).touch()) << hero;
        EXPECT_FALSE(rig.pad.VantorImage->touch());
        EXPECT_FALSE(rig.pad.FuntionImage->touch());
        EXPECT_FALSE(rig.pad.CancleImage->touch());
        EXPECT_FALSE(rig.pad.IsFinalValorRider);
        EXPECT_FALSE(rig.pad.isPlayingPiPiPiLoop());
        return;
    }
    EXPECT_EQ(rig.steps(m), std::vector<std::string>{expected}) << "no sound but the cancel's, no touch flag";
    // ResetLED keeps the mode it found, while CancleHenshin ends finale mode.
    EXPECT_EQ(rig.pad.IsFinalValorRider, c.op == ResetOp::CancleHenshin ? false : wasFinale);
    EXPECT_EQ(rig.pad.isPlayingPiPiPiLoop(), wasBeeping);
}

// Heroes touched, then the swipe's reset: the pad must still complete its set, and nothing of
// the play before (the chase, a finale's light routine) may run on over the fresh pad.
TEST(CrestPadReset, AFreshPadCompletesItsSetAndNoEarlierRoutineRunsOn) {
    // The first pass resets while the chase after a complete set is running, the second one second
    // into the finale.
    for (bool duringFinale : {false, true}) {
        PadRig rig;
        rig.touchRequiredHeroes();
        if (duringFinale) {
            rig.at(1.0);
            rig.pad.FinalValorRiderAcrive();  // its light routine runs 14.15 s
        }
        rig.at(2.0);
        rig.pad.CrestPadOnReset();
        // Marked after the reset, so its own tokens do not count as something running on.
        std::size_t m = rig.mark();
        rig.at(17.0);  // past the chase's next step and the finale's end
        EXPECT_TRUE(rig.steps(m).empty()) << "duringFinale " << duringFinale << ": " << ::testing::PrintToString(rig.steps(m));
        EXPECT_FALSE(rig.pad.FuntionImage->touch());
        rig.touchRequiredHeroes();
        EXPECT_TRUE(rig.pad.isSetComplete());
        EXPECT_TRUE(rig.pad.isPlayingPiPiPiLoop());
        EXPECT_TRUE(rig.pad.VantorImage->touch()) << "the lead hero answers again";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CrestPadReset,
    ::testing::Values(ResetCase{ResetOp::CrestPadOnReset, false, false}, ResetCase{ResetOp::CrestPadOnReset, true, true},
                      ResetCase{ResetOp::ResetLED, true, false}, ResetCase{ResetOp::ResetLED, false, true},
                      ResetCase{ResetOp::CancleHenshin, true, true}, ResetCase{ResetOp::CancleHenshin, false, true}));

TEST(CrestPadReset, AfterCancelTheCollectingPhaseStartsAgainWithUntouchableHeroesStillUntouchable) {
    PadRig rig;
    rig.pad.HeroActive(1);
    rig.pad.HeroActive(2);
    // Cancel clears flags without changing buttons: heroes 1 and 2 lose their flags yet stay
    // locked, and hero 3 is then collected as on a fresh pad.
    rig.pad.CancleHenshin();
    EXPECT_FALSE(rig.heroImage(1).touch()) << "no touch flag changes";
    std::size_t m = rig.mark();
    rig.pad.HeroActive(3);
    EXPECT_EQ(rig.steps(m), std::vector<std::string>{collectingTouch(3)});
    EXPECT_FALSE(rig.pad.isModern(1));
}

}  // namespace
}  // namespace vantor::test
