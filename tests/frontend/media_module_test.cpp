/*
 * Runs a copy of the simulator from a temporary folder with no module in it, and compares exit
 * codes, output and error text with what each kind of run should give. The installed program
 * supplies the expected trace, so the test holds no trace text of its own.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/fixture.h"

namespace vantor::test {
namespace {

// The program copied without the module beside it: a run that only traces needs
// nothing of the module, and one that shows or plays something says which file
// it could not open.
TEST(MediaModule, ARunThatOnlyTracesNeedsNoModuleAndTheOthersNameIt) {
    TempDir dir;
    const std::filesystem::path alone = dir.file("vantor-sim");
    std::filesystem::copy_file(VANTOR_SIM, alone);
    const std::string settings = dir.file("settings.json").string();
    // Here the need for a picture comes from a script line at 0.5 seconds, not from a command-line
    // option.
    dir.write("shot.script", "0.5 screenshot " + dir.file("shot.png").string() + "\n");

    const std::vector<std::string> traced = {"--headless", "--scene", "Title", "--until", "1", "--settings", settings};
    std::string whole, out, err;
    ASSERT_EQ(runSim(traced, &whole), 0);
    EXPECT_EQ(runProgram(alone, traced, &out, &err), 0) << err;
    EXPECT_EQ(out, whole);

    struct Case {
        const char* what;
        std::vector<std::string> args;
        int code;
    };
    // The exit code depends on what was asked for: 1 for the window, 2 for a screenshot or
    // rendered audio, 5 for a recording.
    const Case cases[] = {
        {"window", {"--settings", settings}, 1},
        {"screenshot",
         {"--headless", "--scene", "Title", "--script", dir.file("shot.script").string(), "--settings", settings},
         2},
        {"render audio",
         {"--headless", "--scene", "Title", "--until", "1", "--render-audio", dir.file("a.wav").string(), "--settings", settings},
         2},
        {"record",
         {"--headless", "--scene", "Title", "--until", "1", "--record", dir.file("a.mp4").string(), "--settings", settings},
         5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(runProgram(alone, c.args, &out, &err), c.code);
        // The expected path is in the copy's own folder, which pins down that the module is looked
        // for beside the running program.
        EXPECT_NE(err.find("cannot open the window and sound module: " + dir.file("vantor-media.so").string()), std::string::npos)
            << err;
    }
    // A refused run must not leave an output file behind that could pass for a result.
    EXPECT_FALSE(std::filesystem::exists(dir.file("shot.png")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("a.wav")));
}

}  // namespace
}  // namespace vantor::test
