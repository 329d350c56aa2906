// The input recorder's script and the files recordings are kept in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "backend/headless/script.h"
#include "backend/video/input_recorder.h"
#include "backend/video/recording_files.h"
#include "support/fixture.h"

namespace vantor::test {
namespace {

std::vector<ScriptEvent> parse(const std::string& text) {
    std::istringstream in(text);
    ScriptError err;
    auto events = parseScript(in, err);
    EXPECT_TRUE(events) << err.line << ": " << err.why << "\n" << text;
    return events ? *events : std::vector<ScriptEvent>{};
}

// What the recorder writes reads back as the same events: the same microseconds, the same
// float points, the settings with a blank inside a text, and the network before the input of
// the frame in which the scene saw it, and the screen's shape only where it changed.
TEST(InputRecorderTest, ItsScriptReadsBackExactly) {
    InputRecorder recorder({{{"GameVersion", std::string("1.0 beta")}, {"IsClosed", std::int64_t{1}}}, 42, "replay"});
    recorder.screen(8'333, 3840, 2160);  // 16:9, as a replay assumes: no line
    recorder.screen(8'333, 1688, 780);
    recorder.pointer(8'333, "press", 960.123456f, 540.5f);
    recorder.screen(16'666, 844, 390);  // the same shape
    recorder.start(16'666);
    recorder.pointer(25'000, "move", 1.0f / 3.0f, 2.0e-7f);
    recorder.pointer(25'000, "release", 1919.99f, 0);
    recorder.network(25'000, false);
    recorder.network(33'333, false);  // no change, no line
    recorder.advert(41'666, "close");
    recorder.back(50'000);
    std::vector<ScriptEvent> e = parse(recorder.stop(58'333));

    struct Want {
        Micros time;
        std::string verb;
        std::vector<std::string> args;
    };
    const std::vector<Want> want{
        {0, "settings", {"{\"GameVersion\":\"1.0\\u0020beta\",\"IsClosed\":1}"}},
        {0, "seed", {"42"}},
        {8'333, "screen", {"1688", "780"}},
        {8'333, "press", {e.size() > 3 ? e[3].args.at(0) : "", "540.5"}},  // the x is checked below
        {16'666, "record", {"start"}},
        {25'000, "network", {"offline"}},
        {25'000, "move", {"0.33333334", "2e-07"}},
        {25'000, "release", {"1919.99", "0"}},
        {41'666, "ad", {"close"}},
        {50'000, "back", {}},
        {58'333, "record", {"stop"}},
    };
    ASSERT_EQ(e.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(e[i].time, want[i].time) << i;
        EXPECT_EQ(e[i].verb, want[i].verb) << i;
        EXPECT_EQ(e[i].args, want[i].args) << i;
    }
    EXPECT_EQ(std::stof(e[3].args[0]), 960.123456f) << "the float itself comes back";
    EXPECT_EQ(std::stof(e[6].args[0]), 1.0f / 3.0f);
}

TEST(RecordingFilesTest, ANewRecordingNeverReplacesAnOldOne) {
    TempDir dir;
    std::string why;
    auto first = saveNewFile(dir.file("deep/recordings"), ".script", "first\n", why);
    auto second = saveNewFile(dir.file("deep/recordings"), ".script", "second\n", why);
    ASSERT_TRUE(first && second) << why;
    EXPECT_NE(*first, *second);
    EXPECT_EQ(readFile(*first), "first\n");
    EXPECT_EQ(readFile(*second), "second\n");
    EXPECT_EQ(first->filename().string().rfind("vantor-20", 0), 0u) << *first;

    auto claimed = reserveName(dir.file("deep/recordings"), first->stem().string(), ".script");
    ASSERT_TRUE(claimed);
    EXPECT_NE(*claimed, *first);
    EXPECT_EQ(readFile(*first), "first\n");
}

TEST(RecordingFilesTest, RecordingsGoUnderTheUsersDataFolder) {
    const char* data = std::getenv("XDG_DATA_HOME");
    std::string saved = data ? data : "";
    const char* home = std::getenv("HOME");
    setenv("XDG_DATA_HOME", "/data/me", 1);
    EXPECT_EQ(recordingsFolder(), std::filesystem::path("/data/me/vantor-sim/recordings"));
    setenv("XDG_DATA_HOME", "relative/path", 1);  // not absolute: not a base directory
    EXPECT_EQ(recordingsFolder(), std::filesystem::path(home ? home : "") / ".local/share/vantor-sim/recordings");
    if (data) setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace vantor::test
