// The shipped scenes, end to end through the headless program: each road of the app and each
// device choice, with the whole trace compared to a reviewed copy in expected/ (VANTOR_UPDATE_TRACES=1
// rewrites the copies after a deliberate change).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/registry.h"
#include "support/fixture.h"

namespace vantor {
namespace {

using test::runSim;
using test::testFile;

using test::readFile;

// One case of the parameterised suite. The script's stem names both the input under scenes/scripts
// and the recorded trace under scenes/expected, so the two files have to share it, while scene
// goes to the program's --scene option.
struct Road {
    const char* script;
    const char* scene;
    // gtest finds this by argument-dependent lookup and prints a failing parameter as, say, "belt
    // on Main"; otherwise it would dump the struct's raw bytes, which are just two pointers.
    friend void PrintTo(const Road& r, std::ostream* os) { *os << r.script << " on " << r.scene; }
};

// Cases made from this fixture run under the suite name Roads/ShippedScenes, which keeps them
// apart from the plain TESTs below that also use the name ShippedScenes.
class ShippedScenes : public ::testing::TestWithParam<Road> {};

TEST_P(ShippedScenes, TraceMatchesTheReviewedCopy) {
    const Road& road = GetParam();
    test::TempDir dir;
    std::string out, err;
    // The settings file sits in this case's own temporary directory, so nothing one road saves can
    // reach another. The seed is pinned because the trace is compared as a whole.
    int code = runSim({"--headless", "--scene", road.scene, "--script", testFile(std::string("scenes/scripts/") + road.script + ".script").string(),
                       "--settings", dir.file("settings.json").string(), "--seed", "1"},
                      &out, &err);
    // An ASSERT, so a run that fails leaves the test here and its partial trace is neither
    // compared with the reviewed copy nor written over it.
    ASSERT_EQ(code, 0) << err;
    test::expectTraceMatchesCopy(out, testFile(std::string("scenes/expected/") + road.script + ".trace"));
}

// A new road needs an entry here, a script and a recorded trace. The lambda turns the script name
// into the test name, so names must be unique and hold just letters, digits and underscores, as in
// TraceMatchesTheReviewedCopy/belt_two_cards.
INSTANTIATE_TEST_SUITE_P(Roads, ShippedScenes,
                         ::testing::Values(Road{"belt", "Main"}, Road{"belt_two_cards", "Main"}, Road{"crestpad", "Main"},
                                           Road{"gun", "Main"}, Road{"dark_belt", "Main"}, Road{"devices", "Main"},
                                           Road{"swipe", "Main"}, Road{"title", "Title"}, Road{"back", "Title"},
                                           Road{"effects", "Main"}, Road{"controls", "Main"}),
                         [](const auto& info) { return std::string(info.param.script); });

// Lines of a trace that hold a piece, for checks that read the important moments directly.
std::vector<std::string> grep(const std::string& trace, const std::string& piece) {
    // Lines keep their time and their order, so comparing the result with a full list checks the
    // moment, the order and the number of occurrences at once. The piece is a plain substring:
    // callers end it with a space where a longer name or a child object's path would match too.
    std::vector<std::string> out;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);)
        if (line.find(piece) != std::string::npos) out.push_back(line);
    return out;
}

std::string run(const std::string& script, const std::string& scene = "Main") {
    test::TempDir dir;
    std::string out, err;
    // EXPECT rather than ASSERT, because gtest's fatal assertions return without a value and
    // cannot be used in a function that returns a string. After a failed run the caller still gets
    // whatever trace was written.
    EXPECT_EQ(runSim({"--headless", "--scene", scene, "--script", testFile("scenes/scripts/" + script + ".script").string(), "--settings",
                      dir.file("settings.json").string()},
                     &out, &err),
              0)
        << err;
    return out;
}

