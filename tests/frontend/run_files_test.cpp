// The files a run writes: never over a file it reads, in place only once the run succeeded, and a
// write that fails is a failed run. Every fixture is made in the test's own folder.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "support/fixture.h"

namespace vantor::test {
namespace {

namespace fs = std::filesystem;

const std::string kScene = testFile("platform/fixtures/buttons.json").string();

// Every file in a folder (not below it) with its bytes.
std::map<std::string, std::string> filesIn(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file()) files[entry.path().filename().string()] = readFile(entry.path());
    return files;
}

std::string names(const std::map<std::string, std::string>& files) {
    std::string all;
    for (auto& [name, _] : files) all += name + " ";
    return all;
}

struct Case {
    std::vector<std::string> args;  // after --headless; FILE names are in the case's folder
    std::string script;             // the script file a.script, when not empty
    int code;
    std::string stderrPiece;
};

// Runs a case in a folder of its own holding scene.json, settings.json, the script and the
// pack, with `old` files that the run must leave as they were.
class RunFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.write("scene.json", readFile(kScene));
        dir.write("settings.json", R"({"IsClosed": 1})");
        fs::create_directories(dir.file("pack/sprites"));
        dir.write("pack/sprites/mine.png", "not read in these runs");
        fs::create_directory(dir.file("folder"));
        for (const char* old : {"old.txt", "old.wav", "old.png", "old.mp4"}) dir.write(old, std::string("earlier ") + old);
        fs::create_symlink("scene.json", dir.file("link.wav"));
    }
    int run(const Case& c, std::string& err, const std::string& shell = "") {
        std::vector<std::string> args{"--headless", "--scene-file", "scene.json", "--settings", "settings.json", "--assets", "pack"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        if (shell.empty()) return runSim(args, nullptr, &err, "", dir.path());
        // A shell sets the limits first; the program takes its place.
        args.insert(args.begin(), {"-c", shell + "; exec \"$0\" \"$@\"", VANTOR_SIM});
        return runProgram("/bin/sh", args, nullptr, &err, "", dir.path());
    }
    void check(const Case& c, const std::string& shell = "", std::vector<std::string> changed = {}) {
        if (!c.script.empty()) dir.write("a.script", c.script);
        auto before = filesIn(dir.path());
        std::string err;
        EXPECT_EQ(run(c, err, shell), c.code) << ::testing::PrintToString(c.args) << err;
        EXPECT_NE(err.find(c.stderrPiece), std::string::npos) << "wanted " << c.stderrPiece << " in:\n" << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        auto after = filesIn(dir.path());
        for (auto& name : changed) before.erase(name), after.erase(name);
        EXPECT_EQ(names(after), names(before)) << "no file made, none removed, no temporary left: " << c.stderrPiece;
        EXPECT_TRUE(after == before) << "every earlier file as it was: " << c.stderrPiece;
        EXPECT_EQ(readFile(dir.file("scene.json")), readFile(kScene));
        EXPECT_EQ(readFile(dir.file("pack/sprites/mine.png")), "not read in these runs");
    }
    TempDir dir;
};

