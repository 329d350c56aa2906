/*
 * Starts the pad's summon in its different phases and compares the traced timeline. The selected
 * heroes are taken in ascending order, two seconds apiece; a light routine follows each block and
 * runs on beside the next one, and the hero buttons open seven seconds after the touch. Tests make
 * those buttons untouchable beforehand where they need to see them open, since opening a touchable
 * one leaves no trace. Further tests change the selection during a summon or start one with no
 * hero selected.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "crestpad/pad_rig.h"

namespace vantor::test {
namespace {

constexpr double kLeadTouch = 2.05;
const std::string kAllDark = "-1 -2 -3 -4 -5 -6 -7 -8 -9";

// The flag on with heroes 1 and 2 gives on:Modern1SLImage on:Modern2SLImage, in the order of the
// list.
std::string heroImages(const std::string& flag, std::initializer_list<int> heroes) {
    std::string out;
    for (int hero : heroes) out += (out.empty() ? "" : " ") + flag + ":Modern" + std::to_string(hero) + "SLImage";
    return out;
}
const std::string kAllOn = heroImages("on", {1, 2, 3, 4, 5, 6, 7, 8, 9});
const std::string kAllOff = heroImages("off", {1, 2, 3, 4, 5, 6, 7, 8, 9});

void allHeroesUntouchable(PadRig& rig) {
    for (int hero = 1; hero <= 9; ++hero) rig.heroImage(hero).setTouch(false);
}

TEST(CrestPadSummon, OneSelectedHeroFollowsTheTimelineToTheFrame) {
    PadRig rig;
    rig.reachFinaleMode(kLeadTouch);
    // The finale ends at 2.05 + 14.15 = 16.20, so hero 3 is selected in finale mode.
    rig.at(16.5);
    rig.pad.Modern3_Active();
    rig.at(17.0);
    std::size_t m = rig.mark();
    rig.pad.VantorFuntionSummoning();
    // Untouchable again, to see both the 7 s reset and the light routine's end turn them on.
    rig.at(17.1);
    allHeroesUntouchable(rig);
    // 24.1 lies between the reset at 24.0 and the light routine's end at 24.3, so each of them has
    // closed buttons to open.
    rig.at(24.1);
    allHeroesUntouchable(rig);
    rig.at(40);
    // Hero 3's own block fills 17.0 to 19.0; the light routine takes over in the frame where the
    // block ends and lasts 5.3 s.
    const std::vector<std::string> expected = {
        "17.000 +F play:Modern3FinalSound +3 -3 " + kAllDark,
        "17.100 " + kAllOff,
        "17.500 -F ^3 -3",
        "18.000 ^3 -3",
        "18.500 ^3",
        "19.000 " + kAllDark + " ^4 ^6 ^8",
        "19.300 +5 +7 +9",
        "19.600 +1 +2 +3",
        "19.900 -2 -4 -5 -6 -7 -8 -9",
        "20.200 -1 -3 ^5 ^9",
        "20.500 -5 -9 ^4 ^8",
        "20.800 -4 -8 ^V",
        "21.100 -V ^6",
        "21.400 -6 ^7",
        "21.700 -7 ^2",
        "22.000 " + kAllDark,
        "22.300 ^1 ^2 ^3 ^4 ^5 ^6 ^7 ^8 ^9",
        "24.000 " + kAllOn,
        "24.100 " + kAllOff,
        "24.300 " + kAllDark + " " + kAllOn,
    };
    EXPECT_EQ(rig.steps(m), expected);
    for (int hero = 1; hero <= 9; ++hero) EXPECT_FALSE(rig.pad.isModern(hero)) << "the selection is cleared";
    EXPECT_EQ(rig.tw.world.pendingRoutines(), 0u);
}

// Every token of the steps that begins with a piece, as "time token".
std::vector<std::string> matching(const std::vector<std::string>& steps, const std::string& piece) {
    std::vector<std::string> out;
    for (auto& step : steps) {
        // The first word of a step is its time, repeated before each matching token so that a
        // token keeps its moment once taken out of its step.
        std::istringstream in(step);
        std::string time, token;
        in >> time;
        while (in >> token)
            if (token.starts_with(piece)) out.push_back(time + " " + token);
    }
    return out;
}

// The lists hold tokens with their times. The summon comes at 1.0, so the seven-second opening
// stands at 8.000.
struct CollectingCase {
    bool gunMode;
    std::vector<std::string> blankSounds;
    std::vector<std::string> touchableAtSeven;
};

class CrestPadCollectingSummon : public ::testing::TestWithParam<CollectingCase> {};

TEST_P(CrestPadCollectingSummon, SummonsEveryTouchedHeroOneTwoSecondBlockAfterAnother) {
    PadRig rig(GetParam().gunMode);
    // Touched as 9, 5, 2 but summoned as 2, 5, 9: the order of the touches does not matter.
    for (int hero : {9, 5, 2}) rig.pad.HeroActive(hero);
    rig.at(1.0);
    std::size_t m = rig.mark();
    rig.pad.VantorFuntionSummoning();
    rig.at(20);

    const auto steps = rig.steps(m);
    EXPECT_EQ(matching(steps, "play:Modern"), (std::vector<std::string>{"1.000 play:Modern2FinalSound", "3.000 play:Modern5FinalSound",
                                                                       "5.000 play:Modern9FinalSound"}));
    // The frame with ^4 ^6 ^8 in a row is the light routine's first, so its time marks a start.
    // Blocks begin at 1, 3 and 5 and the routines at 3, 5 and 7.
    std::vector<std::string> lightRoutineStarts;
    for (auto& step : steps)
        if (step.find("^4 ^6 ^8") != std::string::npos) lightRoutineStarts.push_back(step.substr(0, step.find(' ')));
    EXPECT_EQ(lightRoutineStarts, (std::vector<std::string>{"3.000", "5.000", "7.000"}));
    EXPECT_EQ(matching(steps, "play:BlankSound"), GetParam().blankSounds);
    EXPECT_EQ(matching(steps, "on:"), GetParam().touchableAtSeven);
    if (GetParam().gunMode) {
        // Only Modern9's own summon block drives its LED; the light routines leave it out.
        std::vector<std::string> nine;
        for (const char* op : {"+9", "-9", "^9"})
            for (auto& t : matching(steps, op)) nine.push_back(t);
        // The tokens were gathered sign by sign; equal-width times make a text sort put them in
        // time order, with + before - before ^ inside a frame.
        std::sort(nine.begin(), nine.end());
        EXPECT_EQ(nine, (std::vector<std::string>{"5.000 +9", "5.000 -9", "5.500 -9", "5.500 ^9", "6.000 -9", "6.000 ^9",
                                                  "6.500 ^9"}));
    }
    EXPECT_EQ(rig.tw.world.pendingRoutines(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, CrestPadCollectingSummon,
    ::testing::Values(CollectingCase{false, {"1.000 play:BlankSound"},
                                     {"8.000 on:Modern2SLImage", "8.000 on:Modern5SLImage", "8.000 on:Modern9SLImage"}},
                      // Gun mode adds its own blank sound and leaves Modern9's button as it is.
                      CollectingCase{true, {"1.000 play:BlankSound", "1.000 play:BlankSound"},
                                     {"8.000 on:Modern2SLImage", "8.000 on:Modern5SLImage"}}),
    [](const auto& info) { return info.param.gunMode ? "GunMode" : "BeltMode"; });

struct ReselectCase {
    int selectedDuringSummon;
    std::vector<std::string> calls;
};

class CrestPadSummonReselect : public ::testing::TestWithParam<ReselectCase> {};

TEST_P(CrestPadSummonReselect, ALaterHeroIsSummonedNextAnEarlierOneNot) {
    PadRig rig;
    rig.reachFinaleMode(kLeadTouch);
    rig.at(16.5);
    rig.pad.HeroActive(4);
    rig.at(17.0);
    rig.pad.VantorFuntionSummoning();
    rig.at(17.5);
    // Half a second into hero 4's block, which lasts until 19.0. The summon is past hero 1 by
    // then, so 7 is still picked up and 1 is not.
    rig.pad.HeroActive(GetParam().selectedDuringSummon);
    rig.at(30);
    std::vector<std::string> calls;
    // The finale's own sound, FinalValorRderVantorSound, does not contain this text and stays out
    // of the list.
    for (auto& line : rig.tw.lines("FinalSound")) calls.push_back(line);
    EXPECT_EQ(calls, GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(
    Heroes, CrestPadSummonReselect,
    ::testing::Values(ReselectCase{7, {"17.000 sound.play Pad/Modern4FinalSound", "19.000 sound.play Pad/Modern7FinalSound"}},
                      ReselectCase{1, {"17.000 sound.play Pad/Modern4FinalSound"}}));

struct EmptyCase {
    bool gunMode;
    bool finaleMode;
    std::string atTouch;
};

class CrestPadEmptySummon : public ::testing::TestWithParam<EmptyCase> {};

TEST_P(CrestPadEmptySummon, SummonsNothingYetOpensTheHeroButtonsAfterSevenSeconds) {
    const EmptyCase& c = GetParam();
    PadRig rig(c.gunMode);
    double touchAt = 1.0;
    if (c.finaleMode) {
        rig.reachFinaleMode(kLeadTouch);
        touchAt = 17.0;
    }
    rig.at(touchAt);
    // Closed before the mark, so the off tokens stay out while the opening is seen.
    allHeroesUntouchable(rig);
    std::size_t m = rig.mark();
    rig.pad.VantorFuntionSummoning();
    // Three seconds past the opening, to show that nothing else follows it.
    rig.at(touchAt + 10);
    std::string reopened = c.gunMode ? heroImages("on", {1, 2, 3, 4, 5, 6, 7, 8}) : kAllOn;
    EXPECT_EQ(rig.steps(m), (std::vector<std::string>{timeText(touchAt) + " " + c.atTouch, timeText(touchAt + 7) + " " + reopened}));
}

INSTANTIATE_TEST_SUITE_P(
    Phases, CrestPadEmptySummon,
    ::testing::Values(EmptyCase{false, false, "play:BlankSound"},  // the collecting phase's select
                      EmptyCase{true, false, "play:BlankSound play:BlankSound"},
                      EmptyCase{false, true, kAllDark},
                      EmptyCase{true, true, "-1 -2 -3 -4 -5 -6 -7 -8 play:BlankSound"}));

}  // namespace
}  // namespace vantor::test