TEST(ShippedScenes, BeltReadsTheInsertedCardWhenTheBuckleCloses) {
    std::string t = run("belt");
    // A one-element list also fails if the sound plays a second time. The title call at 0.500
    // comes 1.5 s before the hero call at 2.000.
    EXPECT_EQ(grep(t, "sound.play Sounds/Belt/Final_Attack_Rider"), std::vector<std::string>{"0.500 sound.play Sounds/Belt/Final_Attack_Rider"});
    EXPECT_EQ(grep(t, "sound.play Sounds/Belt/Modern1_DJ"), std::vector<std::string>{"2.000 sound.play Sounds/Belt/Modern1_DJ"});
    EXPECT_EQ(grep(t, "Effects/Modern_1_FAR_EEF true").size(), 1u);
    EXPECT_EQ(grep(t, "Rotate/Reader/FAR_Modern1_Raer false"), std::vector<std::string>{
        "3.500 object.active Canvas/Stage/Device/Fit/Vantor/VantorDriver/Rotate/Reader/FAR_Modern1_Raer false"});
}

TEST(ShippedScenes, CrestPadFinaleEndsAfterFourteenPointOneFiveSeconds) {
    std::string t = run("crestpad");
    // The lead hero's touch at 4.00 s; its light routine makes the function button touchable at 18.15 s.
    EXPECT_EQ(grep(t, "image.touch Canvas/Stage/Device/Fit/VantorCrestPad/FuntionButton/FuntionImage on"),
              std::vector<std::string>{"18.150 image.touch Canvas/Stage/Device/Fit/VantorCrestPad/FuntionButton/FuntionImage on"});
    // 0.35 s after the button turned touchable at 18.150, and 14.5 s after the lead hero's touch.
    EXPECT_EQ(grep(t, "sound.play Sounds/Pad/Modern4FinalSound"), std::vector<std::string>{"18.500 sound.play Sounds/Pad/Modern4FinalSound"});
}

TEST(ShippedScenes, GunAnswersAFinalAttackCardOnItsTimeline) {
    std::string t = run("gun");
    // Trigger at 1.0 s: button at once, title call 0.3 s later, the hero call at 2.0 s, the loop at 2.5 s.
    EXPECT_EQ(grep(t, "OstrelDriver/Active_Shoot_Button true"), std::vector<std::string>{
        "1.000 object.active Canvas/Stage/Device/Fit/Ostrel/OstrelDriver/Active_Shoot_Button true"});
    EXPECT_EQ(grep(t, "sound.play GunSounds/Final_Attack_Rider"), std::vector<std::string>{"1.300 sound.play GunSounds/Final_Attack_Rider"});
    // The offsets count from the trigger at 1.0 s, so 2.0 s and 2.5 s read as 3.000 and 3.500 in
    // the trace.
    EXPECT_EQ(grep(t, "sound.play GunSounds/Modern1_DJ"), std::vector<std::string>{"3.000 sound.play GunSounds/Modern1_DJ"});
    EXPECT_EQ(grep(t, "sound.play GunSounds/Ostrel_Loop_Sound"), std::vector<std::string>{"3.500 sound.play GunSounds/Ostrel_Loop_Sound"});
}

TEST(ShippedScenes, DarkBeltLowersThePitchOfTheBeltsPlayers) {
    std::string t = run("dark_belt");
    EXPECT_FALSE(grep(t, "sound.pitch Sounds/Belt/Modern1_Sound 0.875").empty());
    EXPECT_FALSE(grep(t, "sound.pitch Sounds/Pad/CrestPadOn 0.875").empty());
    // The piece stops at the folder, so a pitch change of any value on any gun sound fails this.
    EXPECT_TRUE(grep(t, "sound.pitch GunSounds/").empty());
}

// The lines of a trace that hold any of the pieces, without their times.
std::vector<std::string> steps(const std::string& trace, const std::vector<std::string>& pieces) {
    // Results follow the trace's order, not the order of the pieces, and a line holding several
    // pieces is kept once.
    std::vector<std::string> out;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);)
        for (auto& p : pieces)
            if (line.find(p) != std::string::npos) {
                // Drops everything up to the first space, which is the time. In a line without a
                // space find gives npos, npos + 1 wraps to 0, and the line stays whole.
                out.push_back(line.substr(line.find(' ') + 1));
                break;
            }
    return out;
}

