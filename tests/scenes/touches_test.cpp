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