// Scripts travel as bug reports: a script someone sends must not be able to wipe a file. Each
// output, by option or by script line, is checked against each file the run reads and each
// other output before anything is written: 2 for an option, 4 (and its line) for a script line.
TEST_F(RunFilesTest, AnOutputNeverLandsOnAFileTheRunReads) {
    const std::string play = "0.1 click Panel/Play\n";
    const Case cases[] = {
        {{"--script", "a.script", "--render-audio", "a.script"}, play, 2, "--render-audio a.script: is the script; the sound would overwrite it"},
        {{"--render-audio", "scene.json"}, "", 2, "--render-audio scene.json: is the scene file; the sound would overwrite it"},
        {{"--render-audio", "link.wav"}, "", 2, "--render-audio link.wav: is the scene file"},
        {{"--render-audio", "settings.json"}, "", 2, "is the settings file; the sound would overwrite it"},
        {{"--script", "a.script", "--record", "a.script.mp4"}, play, 2, ""},  // replaced below: a name the script has
        {{"--render-audio", "pack/sprites/mine.png"}, "", 2, "--render-audio pack/sprites/mine.png: is in the asset pack"},
        {{"--render-audio", "pack/sounds/new.wav"}, "", 2, "is in the asset pack; the sound would change it"},
        {{"--render-audio", "pack/ads.json"}, "", 2, "--render-audio pack/ads.json: is in the asset pack"},
        {{"--render-audio", "folder"}, "", 2, "--render-audio folder: is a directory"},
        {{"--settings", "pack/sprites/s.json"}, "", 2, "--settings pack/sprites/s.json: is in the asset pack; settings would be written into it"},
        {{"--trace", "t.txt", "--render-audio", "t.txt"}, "", 2, "--render-audio t.txt: is the --trace file; the sound would overwrite it"},
        {{"--script", "a.script"}, "0.1 screenshot a.script\n", 4, "a.script:1: screenshot a.script: is the script; the screenshot would overwrite it"},
        {{"--script", "a.script"}, "0 click Panel/Play\n0.1 screenshot scene.json\n", 4, "a.script:2: screenshot scene.json: is the scene file"},
        {{"--script", "a.script"}, "0.1 screenshot settings.json\n", 4, "a.script:1: screenshot settings.json: is the settings file"},
        {{"--script", "a.script"}, "0.1 screenshot pack/sprites/mine.png\n", 4, "a.script:1: screenshot pack/sprites/mine.png: is in the asset pack"},
        {{"--script", "a.script", "--trace", "t.txt"}, "0.1 screenshot t.txt\n", 4, "a.script:1: screenshot t.txt: is the --trace file"},
        {{"--script", "a.script", "--render-audio", "s.png"}, "0.1 screenshot s.png\n", 4, "screenshot s.png: is the --render-audio file"},
        {{"--script", "a.script"}, "0.1 screenshot folder\n", 4, "a.script:1: screenshot folder: is a directory"},
    };
    for (Case c : cases) {
        if (c.stderrPiece.empty()) {  // the video over the script itself: the script's name ends in .mp4
            c.args = {"--script", "r.mp4", "--record", "r.mp4"};
            c.stderrPiece = "--record r.mp4: is the script; the video would overwrite it";
            dir.write("r.mp4", play);
        }
        check(c);
    }
}

// A run that is refused or fails leaves every file it would have written as it was, and no
// temporary beside it; only a run that ends at a failing script line keeps its trace up to there.
TEST_F(RunFilesTest, ARunThatFailsLeavesEveryEarlierFileAsItWas) {
    const std::vector<std::string> outputs{"--trace", "old.txt", "--render-audio", "old.wav", "--script", "a.script"};
    auto with = [&](std::vector<std::string> more) {
        more.insert(more.begin(), outputs.begin(), outputs.end());
        return more;
    };
    dir.write("broken.json", "{\"name\": \"B\", \"objects\": [");
    const Case cases[] = {
        {with({"--scene-file", "broken.json"}), "0.1 screenshot old.png\n", 3, "broken.json"},
        {with({}), "0.1 screenshot old.png\n0.05 click Panel/Play\n", 4, "a.script:2: times must not decrease"},
        {with({"--scene-file", "missing.json"}), "0.1 screenshot old.png\n", 3, "missing.json: cannot be read"},
        {with({"--record", "old.mp4", "--record-size", "64x64"}), "0.1 screenshot old.png\n0.2 screenshot nowhere/x.png\n", 4,
         "a.script:2: screenshot nowhere/x.png: cannot be written: no folder nowhere"},
    };
    for (const Case& c : cases) check(c);

    // A line that fails when it is run: its trace up to there is written, and nothing else.
    check({with({}), "0.1 screenshot old.png\n0.2 click Panel/Nowhere\n", 4, "a.script:2: no object Panel/Nowhere"}, "", {"old.txt"});
    EXPECT_NE(readFile(dir.file("old.txt")).find("0.200 log.error \"script line 2: no object Panel/Nowhere\""), std::string::npos);
}

