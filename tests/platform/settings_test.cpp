#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "platform/settings.h"
#include "support/fixture.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;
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

TEST(Settings, EveryKeyAndValueAlreadyInTheFileIsWrittenBack) {
    test::TempDir dir;
    test::TestWorld tw;
    const nlohmann::json before = nlohmann::json::parse(R"({"Volume": 0.75, "Muted": true, "Recent": [1, "two", {"x": null}],
        "Nothing": null, "Window": {"w": 1280, "h": 720}, "Huge": 18446744073709551615, "GameVersion": "0.9", "IsClosed": 0})");
    dir.write("s.json", before.dump());
    {
        FileSettings s(dir.file("s.json"), tw.world.log());
        EXPECT_EQ(s.getText("GameVersion", ""), "0.9");
        s.setInt("IsClosed", 1);
    }
    nlohmann::json after = nlohmann::json::parse(readFile(dir.file("s.json")));
    nlohmann::json want = before;
    want["IsClosed"] = 1;
    EXPECT_EQ(after, want);
    EXPECT_TRUE(tw.logs().empty());
}

// Bytes that are no settings: kept whole in a copy beside the file, named in the one warning,
// before the first write replaces the file; an earlier copy is never overwritten.
TEST(Settings, ADamagedFileIsCopiedBesideItBeforeAnythingIsWritten) {
    const std::vector<std::string> damaged{"{\"GameVersion\": \"1.", "[1, 2]", std::string("\0\xff\xfe{", 4), "IsClosed=1\n"};
    test::TempDir dir;
    fs::path file = dir.file("s.json");
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(i);
        test::TestWorld tw;
        dir.write("s.json", damaged[i]);
        FileSettings s(file, tw.world.log());
        std::string copy = file.string() + (i == 0 ? ".damaged" : ".damaged-" + std::to_string(i + 1));
        ASSERT_EQ(tw.logs().size(), 1u);
        EXPECT_NE(tw.logs()[0].find("is damaged; kept it as " + copy), std::string::npos) << tw.logs()[0];
        EXPECT_EQ(readFile(copy), damaged[i]);
        EXPECT_EQ(s.getText("GameVersion", "none"), "none");
        s.setInt("IsClosed", 1);
        SettingsDocument back;
        ASSERT_TRUE(parseSettings(readFile(file), back));
        EXPECT_EQ(back.values.at("IsClosed"), SettingValue{std::int64_t{1}});
    }
    EXPECT_EQ(readFile(file.string() + ".damaged"), damaged[0]) << "the first copy stays as it was";
}

// A link is written through: the link stays, its target holds the values.
TEST(Settings, ASymbolicLinkIsWrittenThroughToItsTarget) {
    struct Case {
        const char* name;
        std::function<void(const test::TempDir&)> make;  // makes "link" and whatever it leads to
        const char* target;
    };
    const std::vector<Case> cases{
        {"absolute", [](const test::TempDir& d) { fs::create_symlink(d.file("real.json"), d.file("link")); }, "real.json"},
        {"relative into a folder", [](const test::TempDir& d) {
             fs::create_directory(d.file("sub"));
             fs::create_symlink("sub/real.json", d.file("link"));
         }, "sub/real.json"},
        {"a link to a link", [](const test::TempDir& d) {
             fs::create_symlink("middle", d.file("link"));
             fs::create_symlink("real.json", d.file("middle"));
         }, "real.json"},
    };
    for (const Case& c : cases) {
        for (bool existing : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (existing ? ", target exists" : ", target does not exist yet"));
            test::TempDir dir;
            test::TestWorld tw;
            c.make(dir);
            if (existing) dir.write(c.target, R"({"GameVersion": "0.9"})");
            fs::path before = fs::read_symlink(dir.file("link"));
            {
                FileSettings s(dir.file("link"), tw.world.log());
                EXPECT_EQ(s.getText("GameVersion", "none"), existing ? "0.9" : "none");
                s.setInt("IsClosed", 1);
            }
            EXPECT_TRUE(fs::is_symlink(dir.file("link")));
            EXPECT_EQ(fs::read_symlink(dir.file("link")), before);
            SettingsDocument stored;
            ASSERT_TRUE(parseSettings(readFile(dir.file(c.target)), stored));
            EXPECT_EQ(stored.values.at("IsClosed"), SettingValue{std::int64_t{1}});
            EXPECT_EQ(stored.values.count("GameVersion"), existing ? 1u : 0u);
            EXPECT_TRUE(tw.logs().empty());
        }
    }
}

