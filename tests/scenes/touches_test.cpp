// On the shipped main scene every touch answers: the crest pad says "not yet" to a touch it
// refuses and blinks what is missing, shows its next step, and its controls act as the finger
// lands. The touches go through hit testing at canvas points, as a finger's would.
#include <gtest/gtest.h>

#include <sstream>

#include "support/fixture.h"

namespace vantor {
namespace {

std::string runTouches() {
    test::TempDir dir;
    std::string out, err;
    EXPECT_EQ(test::runSim({"--headless", "--scene", "Main", "--script", test::testFile("scenes/scripts/touches.script").string(), "--settings",
                            dir.file("settings.json").string()},
                           &out, &err),
              0)
        << err;
    return out;
}

const std::string& trace() {
    static const std::string t = runTouches();
    return t;
}

std::vector<std::string> at(double time, const std::string& piece) {
    std::vector<std::string> out;
    std::istringstream in(trace());
    for (std::string line; std::getline(in, line);)
        if (std::abs(std::stod(line.substr(0, line.find(' '))) - time) < 1e-6 && line.find(piece) != std::string::npos) out.push_back(line);
    return out;
}

const std::string kPad = "Canvas/Stage/Device/Fit/VantorCrestPad/";

struct Refusal {
    const char* what;
    double time;
    std::size_t blinks;  // heroes that blink: the ones still missing, or all to choose from
};

TEST(Touches, ARefusedTouchSaysNotYetAndBlinksWhatIsMissing) {
    for (const Refusal& r : {Refusal{"the lead hero before the set is complete", 0.5, 9}, Refusal{"SUMMON before the finale", 1.0, 9},
                             Refusal{"a hero touched twice, with the lead pulsing", 2.2, 0}, Refusal{"SUMMON with no hero chosen", 17.0, 9}}) {
        EXPECT_EQ(at(r.time, "sound.play TouchSounds/NotYetSound").size(), 1u) << r.what;
        EXPECT_EQ(at(r.time, "/Blink true").size(), r.blinks) << r.what;
    }
    EXPECT_TRUE(at(0.5, "FinalValorRderVantorSound").empty()) << "the refused lead starts nothing";
}

TEST(Touches, TheLeadHeroPulsesFromTheCompleteSetToItsTouch) {
    EXPECT_EQ(at(1.592, "object.active " + kPad + "VantorButton/NextStep"), std::vector<std::string>{"1.592 object.active " + kPad + "VantorButton/NextStep true"});
    EXPECT_EQ(at(2.5, "object.active " + kPad + "VantorButton/NextStep"), std::vector<std::string>{"2.500 object.active " + kPad + "VantorButton/NextStep false"});
}

TEST(Touches, TheFinaleStartsAsTheFingerLandsNotAsItLifts) {
    EXPECT_EQ(at(2.5, "sound.play Sounds/Pad/FinalValorRderVantorSound").size(), 1u);
    EXPECT_TRUE(at(2.6, "FinalValorRderVantorSound").empty());
}

}  // namespace
}  // namespace vantor

namespace vantor {
namespace {

// A script's `screen` gives the headless screen a shape: the shipped main scene then lays out for
// it, and a tap lands where the layout put a control on that screen. The deck's Close keeps to
// the right edge: at 4:3 it lies where the size slider lies at 16:9.
TEST(Touches, ATapLandsWhereTheLayoutPutsAControlOnTheScreensShape) {
    struct Case {
        const char* screen;  // empty: the runner's own 16:9
        bool closesTheDeck;
    };
    for (const Case& c : {Case{"0.05 screen 1024 768\n", true}, Case{"", false}}) {
        test::TempDir dir;
        std::string out, err;
        std::string script = std::string(c.screen) + "0.10 click Canvas/Menu/Device_Vantor\n0.50 tap 1210 1010\n1.00 quit\n";
        ASSERT_EQ(test::runSim({"--headless", "--scene", "Main", "--script", "-", "--settings", dir.file("settings.json").string()}, &out, &err, script), 0)
            << err;
        EXPECT_EQ(out.find("0.500 object.active Canvas/Decks/CardSelecter false") != std::string::npos, c.closesTheDeck) << c.screen;
    }
}

}  // namespace
}  // namespace vantor
