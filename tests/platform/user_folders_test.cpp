// Where the user's files go, from the environment: the XDG base-directory rules, with sound
// fallbacks and a word where there is none. The environment is set here, in this process only,
// and no folder is written.
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <optional>

#include "platform/user_folders.h"
#include "support/fixture.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;

// Sets the variables for one case (nullopt: unset) and puts them back afterwards.
class Environment {
public:
    explicit Environment(const std::map<std::string, std::optional<std::string>>& values) {
        for (auto& [name, value] : values) {
            const char* was = std::getenv(name.c_str());
            saved_[name] = was ? std::optional<std::string>(was) : std::nullopt;
            set(name, value);
        }
    }
    ~Environment() {
        for (auto& [name, value] : saved_) set(name, value);
    }

private:
    static void set(const std::string& name, const std::optional<std::string>& value) {
        if (value) ::setenv(name.c_str(), value->c_str(), 1);
        else ::unsetenv(name.c_str());
    }
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(UserFolders, TheEnvironmentIsTakenByTheBaseDirectoryRules) {
    test::TempDir dir;
    const std::string home = dir.file("home").string(), xdg = dir.file("xdg").string(), tmp = dir.file("tmp").string();
    fs::create_directories(tmp);
    dir.write("a-file", "");
    const passwd* account = ::getpwuid(::getuid());
    // Where the account has no home (in the browser's build, say), there is no folder at all.
    const std::string accountHome = account && account->pw_dir && account->pw_dir[0] == '/' ? account->pw_dir : "";
    auto underAccount = [&](const char* below) { return accountHome.empty() ? std::string() : accountHome + below; };
    using Env = std::map<std::string, std::optional<std::string>>;
    struct Case {
        const char* what;
        Env env;
        std::string config, data, temp;  // expected folders
        std::string tempNote;            // a piece of the word about TMPDIR, if any
        std::string homeNote = "";       // the word when there is no folder
    };
    const Case cases[] = {
        {"XDG folders win", {{"HOME", home}, {"XDG_CONFIG_HOME", xdg + "/c"}, {"XDG_DATA_HOME", xdg + "/d"}, {"TMPDIR", tmp}},
         xdg + "/c", xdg + "/d", tmp, ""},
        {"no XDG: under HOME", {{"HOME", home}, {"XDG_CONFIG_HOME", std::nullopt}, {"XDG_DATA_HOME", ""}, {"TMPDIR", std::nullopt}},
         home + "/.config", home + "/.local/share", "/tmp", ""},
        {"a relative XDG folder is ignored", {{"HOME", home}, {"XDG_CONFIG_HOME", "rel/c"}, {"XDG_DATA_HOME", "."}, {"TMPDIR", "rel"}},
         home + "/.config", home + "/.local/share", "/tmp", "TMPDIR (rel) is not a folder that takes files; using /tmp"},
        {"HOME relative: the account's home", {{"HOME", "rel"}, {"XDG_CONFIG_HOME", std::nullopt}, {"XDG_DATA_HOME", std::nullopt}},
         underAccount("/.config"), underAccount("/.local/share"), "/tmp", "",
         accountHome.empty() ? "HOME (rel) is not an absolute path and is ignored and this account has no home folder" : ""},
        {"HOME unset: the account's home", {{"HOME", std::nullopt}, {"XDG_CONFIG_HOME", std::nullopt}, {"XDG_DATA_HOME", std::nullopt}},
         underAccount("/.config"), underAccount("/.local/share"), "/tmp", "",
         accountHome.empty() ? "HOME is not set and this account has no home folder" : ""},
        {"TMPDIR naming no folder", {{"HOME", home}, {"TMPDIR", dir.file("missing").string()}}, home + "/.config", home + "/.local/share",
         "/tmp", "is not a folder that takes files; using /tmp"},
        {"TMPDIR naming a file", {{"HOME", home}, {"TMPDIR", dir.file("a-file").string()}}, home + "/.config", home + "/.local/share",
         "/tmp", "a-file) is not a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Environment env(c.env);
        std::string note;
        EXPECT_EQ(configHome(note), fs::path(c.config));
        EXPECT_EQ(note, c.homeNote);
        EXPECT_EQ(dataHome(note), fs::path(c.data));
        EXPECT_EQ(note, c.homeNote);
        EXPECT_EQ(tempFolder(note), fs::path(c.temp));
        if (c.tempNote.empty()) EXPECT_EQ(note, "");
        else EXPECT_NE(note.find(c.tempNote), std::string::npos) << note;
    }
}

// A TMPDIR that names no folder costs a warning, not the run: the video's scratch files go to /tmp.
TEST(UserFolders, AVideoWithATmpdirThatIsNoFolderIsStillMade) {
    test::TempDir dir;
    std::string out, err;
    EXPECT_EQ(test::runProgram("/usr/bin/env",
                               {"TMPDIR=" + dir.file("missing").string(), VANTOR_SIM, "--headless", "--scene-file",
                                test::testFile("frontend/fixtures/video.json").string(), "--script",
                                test::testFile("frontend/fixtures/video.script").string(), "--record", dir.file("v.mp4").string(),
                                "--record-size", "320x240"},
                               &out, &err),
              0)
        << err;
    EXPECT_NE(err.find("vantor-sim: warning: TMPDIR (" + dir.file("missing").string() + ") is not a folder that takes files; using /tmp"),
              std::string::npos)
        << err;
    EXPECT_GT(fs::file_size(dir.file("v.mp4")), 0u);
}

}  // namespace
}  // namespace vantor
