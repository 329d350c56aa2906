// A saved video's folder opens through the desktop's opener with one argument, the folder's
// absolute path, and no shell: an opener of the test's own on PATH writes down what it was given.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "backend/video/folder_opener.h"
#include "support/fixture.h"

namespace vantor {
namespace {

// Sets an environment variable for the test's span, and puts back what was there.
class EnvScope {
public:
    EnvScope(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~EnvScope() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

std::string waitForFile(const std::filesystem::path& file) {
    for (int i = 0; i < 200 && !std::filesystem::exists(file); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(FolderOpener, OpensTheFolderWithItsAbsolutePathAsTheOneArgument) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.file("bin"));
    std::filesystem::path said = dir.file("said.txt");
    {
        std::ofstream opener(dir.file("bin/xdg-open"));
        // Each argument on a line of its own, so two arguments, or one split, would show.
        opener << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << said.string() << "'\n";
    }
    std::filesystem::permissions(dir.file("bin/xdg-open"), std::filesystem::perms::owner_all);
    // A folder whose name a shell or an option parser would misread.
    std::filesystem::path odd = dir.file("-n $(touch pwned); videos");
    std::filesystem::create_directories(odd);
    EnvScope path("PATH", (dir.file("bin").string() + ":/usr/bin:/bin").c_str());
    EnvScope display("DISPLAY", ":99");
    FolderOpener folders;
    std::string why;
    ASSERT_TRUE(folders.open(odd, why)) << why;
    EXPECT_EQ(waitForFile(said), std::filesystem::absolute(odd).string() + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("pwned")));
}

TEST(FolderOpener, SaysWhyWhereNoDesktopOrNoFolderOrNoOpenerIsThere) {
    test::TempDir dir;
    std::string why;
    {
        EnvScope display("DISPLAY", nullptr);
        EnvScope wayland("WAYLAND_DISPLAY", nullptr);
        EXPECT_FALSE(FolderOpener().open(dir.path(), why));
        EXPECT_EQ(why, "no desktop to open it on");
    }
    EnvScope display("DISPLAY", ":99");
    EXPECT_FALSE(FolderOpener().open(dir.file("missing"), why));
    EXPECT_NE(why.find("is no folder"), std::string::npos) << why;
    EnvScope path("PATH", dir.path().c_str());  // no opener there
    why.clear();
    EXPECT_FALSE(FolderOpener().open(dir.path(), why));
    EXPECT_FALSE(why.empty());
}

}  // namespace
}  // namespace vantor