// A path that is no regular file, or a file too large to be settings, is never opened for writing
// nor replaced: the run goes on without storing and says so once. Opening a FIFO must not wait for a writer. As root, a device
// node (made here, in the test's own folder) is one more case.
TEST(Settings, APathThatIsNoFileIsLeftAsItIsAndNothingIsStored) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* says;
    };
    std::vector<Case> cases{
        {"directory", [](const fs::path& p) { fs::create_directory(p); }, "is a directory"},
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is a FIFO"},
        {"file over the limit", [](const fs::path& p) {
             std::ofstream(p) << "{}";
             fs::resize_file(p, (1u << 20) + 1);
         }, "is larger than the limit of 1 MB"},
        {"links that go round", [](const fs::path& p) {
             fs::create_symlink(p.filename().string() + "-b", p);
             fs::create_symlink(p.filename(), p.string() + "-b");
         }, "go round"},
    };
    if (::geteuid() == 0)
        cases.push_back({"device", [](const fs::path& p) { ASSERT_EQ(::mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 3)), 0); }, "is a device"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        test::TestWorld tw;
        fs::path path = dir.file("s.json");
        c.make(path);
        struct stat before {};
        ASSERT_EQ(::lstat(path.c_str(), &before), 0);
        FileSettings s(path, tw.world.log());
        s.setText("GameVersion", "1.0");
        s.setInt("IsClosed", 1);
        EXPECT_FALSE(s.storing());
        EXPECT_EQ(s.getInt("IsClosed", 0), 1) << "the run still holds its values";
        ASSERT_EQ(tw.logs().size(), 1u);
        EXPECT_TRUE(test::anyLineHas(tw.logs(), c.says)) << tw.logs()[0];
        EXPECT_TRUE(test::anyLineHas(tw.logs(), "settings will not be stored")) << tw.logs()[0];
        struct stat after {};
        ASSERT_EQ(::lstat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()),
                  std::string(c.name) == "links that go round" ? 2 : 1)
            << "no file was made beside it";
    }
}

// The child tells the parent when its first write is done, and only then is it killed, at a
// moment somewhere in the writes that follow: every round checks a file, however slow the machine.
TEST(Settings, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewFileWhole) {
    test::TempDir dir;
    std::filesystem::path file = dir.file("s.json");
    std::mt19937 rng(7);
    for (int round = 0; round < 40; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Writes values that grow each time, forever, until killed.
            ::close(ready[0]);
            Log quiet;
            FileSettings s(file, quiet);
            for (std::int64_t i = 0;; ++i) {
                s.setText("Value", std::string(static_cast<std::size_t>(i % 997), 'x') + std::to_string(i));
                if (i == 0 && ::write(ready[1], "w", 1) != 1) _exit(1);
            }
        }
        ::close(ready[1]);
        char got = 0;
        bool wrote = ::read(ready[0], &got, 1) == 1;
        ::close(ready[0]);
        if (wrote) ::usleep(rng() % 3000);  // a moment somewhere inside the writes that follow
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ASSERT_TRUE(wrote) << "round " << round << ": the writer never finished its first write";
        std::string text = readFile(file);
        SettingsDocument stored;
        ASSERT_TRUE(parseSettings(text, stored)) << "round " << round << ": torn file:\n" << text.substr(0, 200);
        EXPECT_TRUE(stored.values.count("Value"));
    }
}