TEST(ShippedScenes, ACrestPadSwipedAwayAndBackIsPlayedFromTheStart) {
    std::string t = run("swipe");
    EXPECT_TRUE(grep(t, "input.ignored").empty()) << "every touch on the fresh pad answers";
    // The same hero sounds at 0.300 and again at 0.600, which a pad that still remembered the
    // first touch would refuse.
    EXPECT_EQ(grep(t, "sound.play Sounds/Pad/Modern1Sound"),
              (std::vector<std::string>{"0.300 sound.play Sounds/Pad/Modern1Sound", "0.600 sound.play Sounds/Pad/Modern1Sound"}));
    // This sound and the finale's below occur once each, both after the second touch at 0.600, so
    // the pad that was swiped away contributes neither.
    EXPECT_EQ(grep(t, "sound.play Sounds/Pad/PiPiPiSound"), std::vector<std::string>{"0.683 sound.play Sounds/Pad/PiPiPiSound"});
    EXPECT_EQ(grep(t, "sound.play Sounds/Pad/FinalValorRderVantorSound"),
              std::vector<std::string>{"0.800 sound.play Sounds/Pad/FinalValorRderVantorSound"});
}

TEST(ShippedScenes, TheBeltChosenAfterTheGunHasItsOwnFaces) {
    std::string t = run("swipe");
    // The swipe control names the face it brings up: the pad while a device shows, the device
    // while the pad shows.
    EXPECT_EQ(steps(t, {"DriverSwipImg"}),
              (std::vector<std::string>{"image.sprite Canvas/Controls/DriverSwipImg ui/swipe_driver",     // belt -> pad
                                        "image.sprite Canvas/Controls/DriverSwipImg ui/swipe_crestpad",   // -> belt
                                        "image.sprite Canvas/Controls/DriverSwipImg ui/swipe_driver",     // -> pad
                                        "image.sprite Canvas/Controls/DriverSwipImg ui/swipe_crestpad",   // the gun
                                        "image.sprite Canvas/Controls/DriverSwipImg ui/swipe_driver",     // -> gun's pad
                                        "image.sprite Canvas/Controls/DriverSwipImg ui/swipe_crestpad",   // -> gun
                                        "image.sprite Canvas/Controls/DriverSwipImg ui/swipe_driver"}));  // belt -> pad
    // Keeps what happens from 1.300 on, when the belt is chosen after the gun. The comparison is
    // on text: "1.300 object" sorts after its prefix "1.300", and "10.000" also sorts later
    // because a digit follows '.' in ASCII. A bound such as "2.000" would wrongly drop "10.000".
    auto after = [&](const std::string& piece) {
        std::vector<std::string> out;
        for (auto& l : grep(t, piece))
            if (l >= "1.300") out.push_back(l);
        return out;
    };
    EXPECT_EQ(after("Modern9Button true"), std::vector<std::string>{"1.300 object.active Canvas/Stage/Device/Fit/VantorCrestPad/Modern9Button true"});
    EXPECT_EQ(after("Decks/CardSelecter true"), std::vector<std::string>{"1.300 object.active Canvas/Decks/CardSelecter true"});
    EXPECT_TRUE(after("OstrelCardSelecter true").empty()) << "the gun's deck stays away";
    EXPECT_TRUE(after("Ostrel/OstrelDriver true").empty());
    EXPECT_EQ(after("sound.play Sounds/Pad/Modern9Sound"), std::vector<std::string>{"1.500 sound.play Sounds/Pad/Modern9Sound"});
}

TEST(ShippedScenes, AnEffectShowsItsWholeTimeFromTheReadThatSwitchedItOn) {
    std::string t = run("effects");
    const std::string effect = "object.active Canvas/Stage/Device/Fit/Vantor/VantorDriver/Effects/Modern_1_FAR_EEF";
    // Each showing lasts 3 s from its latest read: 3.9 to 6.9, then 8.0, where a second read at
    // 9.0 switches the effect off and on again and moves the end to 12.0. A leftover timer from
    // the read at 8.0 would show up as a "false" line at 11.000.
    EXPECT_EQ(grep(t, effect + " "), (std::vector<std::string>{"3.900 " + effect + " true", "6.900 " + effect + " false",
                                                               "8.000 " + effect + " true", "9.000 " + effect + " false",
                                                               "9.000 " + effect + " true", "12.000 " + effect + " false"}));
}

