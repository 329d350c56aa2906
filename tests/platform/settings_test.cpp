#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>

#include "platform/settings.h"
#include "support/fixture.h"

namespace vantor {
namespace {

using test::readFile;

TEST(Settings, ValuesSurviveARestartAndReadWithDefaults) {
    test::TempDir dir;
    test::TestWorld tw;
    {
        FileSettings s(dir.file("s.json"), tw.world.log());
        s.setText("GameVersion", "1.0");
        s.setInt("IsClosed", 1);
    }
    FileSettings again(dir.file("s.json"), tw.world.log());
    EXPECT_EQ(again.getText("GameVersion", ""), "1.0");
    EXPECT_EQ(again.getInt("IsClosed", 0), 1);
    EXPECT_EQ(again.getInt("Missing", 42), 42);
    EXPECT_EQ(again.getText("IsClosed", "kind differs"), "kind differs");
    EXPECT_TRUE(tw.logs().empty());
}

TEST(Settings, ADamagedFileReadsEmptyWithOneWarningAndIsReplacedOnTheNextWrite) {
    for (const std::string& bad : std::vector<std::string>{"{\"GameVersion\": \"1.", "[1, 2]", "{\"k\": [1]}", std::string("\0\xff\xfe", 3)}) {
        test::TempDir dir;
        test::TestWorld tw;
        dir.write("s.json", bad);
        FileSettings s(dir.file("s.json"), tw.world.log());
        EXPECT_EQ(s.getText("GameVersion", "none"), "none");
        ASSERT_EQ(tw.logs().size(), 1u);
        EXPECT_NE(tw.logs()[0].find("is damaged"), std::string::npos);
        s.setInt("IsClosed", 1);
        std::map<std::string, SettingValue> back;
        EXPECT_TRUE(parseSettings(readFile(dir.file("s.json")), back));
    }
}

TEST(Settings, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewFileWhole) {
    test::TempDir dir;
    std::filesystem::path file = dir.file("s.json");
    std::mt19937 rng(7);
    for (int round = 0; round < 40; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Writes values that grow each time, forever, until killed.
            Log quiet;
            FileSettings s(file, quiet);
            for (std::int64_t i = 0;; ++i) s.setText("Value", std::string(static_cast<std::size_t>(i % 997), 'x') + std::to_string(i));
        }
        ::usleep(200 + rng() % 3000);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        std::string text = readFile(file);
        if (text.empty()) continue;  // killed before the first rename
        std::map<std::string, SettingValue> values;
        ASSERT_TRUE(parseSettings(text, values)) << "round " << round << ": torn file:\n" << text.substr(0, 200);
        EXPECT_TRUE(values.count("Value"));
    }
}

}  // namespace
}  // namespace vantor