// Two instances on one file lose nothing of each other's: a write takes in, under a lock, what
// the other stored since, and a temporary that a killed writer left is removed by the next write.
TEST(Settings, TwoInstancesOnOneFileKeepEachOthersValues) {
    struct Case {
        const char* what;
        std::string before;                                                  // the file at the start, if any
        std::function<void(FileSettings& a, FileSettings& b, const fs::path& file)> steps;
        std::map<std::string, std::string> stored;                           // key -> JSON text at the end
    };
    const std::vector<Case> cases{
        {"the other closes the notice while this one runs", "",
         [](FileSettings& a, FileSettings& b, const fs::path&) {
             b.setInt("IsClosed", 1);
             a.setText("GameVersion", "1.0");
             EXPECT_EQ(a.getInt("IsClosed", 0), 1) << "taken in by the write";
         },
         {{"IsClosed", "1"}, {"GameVersion", "\"1.0\""}}},
        {"both set one key: the later write is the value", R"({"IsClosed": 0})",
         [](FileSettings& a, FileSettings& b, const fs::path&) {
             a.setInt("IsClosed", 1);
             b.setInt("IsClosed", 2);
         },
         {{"IsClosed", "2"}}},
        {"this one's own key stays its own", "",
         [](FileSettings& a, FileSettings& b, const fs::path&) {
             a.setInt("IsClosed", 1);
             b.setInt("IsClosed", 2);
             a.setText("GameVersion", "1.0");
         },
         {{"IsClosed", "1"}, {"GameVersion", "\"1.0\""}}},
        {"keys of other kinds another program wrote meanwhile", R"({"Volume": 0.5})",
         [](FileSettings& a, FileSettings&, const fs::path& file) {
             std::ofstream(file) << R"({"Volume": 0.7, "Tags": ["x"], "IsClosed": 1})";
             a.setText("GameVersion", "1.0");
         },
         {{"Volume", "0.7"}, {"Tags", "[\"x\"]"}, {"IsClosed", "1"}, {"GameVersion", "\"1.0\""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        test::TestWorld tw;
        const fs::path file = dir.file("settings.json");
        if (!c.before.empty()) dir.write("settings.json", c.before);
        {
            FileSettings a(file, tw.world.log()), b(file, tw.world.log());
            c.steps(a, b, file);
        }
        auto doc = nlohmann::json::parse(readFile(file));
        EXPECT_EQ(doc.size(), c.stored.size()) << doc.dump();
        for (auto& [key, json] : c.stored) EXPECT_EQ(doc[key], nlohmann::json::parse(json)) << key;
        EXPECT_TRUE(tw.logs().empty());
    }

    // Killed writers' temporaries, of this version and of earlier ones; a file of the user's stays.
    test::TempDir dir;
    test::TestWorld tw;
    for (const char* left : {"settings.json.tmp", "settings.json.tmp12345", "settings.json.tmpl"}) dir.write(left, "{\"half");
    FileSettings a(dir.file("settings.json"), tw.world.log());
    a.setInt("IsClosed", 1);
    std::set<std::string> names;
    for (auto& entry : fs::directory_iterator(dir.path())) names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"settings.json", "settings.json.lock", "settings.json.tmpl"}));
}

// The same across processes, started together: one closes the notice while the other starts and
// stores its version. Before the lock, IsClosed was lost in 6 to 20 of 100 rounds.
TEST(Settings, TwoProcessesWritingAtOnceLoseNoKey) {
    test::TempDir dir;
    const fs::path file = dir.file("settings.json");
    for (int round = 0; round < 100; ++round) {
        fs::remove(file);
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        pid_t children[2];
        for (int which = 0; which < 2; ++which) {
            children[which] = ::fork();
            ASSERT_GE(children[which], 0);
            if (children[which] == 0) {
                ::close(go[1]);
                char c;
                if (::read(go[0], &c, 1) != 0) _exit(2);  // all start when the pipe closes
                Log quiet;
                FileSettings s(file, quiet);
                if (which == 0) s.setInt("IsClosed", 1);
                else s.setText("GameVersion", "1.0"), s.setInt("Runs", round);
                _exit(0);
            }
        }
        ::close(go[0]);
        ::close(go[1]);
        for (pid_t child : children) {
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        SettingsDocument stored;
        ASSERT_TRUE(parseSettings(readFile(file), stored)) << "round " << round;
        EXPECT_EQ(stored.values.count("IsClosed"), 1u) << "round " << round;
        EXPECT_EQ(stored.values.count("GameVersion"), 1u) << "round " << round;
        EXPECT_EQ(stored.values.count("Runs"), 1u) << "round " << round;
    }
}

}  // namespace
}  // namespace vantor
