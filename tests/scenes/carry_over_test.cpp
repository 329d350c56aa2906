// Nothing carries over from one card or one device to the next, on the shipped main scene:
// EJECT takes the card out, each belt comes up in its own look and voice, a face that leaves
// the screen falls silent, and what it showed goes with it.
#include <gtest/gtest.h>

#include <sstream>

#include "support/fixture.h"

namespace vantor {
namespace {

// The script runs once for the suite and each test reads its own stretch of the one trace, so
// moving a step in the script can shift what several tests expect.
class CarryOver : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        test::TempDir dir;
        std::string err;
        ASSERT_EQ(test::runSim({"--headless", "--scene", "Main", "--script", test::testFile("scenes/scripts/carry_over.script").string(),
                                "--settings", dir.file("settings.json").string()},
                               &trace_, &err),
                  0)
            << err;
    }
    // The lines holding a piece, within [from, to) seconds.
    static std::vector<std::string> lines(const std::string& piece, double from = 0, double to = 1e9) {
        std::vector<std::string> out;
        std::istringstream in(trace_);
        for (std::string line; std::getline(in, line);) {
            // A trace line starts with its time in seconds and a space; std::stod throws on a line
            // that does not. The window is half open, so an event at 1.500 belongs to a window
            // starting at 1.5 and not to one ending there.
            double t = std::stod(line.substr(0, line.find(' ')));
            if (t >= from && t < to && line.find(piece) != std::string::npos) out.push_back(line);
        }
        return out;
    }
    // Static because gtest makes a new fixture object for each test, while SetUpTestSuite runs
    // once before them.
    static inline std::string trace_;
};

const std::string kBelt = "Canvas/Stage/Device/Fit/Vantor/VantorDriver/";
const std::string kGun = "Canvas/Stage/Device/Fit/Ostrel/OstrelDriver/";

TEST_F(CarryOver, BeltEjectTakesTheCardOutSoTheNextReadFindsNone) {
    EXPECT_EQ(lines("Cards/FFR_Modern1_Card false"), std::vector<std::string>{"1.000 object.active " + kBelt + "Cards/FFR_Modern1_Card false"});
    EXPECT_EQ(lines("sound.stop Sounds/Belt/LoopStandbySound", 1, 1.5).size(), 1u) << "its standby loop goes with it";
    // The buckle opens and closes on its own set sound alone.
    EXPECT_EQ(lines("sound.play Sounds/Belt/", 1.5, 2.5),
              (std::vector<std::string>{"1.500 sound.play Sounds/Belt/VantorSetSound", "2.000 sound.play Sounds/Belt/VantorSetSound"}));
    EXPECT_TRUE(lines("Effects/", 1.5, 2.5).empty());
}

TEST_F(CarryOver, ANewlyPickedCardShowsNoEffectOfTheCardBefore) {
    // The trailing space ends the name, so a longer name with this beginning does not match. No
    // window is given, so the effect must not come on again at any time after 4.000.
    EXPECT_EQ(lines("Effects/Modern_1_FAR_EEF "), (std::vector<std::string>{"3.500 object.active " + kBelt + "Effects/Modern_1_FAR_EEF true",
                                                                            "4.000 object.active " + kBelt + "Effects/Modern_1_FAR_EEF false"}));
}

TEST_F(CarryOver, ASwipeSilencesTheBeltUnderThePadsGreeting) {
    EXPECT_EQ(lines("Sounds/Belt/Modern1_Sound", 5, 5.2),
              (std::vector<std::string>{"5.000 sound.play Sounds/Belt/Modern1_Sound", "5.100 sound.stop Sounds/Belt/Modern1_Sound"}));
    // The window starts at the moment of the stop above, so the greeting must begin within 0.1 s
    // of the belt falling silent.
    EXPECT_EQ(lines("sound.play Sounds/Pad/CrestPadOn", 5.1, 5.2).size(), 1u);
}

