/*
 * Plays the pad's finale on the virtual clock and compares its trace, frame by frame, with a table
 * of offsets and tokens. The table is written for belt mode; one function turns it into absolute
 * times and strips what gun mode leaves out, so both modes share one list. The remaining tests
 * look at the lead-hero touch that starts the finale: what it clears, and that it does nothing
 * when the set is incomplete or already used up.
 */
#include <gtest/gtest.h>

#include <regex>

#include "crestpad/pad_rig.h"

namespace vantor::test {
namespace {

constexpr double kLeadTouch = 2.05;  // between two chase steps

const std::string kAllLit = "+1 +2 +3 +4 +5 +6 +7 +8 +9";

// The finale in belt mode, frame by frame after the lead-hero touch.
const std::vector<std::pair<double, std::string>> kFinale = {
    {0.00, "+oV -1 -2 -3 -4 -5 -6 -7 -8 -9 stop:PiPiPiSound play:FinalValorRderVantorSound +V off:VantorImage"},
    {0.10, "-V +6"},
    {0.30, "+7"},
    {0.50, "+2"},
    {0.70, "+1 +3 +4 +5 +8 +9"},
    {2.20, kAllLit},
    {4.20, kAllLit},
    {4.55, "+1 +5 +4"},
    {4.90, "-1 -5 -4 +2 +6 +7"},
    {5.25, "-2 -6 -7 +3 +8 +9"},
    {6.00, "+3 +8 +9"},
    {6.35, "-3 -8 -9 +2 +6 +7"},
    {6.70, "-2 -6 -7 +1 +5 +4"},
    {7.05, "-1 -5 -4 +7"},
    {7.25, "+5"},
    {7.45, "-7 +4"},
    {7.65, "-5 +6"},
    {7.85, "-4 +8"},
    {8.05, "-6 +9"},
    {8.25, "-8 +3"},
    {8.45, "-9 +2"},
    {8.65, "-3 +1"},
    {8.85, "-2"},
    {9.05, "-1"},
    {9.15, kAllLit},
    {10.15, kAllLit},
    {12.15, kAllLit},
    {14.15, "-1 -2 -3 -4 -5 -6 -7 -8 -9 on:Modern1SLImage on:Modern2SLImage on:Modern3SLImage on:Modern4SLImage "
            "on:Modern5SLImage on:Modern6SLImage on:Modern7SLImage on:Modern8SLImage on:Modern9SLImage on:FuntionImage "
            "on:CancleImage"},
};

// Shifts the offsets to trace time, so 0.10 becomes 2.150, and filters the tokens for gun mode. No
// entry loses its whole text: the one at 8.45, for instance, shrinks from -9 +2 to +2. An entry
// left empty would have to be dropped, since steps() lists no frame without tokens.
std::vector<std::string> expectedFinale(bool gunMode) {
    std::vector<std::string> out;
    for (auto& [offset, tokens] : kFinale) {
        // The leading space lets the patterns, which begin with one, match a token at the start of
        // an entry too, and it parts the time from the tokens.
        std::string t = " " + tokens;
        if (gunMode) {
            // Gun mode leaves Modern9's LED out everywhere but the darken at 6.35 s, and never
            // makes the function and cancel buttons touchable.
            if (offset != 6.35) t = std::regex_replace(t, std::regex(" [+-]9\\b"), "");
            t = std::regex_replace(t, std::regex(" on:FuntionImage on:CancleImage"), "");
        }
        out.push_back(timeText(kLeadTouch + offset) + t);
    }
    return out;
}

class CrestPadFinale : public ::testing::TestWithParam<bool> {};

TEST_P(CrestPadFinale, RunsItsTwentySevenWaitsInFourteenPointOneFiveSecondsThenOpensTheButtons) {
    const bool gun = GetParam();
    PadRig rig(gun);
    rig.touchRequiredHeroes();
    if (gun) rig.heroImage(9).setTouch(false);  // to see the finale turn all nine on
    rig.at(kLeadTouch);
    std::size_t m = rig.mark();
    rig.pad.FinalValorRiderAcrive();
    EXPECT_TRUE(rig.pad.IsFinalValorRider);
    EXPECT_FALSE(rig.pad.isPlayingPiPiPiLoop());

    // 2.05 + 14.15 is 16.200 s; stopping 1/120 s short of it keeps that frame from running.
    rig.at(kLeadTouch + 14.15 - 1.0 / 120);
    EXPECT_FALSE(rig.heroImage(1).touch()) << "not touchable before the last step's frame";
    rig.at(30);
    EXPECT_EQ(rig.steps(m), expectedFinale(gun)) << "the beeping loop ends unseen at its next step";
    EXPECT_EQ(rig.pad.FuntionImage->touch(), !gun);
    EXPECT_EQ(rig.pad.CancleImage->touch(), !gun);
    EXPECT_FALSE(rig.pad.VantorImage->touch());
    EXPECT_EQ(rig.tw.world.pendingRoutines(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Modes, CrestPadFinale, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "GunMode" : "BeltMode"; });

TEST(CrestPadFinaleStart, ClearsOnlyTheRequiredHeroFlags) {
    for (bool gun : {false, true}) {
        PadRig rig(gun);
        // Hero 9 is touched in gun mode too, where touchRequiredHeroes would stop at eight;
        // otherwise its flag would have nothing to keep.
        for (int hero = 1; hero <= 9; ++hero) rig.pad.HeroActive(hero);
        rig.at(0.5);
        rig.pad.FinalValorRiderAcrive();
        for (int hero = 1; hero <= 8; ++hero) EXPECT_FALSE(rig.pad.isModern(hero));
        EXPECT_EQ(rig.pad.isModern(9), gun) << "gun mode leaves Modern9's flag alone";
    }
}

TEST(CrestPadFinaleStart, LeadHeroTouchWithAnIncompleteSetChangesNothing) {
    PadRig rig;
    for (int hero = 1; hero <= 8; ++hero) rig.pad.HeroActive(hero);
    rig.at(1);
    std::size_t m = rig.mark();
    rig.pad.FinalValorRiderAcrive();
    // 15 s after the touch, longer than the 14.15 s finale, so a finale started by mistake would
    // show in the trace.
    rig.at(16);
    EXPECT_EQ(rig.steps(m), std::vector<std::string>{});
    EXPECT_FALSE(rig.pad.IsFinalValorRider);
    for (int hero = 1; hero <= 8; ++hero) EXPECT_TRUE(rig.pad.isModern(hero));
}

TEST(CrestPadFinaleStart, ASecondLeadHeroTouchFindsTheSetClearedAndDoesNothing) {
    PadRig rig;
    rig.touchRequiredHeroes();
    rig.at(1);
    rig.pad.FinalValorRiderAcrive();
    rig.pad.FinalValorRiderAcrive();  // the set is no longer complete: nothing
    rig.at(16);
    EXPECT_EQ(rig.tw.lines("sound.play Pad/FinalValorRderVantorSound").size(), 1u);
}

}  // namespace
}  // namespace vantor::test
