/*
 * Runs the simulator program several times over one settings file and checks when the notice
 * appears and what is stored. Each History gives the settings beforehand, the starts in order and
 * the settings expected at the end; the order matters because each start reads what the last one
 * left. Together the cases pin down the rule that the notice stays hidden only if the stored
 * GameVersion equals the scene's version and IsClosed is the integer 1.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/settings.h"
#include "support/fixture.h"

namespace vantor {
namespace {

using Lines = std::vector<std::string>;

using test::readFile;

// One start of the app: the scene's notice version, the user's input, and the notice's trace.
struct Start {
    std::string version;
    std::string script;
    Lines noticeLines;
};

struct History {
    const char* name;
    std::string storedBefore;  // the settings file before the first start; empty: a fresh install
    std::vector<Start> starts;
    std::map<std::string, SettingValue> storedAfter;
};

const std::string kClose = "0.5 click Notice/Close\n";
// GameVersion is written each time the notice is shown, even when the same value is already
// stored.
const Lines kShown10 = {"0.000 object.active Notice true", "0.000 settings.set GameVersion \"1.0\""};
const Lines kShown11 = {"0.000 object.active Notice true", "0.000 settings.set GameVersion \"1.1\""};
const Lines kClosed = {"0.500 object.active Notice false", "0.500 settings.set IsClosed 1"};
const Lines kHidden = {};

Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Showing a new version leaves IsClosed alone. After 1.0 was closed, 1.1 is shown once and stored;
// the next start finds 1.1 together with the old 1 and hides the notice, though nobody closed it.
// In VersionsCompareExactly the trailing space makes the stored version differ, and the first
// start overwrites it.
std::vector<History> histories() {
    return {
        {"FreshInstallShowsAtEveryStartUntilClosed", "", {{"1.0", "", kShown10}, {"1.0", "", kShown10}},
         {{"GameVersion", std::string("1.0")}}},
        {"ClosedThenSameVersionStaysHiddenAndWritesNothing", "", {{"1.0", kClose, kShown10 + kClosed}, {"1.0", "", kHidden}, {"1.0", "", kHidden}},
         {{"GameVersion", std::string("1.0")}, {"IsClosed", std::int64_t{1}}}},
        {"NewVersionShowsOnceThenStaysHiddenEvenIfNotClosed", "",
         {{"1.0", kClose, kShown10 + kClosed}, {"1.1", "", kShown11}, {"1.1", "", kHidden}},
         {{"GameVersion", std::string("1.1")}, {"IsClosed", std::int64_t{1}}}},
        {"VersionsCompareExactly", R"({"GameVersion": "1.0 ", "IsClosed": 1})", {{"1.0", "", kShown10}, {"1.0", "", kHidden}},
         {{"GameVersion", std::string("1.0")}, {"IsClosed", std::int64_t{1}}}},
        {"IsClosedOfTwoCountsAsNotClosed", R"({"GameVersion": "1.0", "IsClosed": 2})", {{"1.0", "", kShown10}, {"1.0", "", kShown10}},
         {{"GameVersion", std::string("1.0")}, {"IsClosed", std::int64_t{2}}}},
        {"IsClosedOfMinusOneCountsAsNotClosed", R"({"GameVersion": "1.0", "IsClosed": -1})", {{"1.0", "", kShown10}},
         {{"GameVersion", std::string("1.0")}, {"IsClosed", std::int64_t{-1}}}},
        {"IsClosedStoredAsTextCountsAsAbsent", R"({"GameVersion": "1.0", "IsClosed": "1"})", {{"1.0", "", kShown10}},
         {{"GameVersion", std::string("1.0")}, {"IsClosed", std::string("1")}}},
    };
}

// GoogleTest picks this up by argument-dependent lookup and prints the name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const History& h, std::ostream* os) { *os << h.name; }

class NewsNotice : public ::testing::TestWithParam<History> {};

// Every start is a separate run of the real program, sharing one settings file.
TEST_P(NewsNotice, AcrossStartsSharingASettingsFile) {
    const History& h = GetParam();
    test::TempDir dir;
    if (!h.storedBefore.empty()) dir.write("settings.json", h.storedBefore);
    std::string scene = readFile(test::testFile("shell/fixtures/News.json"));
    const std::string versionField = "\"gameVersion\": \"1.0\"";
    // If the fixture were spaced differently, find would return npos and the replace below would
    // throw; this gives a clear failure instead.
    ASSERT_NE(scene.find(versionField), std::string::npos);
    for (std::size_t i = 0; i < h.starts.size(); ++i) {
        const Start& s = h.starts[i];
        std::string text = scene;
        text.replace(text.find(versionField), versionField.size(), "\"gameVersion\": \"" + s.version + "\"");
        dir.write("News.json", text);
        dir.write("script", s.script);
        std::string out, err;
        int status = test::runSim({"--headless", "--scene-file", dir.file("News.json").string(), "--settings",
                                   dir.file("settings.json").string(), "--script", dir.file("script").string(), "--until", "1"},
                                  &out, &err);
        ASSERT_EQ(status, 0) << err;
        Lines notice;
        std::istringstream lines(out);
        // Writes to the settings are collected whatever their key, so an unexpected one fails the
        // comparison too.
        for (std::string l; std::getline(lines, l);)
            if (l.find(" Notice ") != std::string::npos || l.find("settings.set") != std::string::npos) notice.push_back(l);
        EXPECT_EQ(notice, s.noticeLines) << "start " << i + 1;
    }
    SettingsDocument stored;
    ASSERT_TRUE(parseSettings(readFile(dir.file("settings.json")), stored));
    EXPECT_EQ(stored.values, h.storedAfter);
}

// GoogleTest makes these names part of the test names, so each must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shell, NewsNotice, ::testing::ValuesIn(histories()),
                         [](const ::testing::TestParamInfo<History>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantor
