/*
 * Runs the simulator headless with chosen arguments and standard input, then checks what comes
 * back: exit status, standard output, standard error and the files it was given. A buttons scene
 * is the common ground, driven by script lines that come from a file, or from standard input when
 * the script is `-`. The trace is compared as text with times to three decimals, so the tests fix
 * both the order of events and the frame each one falls on. Tests that need files make a temporary
 * directory of their own, so none relies on what another left behind.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "support/fixture.h"

namespace vantor {
namespace {

using test::runSim;
using test::testFile;

// The bad-input test runs a copy of this file as well and later compares that copy with it, so the
// fixture also serves as the record of what the scene held.
const std::string kScene = testFile("platform/fixtures/buttons.json").string();

// The whole output is compared, so an extra, missing or reordered line fails. Each time in the
// list is a whole number of frames at both rates: 0.55 s is frame 66 at 120 fps and frame 55 at
// 100, 1.1 s is frame 132 or 110. An event between frames at one rate would be delivered later
// there, and one expected text could no longer serve both.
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
        // Declared inside the loop so that output of the first rate cannot be mistaken for output
        // of the second.
        std::string out, err;
        int code = runSim({"--headless", "--scene-file", kScene, "--script", testFile("platform/fixtures/buttons.script").string(),
                           "--fps", fps},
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
    // 0.05 s is one and a half frames, so the click waits for frame 2, and 2/30 s is printed as
    // 0.067. Only this line is searched for, because the click makes other trace lines too.
    EXPECT_NE(out.find("0.067 sound.play Sounds/Beep\n"), std::string::npos) << out;
}

TEST(HeadlessRunner, UntilStopsAtThatTimeAndTraceGoesToAFile) {
    test::TempDir dir;
    std::string out;
    // The end time lies between the two clicks: the first must leave its lines in the file and the
    // second none. A run that went on past 0.5 s would add lines for 0.6 s and fail the exact
    // comparison below.
    ASSERT_EQ(runSim({"--headless", "--scene-file", kScene, "--script", "-", "--until", "0.5", "--trace", dir.file("t").string()},
                     &out, nullptr, "0.4 click Panel/Play\n0.6 click Panel/Play\n"),
              0);
    // With the trace sent to a file, standard output carries no second copy of it.
    EXPECT_EQ(out, "");
    EXPECT_EQ(test::readFile(dir.file("t")), "0.000 scene.load Buttons\n0.400 sound.play Sounds/Beep\n0.400 object.active Panel/Badge true\n"
                        "0.400 slider.value Panel/Scale 0.750\n");
}

// Lines of a message, the usage text after a bad command line aside.
long messageLines(const std::string& err) {
    std::istringstream in(err);
    long n = 0;
    // `rfind(prefix, 0)` can match only at position 0, so it asks whether the line starts with the
    // prefix. A cause followed by a `usage:` line and an indented option line therefore counts as
    // 1. An empty line counts too, so stray blank lines show up as extra message lines.
    for (std::string line; std::getline(in, line);) n += line.rfind("usage:", 0) != 0 && line.rfind("  ", 0) != 0;
    return n;
}

// Every way in which a command line, a scene or a script can be wrong, in files that are no
// files, too large, or naming what they should not: a one-line message naming the file and the
// cause, and the exit status (2 command line, 3 scene, 4 script). Never a hang, never a crash,
// and the files a run was given are left as they were. The device rows need root, as CI runs.
TEST(HeadlessRunner, BadInputExitsWithItsStatusAndSaysWhy) {
    test::TempDir dir;
    // Two problems in one scene, an unknown type and a value of the wrong kind. Both are reported
    // by the same run, which is why status 3 may come with two message lines below.
    dir.write("bad.json", R"({"name": "B", "objects": [{"name": "X", "components": [{"type": "Nope"}, {"type": "Image", "touch": 1}]}]})");
    dir.write("settings.json", R"({"IsClosed": 1})");
    dir.write("a.script", "0.1 click Panel/Play\n");
    dir.write("scene.json", test::readFile(kScene));
    std::filesystem::create_directory(dir.file("folder"));
    // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
    // here does. A run that opened it before looking at its kind would hang.
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    // The comma expression creates the empty file first, since `resize_file` needs one that
    // exists. Its 67108865 bytes are one more than the 64 MB scene limit and so also past the 16
    // MB script limit, which lets one file serve both rows.
    std::filesystem::resize_file((dir.write("huge", ""), dir.file("huge")), (64u << 20) + 1);  // sparse: no disk used
    bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::mknod(dir.file("zero").c_str(), S_IFCHR | 0600, makedev(1, 5)), 0);  // as /dev/zero
    }
    const std::string fifo = dir.file("fifo").string(), folder = dir.file("folder").string(), huge = dir.file("huge").string();
    const std::string scene = dir.file("scene.json").string(), settings = dir.file("settings.json").string();
    const std::string script = dir.file("a.script").string(), zero = dir.file("zero").string();
    // Puts a working scene and settings file ahead of the arguments under test, so that a failure
    // comes from what the row adds. Rows that need another scene or settings file spell out their
    // whole command line.
    auto on = [&](std::vector<std::string> more) {
        std::vector<std::string> args{"--headless", "--scene-file", kScene, "--settings", settings};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    // `input` becomes the run's standard input, and `stderrPiece` has to occur somewhere in its
    // standard error. An empty piece is found in any text, which is how the row that expects
    // status 0 passes that check.
    struct Case {
        std::vector<std::string> args;
        std::string input;
        int code;
        std::string stderrPiece;
        bool needsRoot = false;
    };
    // 70008 characters before the newline, past the limit of 65536.
    const std::string longLine = "0 click " + std::string(70000, 'A') + "\n";
    // Several rows point the trace or the settings at a file that already has another use in the
    // same run. The comparisons after the loop show that such a run was refused before anything
    // was written.
    const Case cases[] = {
        // The command line.
        {{"--headless", "--fps", "0"}, "", 2, "--fps takes a frame rate"},
        {{"--headless", "--bogus"}, "", 2, "usage: vantor-sim"},
        {{"--headless", "--scene", "A", "--scene-file", "B"}, "", 2, "not both"},
        {on({"--until", "1e13"}), "", 2, "--until takes seconds, from 0 to 100000000"},
        {on({"--until", "inf"}), "", 2, "--until takes seconds"},
        {on({"--seed", "99999999999999999999"}), "", 2, "--seed takes a whole number"},
        {on({"--assets", dir.file("missing").string()}), "", 2, "missing: no such directory"},
        {on({"--assets", settings}), "", 2, "settings.json: is not a directory"},
        {{"--headless", "--scene-file", scene, "--trace", scene}, "", 2, "scene.json: is the scene file; the trace would overwrite it"},
        {on({"--trace", settings}), "", 2, "settings.json: is the settings file"},
        {on({"--script", script, "--trace", script}), "", 2, "a.script: is the script"},
        {on({"--trace", folder}), "", 2, "folder: is a directory"},
        {{"--headless", "--scene-file", scene, "--settings", scene}, "", 2, "scene.json: is the scene file; settings would be written into it"},
        // Scenes.
        {{"--headless", "--scene-file", dir.file("bad.json").string()}, "", 3, "X: Nope: unknown component type"},
        {{"--headless", "--scene-file", dir.file("bad.json").string()}, "", 3, "X: Image.touch: must be true or false"},
        {{"--headless", "--scene-file", dir.file("missing.json").string()}, "", 3, "missing.json: cannot be read"},
        {{"--headless", "--scene", "../../etc/passwd"}, "", 3, "no scene named"},
        {{"--headless", "--scene-file", fifo}, "", 3, "fifo: is a FIFO, not a file"},
        {{"--headless", "--scene-file", folder}, "", 3, "folder: is a directory, not a file"},
        {{"--headless", "--scene-file", huge}, "", 3, "huge: is larger than the limit of 64 MB"},
        {{"--headless", "--scene-file", zero}, "", 3, "zero: is a device, not a file", true},
        // Script files.
        {on({"--script", fifo}), "", 4, "fifo: is a FIFO, not a file"},
        {on({"--script", folder}), "", 4, "folder: is a directory, not a file"},
        {on({"--script", huge}), "", 4, "huge: is larger than the limit of 16 MB"},
        {on({"--script", zero}), "", 4, "zero: is a device, not a file", true},
        {on({"--script", "-"}), longLine, 4, "-:1: a line is longer than the limit of 65536 characters"},
        // Script lines refused as they are read.
        {on({"--script", "-"}), "0.5 click A\n0.2 click A\n", 4, "-:2: times must not decrease"},
        {on({"--script", "-"}), "# fine\n1 jump A\n", 4, "-:2: unknown event \"jump\""},
        {on({"--script", "-"}), "x click A\n", 4, "-:1: a line begins with a time"},
        {on({"--script", "-"}), "1e13 quit\n", 4, "-:1: a line begins with a time in seconds, from 0 to 100000000"},
        {on({"--script", "-"}), "1 tap 3\n", 4, "-:1: tap takes 2 argument(s)"},
        {on({"--script", "-"}), "0 tap 1e40 1e40\n", 4, "-:1: tap takes two numbers"},
        {on({"--script", "-"}), "0 slider Panel/Scale 1e40\n", 4, "-:1: slider takes PATH and a number"},
        {on({"--script", "-"}), "0 screen 0 390\n", 4, "-:1: screen takes a width and a height, each above 0"},
        {on({"--script", "-"}), "0 screen 844 tall\n", 4, "-:1: screen takes a width and a height"},
        {on({"--script", "-"}), "0 screen 844\n", 4, "-:1: screen takes 2 argument(s)"},
        {on({"--script", "-"}), "0 clock +1e13\n", 4, "-:1: clock takes +SECONDS or -SECONDS"},
        {on({"--script", "-"}), "1 call A X.Y {\n", 4, "is not a JSON literal"},
        // Script lines that fail when they are run.
        {on({"--script", script}), "", 0, ""},
        {on({"--script", "-"}), "0 call Nowhere AudioSource.Play\n", 4, "-:1: no object Nowhere"},
        {on({"--script", "-"}), "0 click Panel/Nowhere\n", 4, "-:1: no object Panel/Nowhere"},
        {on({"--script", "-"}), "0 call Sounds/Beep Nope.Play\n", 4, "-:1: no component type Nope"},
        {on({"--script", "-"}), "0 call Sounds/Beep AudioSource.Fly\n", 4, "-:1: AudioSource has no operation Fly"},
        {on({"--script", "-"}), "0 call Sounds/Beep Slider.SetValue 1\n", 4, "-:1: Sounds/Beep has no Slider"},
        {on({"--script", "-"}), "0 slider Sounds/Beep 3\n", 4, "-:1: Sounds/Beep has no Slider"},
        {on({"--script", "-"}), "0 call Panel/Scale Slider.SetValue \"high\"\n", 4, "-:1: SetValue argument 1 must be float"},
        {on({"--script", "-"}), "0 call Panel/Scale Slider.SetValue 1e39\n", 4, "-:1: SetValue argument 1 must be float"},
    };
    for (auto& c : cases) {
        if (c.needsRoot && !root) continue;
        std::string err;
        // EXPECT rather than ASSERT, so one wrong row does not hide those after it; the arguments
        // are printed to tell which row it was.
        EXPECT_EQ(runSim(c.args, nullptr, &err, c.input), c.code) << ::testing::PrintToString(c.args) << err;
        EXPECT_NE(err.find(c.stderrPiece), std::string::npos) << "wanted " << c.stderrPiece << " in:\n" << err;
        // Repeated messages fail here. One line is the limit, except for a refused scene, where
        // two leave room for both problems of bad.json.
        EXPECT_LE(messageLines(err), c.code == 3 ? 2 : 1) << err;
    }
    EXPECT_EQ(test::readFile(scene), test::readFile(kScene)) << "the scene file is untouched";
    EXPECT_EQ(test::readFile(settings), R"({"IsClosed": 1})") << "the settings file is untouched";
    EXPECT_EQ(test::readFile(script), "0.1 click Panel/Play\n");
}

// A line that fails when it is run ends the run there, after its frame, with status 4; the
// trace up to it is written. Touching an object that exists but is inactive is no mistake.
TEST(HeadlessRunner, AScriptLineThatFailsWhenRunEndsTheRunThere) {
    std::string out, err;
    // Panel/Badge is inactive at the start, so the click at 0 is traced as ignored and the run
    // goes on. The click at 0.5 works, the call at 0.6 fails, and the click at 1 must never be
    // reached.
    EXPECT_EQ(runSim({"--headless", "--scene-file", kScene, "--script", "-"}, &out, &err,
                     "0 click Panel/Badge\n0.5 click Panel/Play\n0.6 call Nowhere AudioSource.Play\n1 click Panel/Play\n"),
              4);
    // Compared exactly: a single line, with `-` for a script from standard input and 3 for its
    // third line.
    EXPECT_EQ(err, "vantor-sim: -:3: no object Nowhere\n");
    EXPECT_NE(out.find("0.000 input.ignored Panel/Badge\n"), std::string::npos) << out;
    EXPECT_NE(out.find("0.500 sound.play Sounds/Beep\n"), std::string::npos) << out;
    // The failure is also an event in the trace, stamped with the time of the failing line.
    EXPECT_NE(out.find("0.600 log.error \"script line 3: no object Nowhere\"\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("1.000"), std::string::npos) << "nothing after the failed line: " << out;
}

TEST(HeadlessRunner, TraceDashIsStandardOutput) {
    std::string out;
    // With neither a script nor an end time the run still finishes by itself, and loading the
    // scene is all it traces.
    ASSERT_EQ(runSim({"--headless", "--scene-file", kScene, "--trace", "-"}, &out), 0);
    EXPECT_EQ(out, "0.000 scene.load Buttons\n");
    // A file of this name would mean the dash had been taken for a path.
    EXPECT_FALSE(std::filesystem::exists("-"));
}

// `--trace none` runs with no trace at all; a failing line still says why on stderr.
TEST(HeadlessRunner, TraceNoneWritesNoTrace) {
    test::TempDir dir;
    std::string out, err;
    // The temporary directory is passed as the last argument and must be empty after the run, so a
    // trace written there to a file called `none` would be noticed.
    ASSERT_EQ(runSim({"--headless", "--scene-file", kScene, "--script", "-", "--trace", "none"}, &out, &err,
                     "0.4 click Panel/Play\n", dir.path()),
              0)
        << err;
    EXPECT_EQ(out, "");
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    EXPECT_EQ(runSim({"--headless", "--scene-file", kScene, "--script", "-", "--trace", "none"}, &out, &err,
                     "0.4 click Nowhere\n", dir.path()),
              4);
    EXPECT_EQ(out, "");
    // Without a trace there is no `log.error` line to look at, so standard error has to carry the
    // cause.
    EXPECT_NE(err.find("no object Nowhere"), std::string::npos) << err;
}

}  // namespace
}  // namespace vantor