TEST_F(CarryOver, TheFinalesMusicStopsWhenItsPadLeavesTheScreen) {
    // Left by a swipe, and by a device choice.
    EXPECT_EQ(lines("sound.play Sounds/Pad/FinalValorRderVantorSound"),
              (std::vector<std::string>{"5.800 sound.play Sounds/Pad/FinalValorRderVantorSound", "17.200 sound.play Sounds/Pad/FinalValorRderVantorSound"}));
    // Pairs with the plays above: 5.800 to 7.000 and 17.200 to 18.000. Both searches cover the
    // whole run, so an extra start or stop anywhere fails.
    EXPECT_EQ(lines("sound.stop Sounds/Pad/FinalValorRderVantorSound"),
              (std::vector<std::string>{"7.000 sound.stop Sounds/Pad/FinalValorRderVantorSound", "18.000 sound.stop Sounds/Pad/FinalValorRderVantorSound"}));
}

TEST_F(CarryOver, GunEjectTakesTheCardOutSoFireAnswersNothing) {
    EXPECT_EQ(lines("OstrelDriver/Cards/FAR_Modern1_Card false"), std::vector<std::string>{"8.500 object.active " + kGun + "Cards/FAR_Modern1_Card false"});
    EXPECT_TRUE(lines("sound.play GunSounds/", 8.5, 13).empty());
    // The window has to end before 13.500, when Active_Shoot_Button is expected to come on.
    EXPECT_TRUE(lines("_Button true", 8.5, 13).empty());
}

TEST_F(CarryOver, AGunEjectedMidAnswerStartsNoMoreOfIt) {
    EXPECT_EQ(lines("sound.play GunSounds/", 19.7), std::vector<std::string>{});
    // One trigger sound in the same stretch shows that the trace goes on past 19.7, so the silence
    // above is not just the end of the run.
    EXPECT_EQ(lines("sound.play TouchSounds/TriggerSound", 19.7).size(), 1u);
}

TEST_F(CarryOver, NoFollowUpButtonOrSoundSurvivesASwitchToTheOtherGun) {
    // The window runs on for a second after the button goes off at 16.000, so a button that came
    // back would show as a third line.
    EXPECT_EQ(lines("Active_Shoot_Button ", 13, 17),
              (std::vector<std::string>{"13.500 object.active " + kGun + "Active_Shoot_Button true", "16.000 object.active " + kGun + "Active_Shoot_Button false"}));
    EXPECT_EQ(lines("sound.stop GunSounds/Ostrel_Loop_Sound", 16, 16.1).size(), 1u);
}

TEST_F(CarryOver, EachBeltComesUpInItsOwnLookAndVoice) {
    EXPECT_EQ(lines("VantorClearPlate", 18, 19),
              (std::vector<std::string>{"18.000 image.sprite " + kBelt + "Rotate/VantorClearPlate belt/dark/clear_plate",
                                        "18.500 image.sprite " + kBelt + "Rotate/VantorClearPlate belt/clear_plate"}));
    EXPECT_EQ(lines("Vantor_Card_Img_Header", 18.5, 19), std::vector<std::string>{"18.500 image.sprite " + kBelt + "Vantor_Card_Img_Header belt/card_header"});
    EXPECT_EQ(lines("sound.pitch Sounds/Belt/Modern1_Sound", 18),
              (std::vector<std::string>{"18.000 sound.pitch Sounds/Belt/Modern1_Sound 0.875", "18.500 sound.pitch Sounds/Belt/Modern1_Sound 1.000"}));
    // The leading space ties the match to the start of a value. From 18.5 to the end of the run
    // nothing may be set to the 0.875 pitch used at 18.000.
    EXPECT_EQ(lines(" 0.875", 18.5).size(), 0u);
    EXPECT_EQ(lines("sound.pitch Sounds/Pad/CrestPadOn", 18.5).size(), 1u);
}

TEST_F(CarryOver, ThePadsReadyHintLeavesWithThePadAndTheGun) {
    EXPECT_EQ(lines("Canvas/Controls/CrestPadUI false", 18, 18.1).size(), 1u);
    // Searched until 19.5, well past the belt change at 18.500, so a hint brought back by that
    // change would be found too.
    EXPECT_EQ(lines("Canvas/Controls/CrestPadUI true", 18, 19.5).size(), 0u);
}

}  // namespace
}  // namespace vantor