TEST(ShippedScenes, EveryControlAPlayerSeesAnswers) {
    std::string t = run("controls");
    EXPECT_TRUE(grep(t, "input.ignored").empty());
    // The closing space keeps out animations on objects below Rotate, whose paths go on with a
    // slash.
    const std::string rotate = "anim.play Canvas/Stage/Device/Fit/Vantor/VantorDriver/Rotate ";
    EXPECT_EQ(grep(t, rotate), (std::vector<std::string>{"1.000 " + rotate + "\"Vantor Open\"", "1.500 " + rotate + "\"Vantor Close\""}))
        << "L and R work the buckle";
    // Starting at "Reader/" leaves out FAR_Modern1_Raer, which ends in the same name.
    EXPECT_EQ(grep(t, "Reader/Modern1_Raer false"),
              std::vector<std::string>{"2.000 object.active Canvas/Stage/Device/Fit/Vantor/VantorDriver/Rotate/Reader/Modern1_Raer false"})
        << "EJECT with the deck open";
    EXPECT_EQ(grep(t, "object.active Canvas/Decks/CardSelecter true"),
              (std::vector<std::string>{"0.100 object.active Canvas/Decks/CardSelecter true", "3.000 object.active Canvas/Decks/CardSelecter true",
                                        "4.000 object.active Canvas/Decks/CardSelecter true"}))
        << "Open deck and the CARD slot bring the deck back";
}

TEST(ShippedScenes, BackGoesOneLevelAtATimeAndQuitsOnlyOnTheTitle) {
    std::string t = run("back", "Title");
    // Each of the six input.back lines is followed by exactly one effect, so a press that closed
    // two levels would break the list. The space after "Decks/CardSelecter " excludes objects
    // beneath the deck; GroupIndex is one of those and has its own piece.
    EXPECT_EQ(steps(t, {"input.back", "ad.close", "Canvas/News ", "GroupIndex ", "Decks/CardSelecter ", "scene.load", "app.quit"}),
              (std::vector<std::string>{"scene.load Title", "object.active Canvas/News true",
                                        "input.back", "ad.close ad1",                    // the advert first
                                        "input.back", "object.active Canvas/News false",  // then the notice
                                        "scene.load Main", "object.active Canvas/Decks/CardSelecter/GroupIndex true",
                                        "input.back", "object.active Canvas/Decks/CardSelecter/GroupIndex false",
                                        "input.back", "object.active Canvas/Decks/CardSelecter false",
                                        "input.back", "scene.load Title",                 // devices to the title
                                        "input.back", "app.quit"}));
}

TEST(ShippedScenes, ARunShowsOneAdvertHoweverOftenItReturnsToTheTitle) {
    std::string t = run("back", "Title");
    // Two title loads make the single advert and single initialisation below meaningful; with one
    // load they would prove nothing about returning.
    EXPECT_EQ(grep(t, "scene.load Title").size(), 2u);
    EXPECT_EQ(grep(t, "ad.show").size(), 1u);
    EXPECT_EQ(grep(t, "ad.initialize \"").size(), 1u);
}

// Classes are bound at their first look-up; every one the shipped program has binds, each of
// its fields once.
TEST(ShippedScenes, EveryComponentClassBindsEachFieldOnce) {
    const auto& classes = Registry::instance().classes();
    // Guards the loop below, which would pass without checking anything if the registry were
    // empty.
    EXPECT_GT(classes.size(), 50u);
    // A field bound twice under one name shows as an index smaller than the field list; the class
    // name in the message tells which one.
    for (auto& [name, info] : classes) EXPECT_EQ(info->fieldIndex.size(), info->fields.size()) << name;
}

}  // namespace
}  // namespace vantor