// A write that fails is a failed run with one line: a folder that is not there is found before
// any work (no video frame is drawn), and a full disk (here a file size limit of nothing) at the
// write. The status is the option's own: 2, 5 for the video, 4 and the line for a screenshot.
TEST_F(RunFilesTest, AWriteThatFailsIsAFailedRun) {
    const Case noFolder[] = {
        {{"--trace", "nowhere/t.txt"}, "", 2, "--trace nowhere/t.txt: cannot be written: no folder nowhere"},
        {{"--render-audio", "nowhere/a.wav"}, "", 2, "--render-audio nowhere/a.wav: cannot be written: no folder nowhere"},
        {{"--script", "a.script", "--record", "nowhere/v.mp4"}, "1 quit\n", 5, "--record nowhere/v.mp4: cannot be written: no folder nowhere"},
        {{"--script", "a.script"}, "0.1 screenshot nowhere/s.png\n", 4, "a.script:1: screenshot nowhere/s.png: cannot be written: no folder nowhere"},
        {{"--trace", "scene.json/t.txt"}, "", 2, "--trace scene.json/t.txt: cannot be written: no folder scene.json"},
    };
    for (const Case& c : noFolder) check(c);

    // 512 bytes: room for the message on stderr, none for the outputs. (The sound library's
    // drivers stay out of it: one of them keeps memory in a file, which the limit would refuse.)
    const std::string diskFull = "ulimit -f 1; trap '' XFSZ; export ALSOFT_DRIVERS=null";
    std::string clicks;
    for (int i = 10; i < 50; ++i) clicks += "0." + std::to_string(i) + " click Panel/Play\n";
    const Case full[] = {
        {{"--trace", "t.txt", "--script", "a.script"}, clicks, 2, "--trace t.txt: cannot be written (File too large)"},
        {{"--render-audio", "a.wav", "--until", "0.5"}, "", 2, "--render-audio a.wav: "},
        {{"--script", "a.script"}, "0.1 screenshot s.png\n", 4, "a.script:1: screenshot s.png: cannot be written"},
    };
    for (const Case& c : full) check(c, diskFull);
    check({{"--script", "a.script"}, clicks, 2, "the trace on standard output cannot be written (No space left on device)"}, "exec >/dev/full");
}

// Whether any process's command line holds `piece` (an encoder still at work on our files).
bool aProcessNames(const std::string& piece) {
    for (auto& entry : fs::directory_iterator("/proc")) {
        std::string line = readFile(entry.path() / "cmdline");
        std::replace(line.begin(), line.end(), '\0', ' ');
        if (line.find(piece) != std::string::npos) return true;
    }
    return false;
}

// SIGINT or SIGTERM while a run makes its files: the run stops at its next frame, the encoder is
// ended, the scratch folder and every temporary removed, the earlier files kept, and the program
// ends by the signal it was sent.
TEST_F(RunFilesTest, AnInterruptedRunLeavesNothingBehind) {
    struct Case {
        int signal;
        std::vector<std::string> args;
        bool encoding;  // the signal comes once the encoder is at work, else after half a second
    };
    const std::vector<std::string> video{"--record", "old.mp4", "--record-size", "320x240", "--render-audio", "old.wav"};
    const Case cases[] = {
        {SIGINT, video, true},
        {SIGTERM, video, true},
        {SIGTERM, {"--trace", "old.txt", "--render-audio", "old.wav"}, false},
        {SIGHUP, {"--trace", "old.txt"}, false},
    };
    fs::create_directory(dir.file("tmp"));
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args) + " " + std::to_string(c.signal));
        auto before = filesIn(dir.path());
        std::string command = "cd '" + dir.path().string() + "' && TMPDIR='" + dir.file("tmp").string() + "' exec '" + VANTOR_SIM +
                              "' --headless --scene-file scene.json --settings settings.json --until 100000 2>err";
        for (auto& a : c.args) command += " '" + a + "'";
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int waited = 0; waited < 300; ++waited) {  // up to half a minute for the sanitizer build
            ::usleep(100000);
            if (waited >= 5 && (!c.encoding || aProcessNames(dir.file("tmp").string()))) break;
        }
        ASSERT_EQ(::kill(child, c.signal), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << "status " << status << "\n" << readFile(dir.file("err"));
        fs::remove(dir.file("err"));
        EXPECT_TRUE(fs::is_empty(dir.file("tmp"))) << "the scratch folder is gone";
        EXPECT_TRUE(filesIn(dir.path()) == before) << "every earlier file as it was, no temporary beside it: " << names(filesIn(dir.path()));
        EXPECT_FALSE(aProcessNames(dir.file("tmp").string())) << "the encoder ended";
    }
}

}  // namespace
}  // namespace vantor::test
