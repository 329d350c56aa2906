/*
 * Runs the crest pad's light chase on simulated time and compares the recorded changes with the
 * expected ones. A chase starts with StartPiPiPiLoop or once the required heroes are touched,
 * steps every 0.1 s and repeats after 1.1 s until StopPiPiPiLoop clears the flag that running
 * loops share. Steps are text such as "0.400 -1 +3": at 0.4 s light 1 goes dark and light 3 comes
 * on. The clock is moved to absolute times, and a mark keeps earlier steps out of a comparison.
 */
#include <gtest/gtest.h>

#include "crestpad/pad_rig.h"

namespace vantor::test {
namespace {

using Lit = std::set<std::string>;

// The frames in which a pass took its step 1, the one step that darkens Modern7 alone.
std::vector<std::string> passStarts(const PadRig& rig) {
    // The rest of the line must be exactly " -7". The light reset also darkens 7, but among other
    // lights, so it is not counted. A step without a space would make substr throw.
    std::vector<std::string> out;
    for (auto& step : rig.steps()) {
        auto space = step.find(' ');
        if (step.substr(space) == " -7") out.push_back(step.substr(0, space));
    }
    return out;
}

// The mark comes after the first eight touches, so the list begins with the ninth, which completes
// the set. At 0.5 s light 2 is darkened twice, by the reset and by the pass, which carries on
// undisturbed.
TEST(CrestPadBeepingLoop, CompletingTheSetBeepsResetsTheLightsAfterHalfASecondAndChases) {
    PadRig rig;
    for (int hero = 1; hero <= 8; ++hero) rig.pad.HeroActive(hero);
    std::size_t m = rig.mark();
    rig.pad.Modern9_Active();
    rig.at(1.2);
    const std::vector<std::string> expected = {
        "0.000 play:BlankSound play:Modern9Sound +9 +o9 play:PiPiPiSound on:VantorImage off:Modern9SLImage",
        "0.100 -7",
        "0.200 +1",
        "0.300 +2",
        "0.400 -1 +3",
        // The light reset started first, so it darkens before the pass's own step of that frame.
        "0.500 -1 -2 -3 -4 -5 -6 -7 -8 -9 -2 +9",
        "0.600 -3 +8",
        "0.700 -9 +6",
        "0.800 -8 +4",
        "0.900 -6 +5",
        "1.000 -4 +7",
        "1.100 -5",
        "1.200 -7",
    };
    EXPECT_EQ(rig.steps(m), expected);
}

// The first pass is disturbed by the light reset at 0.5 s, so the sets describe the second. Entry
// 0 is the state at 1.1 s, where 7 is still lit from the pass before.
struct ChaseCase {
    bool gunMode;
    std::vector<Lit> litAfterEachStep;  // second pass, from 1.1 s in 0.1 s steps
};

class CrestPadChasePass : public ::testing::TestWithParam<ChaseCase> {};

TEST_P(CrestPadChasePass, LastsOnePointOneSecondsWithTwoNeighboursLit) {
    PadRig rig(GetParam().gunMode);
    rig.touchRequiredHeroes();
    const auto& want = GetParam().litAfterEachStep;
    for (std::size_t step = 0; step < want.size(); ++step) {
        double t = 1.1 + 0.1 * static_cast<double>(step);
        rig.at(t);
        EXPECT_EQ(rig.lit(), want[step]) << "at " << timeText(t);
    }
    // The pass that began at 1.1 s darkens Modern7 at its step 1, the next one 1.1 s later.
    EXPECT_EQ(passStarts(rig), (std::vector<std::string>{"0.100", "1.200", "2.300"}));
}

// The modes differ at 1.6 s and 1.7 s, where the belt shows 3 with 9 and then 9 with 8, but the
// gun shows 3 and then 8 alone.
INSTANTIATE_TEST_SUITE_P(
    Modes, CrestPadChasePass,
    ::testing::Values(
        ChaseCase{false, {{"7"}, {}, {"1"}, {"1", "2"}, {"2", "3"}, {"3", "9"}, {"9", "8"}, {"8", "6"}, {"6", "4"},
                          {"4", "5"}, {"5", "7"}, {"7"}, {}, {"1"}}},
        // Gun mode keeps every wait and leaves Modern9 dark.
        ChaseCase{true, {{"7"}, {}, {"1"}, {"1", "2"}, {"2", "3"}, {"3"}, {"8"}, {"8", "6"}, {"6", "4"}, {"4", "5"},
                         {"5", "7"}, {"7"}, {}, {"1"}}}),
    [](const auto& info) { return info.param.gunMode ? "GunMode" : "BeltMode"; });

TEST(CrestPadBeepingLoop, GunModePassHasNoModern9Action) {
    PadRig rig(true);
    rig.touchRequiredHeroes();
    std::size_t m = rig.mark();
    rig.at(1.1);
    EXPECT_EQ(rig.steps(m), (std::vector<std::string>{"0.100 -7", "0.200 +1", "0.300 +2", "0.400 -1 +3",
                                                      "0.500 -1 -2 -3 -4 -5 -6 -7 -8 -2", "0.600 -3 +8", "0.700 +6",
                                                      "0.800 -8 +4", "0.900 -6 +5", "1.000 -4 +7", "1.100 -5"}));
}

// The loop is started directly, without touching heroes, so no light reset appears at 0.5 s.
// Stopped at 1.05 s, the pass never takes its 1.1 s step, and 5 stays lit beside 7.
struct StopCase {
    double stopAt;
    std::vector<std::string> steps;
    Lit litAtTheEnd;
};

class CrestPadStopLoop : public ::testing::TestWithParam<StopCase> {};

TEST_P(CrestPadStopLoop, EndsAtTheNextStepAndLeavesTheLightsAsTheyAre) {
    PadRig rig;
    std::size_t m = rig.mark();
    rig.pad.StartPiPiPiLoop();
    rig.at(GetParam().stopAt);
    rig.pad.StopPiPiPiLoop();
    rig.at(5);
    EXPECT_EQ(rig.steps(m), GetParam().steps);
    EXPECT_EQ(rig.lit(m), GetParam().litAtTheEnd);
    EXPECT_EQ(rig.tw.world.pendingRoutines(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, CrestPadStopLoop,
    ::testing::Values(StopCase{0.05, {}, {}},  // during the first wait: the pass ends at its first look
                      StopCase{0.35, {"0.100 -7", "0.200 +1", "0.300 +2"}, {"1", "2"}},
                      StopCase{1.05,
                               {"0.100 -7", "0.200 +1", "0.300 +2", "0.400 -1 +3", "0.500 -2 +9", "0.600 -3 +8",
                                "0.700 -9 +6", "0.800 -8 +4", "0.900 -6 +5", "1.000 -4 +7"},
                               {"5", "7"}}));

// The loops run 0.55 s apart, each with its own 1.1 s period: one starts passes at 0.1, 1.2 and
// 2.3 s, the other at 0.65, 1.75 and 2.85 s. One cleared flag ends both.
TEST(CrestPadBeepingLoop, ASecondCompletionCheckRunsASecondLoopUntilTheFlagClears) {
    // In gun mode the set is complete without Modern9, whose button still takes a touch.
    PadRig rig(true);
    rig.touchRequiredHeroes();
    rig.at(0.55);
    rig.pad.Modern9_Active();
    rig.at(2.9);
    rig.pad.StopPiPiPiLoop();
    std::size_t stopped = rig.mark();
    rig.at(6);

    EXPECT_EQ(passStarts(rig), (std::vector<std::string>{"0.100", "0.650", "1.200", "1.750", "2.300", "2.850"}));
    auto beeps = rig.tw.lines("sound.play Pad/PiPiPiSound");
    EXPECT_EQ(beeps, (std::vector<std::string>{"0.000 sound.play Pad/PiPiPiSound", "0.550 sound.play Pad/PiPiPiSound"}));
    EXPECT_EQ(rig.steps(stopped), std::vector<std::string>{}) << "both loops end at their next step";
    EXPECT_EQ(rig.tw.world.pendingRoutines(), 0u);
}

TEST(CrestPadBeepingLoop, CancelClearsFlagsAndLightsButNotTheLoopOrTheBeep) {
    PadRig rig;
    rig.touchRequiredHeroes();
    rig.at(0.45);
    std::size_t m = rig.mark();
    rig.pad.CancleHenshin();
    rig.at(0.6);
    EXPECT_EQ(rig.steps(m), (std::vector<std::string>{
                                "0.450 -1 -2 -3 -4 -5 -6 -7 -8 -9 -V -o1 -o2 -o3 -o4 -o5 -o6 -o7 -o8 -o9 -oV "
                                "play:CancleHenshinSound",
                                "0.500 -1 -2 -3 -4 -5 -6 -7 -8 -9 -2 +9",
                                "0.600 -3 +8",
                            }));
    for (int hero = 1; hero <= 9; ++hero) EXPECT_FALSE(rig.pad.isModern(hero));
    EXPECT_TRUE(rig.pad.isPlayingPiPiPiLoop());
    EXPECT_TRUE(rig.tw.lines("sound.stop").empty());
    EXPECT_TRUE(rig.pad.VantorImage->touch()) << "no touch flag changes";
    EXPECT_FALSE(rig.heroImage(4).touch());
}

}  // namespace
}  // namespace vantor::test
