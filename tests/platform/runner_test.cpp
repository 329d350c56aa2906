#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/fixture.h"

namespace vantor {
namespace {

using test::runSim;
using test::testFile;

const std::string kScene = testFile("platform/fixtures/buttons.json").string();

TEST(HeadlessRunner, TracesTheDocumentedEventsAtTheDocumentedTimes) {
    // The script's times fall on frames at 120 fps; at 100 fps 0.55 s is frame 55 as well.
    const std::string expected =
        "0.000 scene.load Buttons\n"
        "0.000 sound.play Sounds/Beep\n"
        "0.000 object.active Panel/Badge true\n"
        "0.000 slider.value Panel/Scale 0.750\n"
        "0.500 input.ignored Panel/Stop\n"
        "0.550 sound.play Sounds/Beep\n"
        "1.000 object.active Panel/Badge false\n"
        "1.100 slider.value Panel/Scale 1.500\n"
        "1.200 sound.stop Sounds/Beep\n";
    for (const char* fps : {"120", "100"}) {
        std::string out, err;
        int code = runSim({"--headless", "--scene-file", kScene, "--script", testFile("platform/fixtures/buttons.script").string(),
                           "--fps", fps, "--settings", "/dev/null/none"},
                          &out, &err);
        EXPECT_EQ(code, 0) << err;
        EXPECT_EQ(out, expected) << "at " << fps << " fps";
    }
}

TEST(HeadlessRunner, EventsBetweenFramesComeInTheNextFrame) {
    std::string out;
    // At 30 fps frames fall at 0, 0.033, 0.067, 0.100...: 0.05 is delivered at 0.067.
    ASSERT_EQ(runSim({"--headless", "--scene-file", kScene, "--script", "-", "--fps", "30"}, &out, nullptr,
                     "0.05 click Panel/Play\n"),
              0);
    EXPECT_NE(out.find("0.067 sound.play Sounds/Beep\n"), std::string::npos) << out;
}

TEST(HeadlessRunner, UntilStopsAtThatTimeAndTraceGoesToAFile) {
    test::TempDir dir;
    std::string out;
    ASSERT_EQ(runSim({"--headless", "--scene-file", kScene, "--script", "-", "--until", "0.5", "--trace", dir.file("t").string()},
                     &out, nullptr, "0.4 click Panel/Play\n0.6 click Panel/Play\n"),
              0);
    EXPECT_EQ(out, "");
    EXPECT_EQ(test::readFile(dir.file("t")), "0.000 scene.load Buttons\n0.400 sound.play Sounds/Beep\n0.400 object.active Panel/Badge true\n"
                        "0.400 slider.value Panel/Scale 0.750\n");
}

TEST(HeadlessRunner, BadInputExitsWithItsStatusAndSaysWhy) {
    test::TempDir dir;
    dir.write("bad.json", R"({"name": "B", "objects": [{"name": "X", "components": [{"type": "Nope"}, {"type": "Image", "touch": 1}]}]})");
    struct Case {
        std::vector<std::string> args;
        std::string input;
        int code;
        std::string stderrPiece;
    } cases[] = {
        {{"--headless", "--fps", "0"}, "", 2, "--fps takes a frame rate"},
        {{"--headless", "--bogus"}, "", 2, "usage: vantor-sim"},
        {{"--headless", "--scene", "A", "--scene-file", "B"}, "", 2, "not both"},
        {{"--headless", "--scene-file", dir.file("bad.json").string()}, "", 3, "X: Nope: unknown component type"},
        {{"--headless", "--scene-file", dir.file("bad.json").string()}, "", 3, "X: Image.touch: must be true or false"},
        {{"--headless", "--scene-file", dir.file("missing.json").string()}, "", 3, "cannot be read"},
        {{"--headless", "--scene", "../../etc/passwd"}, "", 3, "no scene named"},
        {{"--headless", "--scene-file", kScene, "--script", "-"}, "0.5 click A\n0.2 click A\n", 4, "-:2: times must not decrease"},
        {{"--headless", "--scene-file", kScene, "--script", "-"}, "# fine\n1 jump A\n", 4, "-:2: unknown event \"jump\""},
        {{"--headless", "--scene-file", kScene, "--script", "-"}, "x click A\n", 4, "-:1: a line begins with a time"},
        {{"--headless", "--scene-file", kScene, "--script", "-"}, "1 tap 3\n", 4, "-:1: tap takes 2 argument(s)"},
        {{"--headless", "--scene-file", kScene, "--script", "-"}, "1 call A X.Y {\n", 4, "is not a JSON literal"},
    };
    for (auto& c : cases) {
        std::string err;
        EXPECT_EQ(runSim(c.args, nullptr, &err, c.input), c.code) << ::testing::PrintToString(c.args) << err;
        EXPECT_NE(err.find(c.stderrPiece), std::string::npos) << "wanted " << c.stderrPiece << " in:\n" << err;
    }
}

TEST(HeadlessRunner, ScriptMistakesFoundWhileRunningAreErrorLinesNotCrashes) {
    std::string out;
    ASSERT_EQ(runSim({"--headless", "--scene-file", kScene, "--script", "-"}, &out, nullptr,
                     "0 call Nowhere AudioSource.Play\n0 call Sounds/Beep AudioSource.Fly\n0 slider Sounds/Beep 3\n"
                     "0 call Sounds/Beep Slider.SetValue 1\n0 click Nowhere\n"),
              0);
    EXPECT_NE(out.find("log.error \"script line 1: no object Nowhere\""), std::string::npos) << out;
    EXPECT_NE(out.find("log.error \"script line 2: AudioSource has no operation Fly\""), std::string::npos) << out;
    EXPECT_NE(out.find("log.error \"script line 3: Sounds/Beep has no Slider\""), std::string::npos) << out;
    EXPECT_NE(out.find("log.error \"script line 4: Sounds/Beep has no Slider\""), std::string::npos) << out;
    EXPECT_NE(out.find("0.000 input.ignored Nowhere"), std::string::npos) << out;
}

}  // namespace
}  // namespace vantor
