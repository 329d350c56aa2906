#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "crestpad/pad_scene.h"

namespace vantor::test {
namespace {

struct ScriptRun {
    const char* name;
    bool gunMode;
    const char* until;
};

class CrestPadHeadlessRun : public ::testing::TestWithParam<ScriptRun> {};

// The fixture scene through the real program: touches, beeping, finale and summon as a user
// would see and hear them. The expected traces were checked step by step against the timings.
TEST_P(CrestPadHeadlessRun, TracesTheScriptedTouches) {
    const ScriptRun& run = GetParam();
    TempDir dir;
    std::string out, err;
    int status = runSim({"--headless", "--scene-file", writePadScene(dir, run.gunMode), "--script",
                         testFile(std::string("crestpad/fixtures/") + run.name + ".script").string(), "--until", run.until,
                         "--settings", dir.file("settings").string()},
                        &out, &err);
    ASSERT_EQ(status, 0) << err;
    expectTraceMatchesCopy(out, testFile(std::string("crestpad/fixtures/") + run.name + ".trace"));
}

INSTANTIATE_TEST_SUITE_P(Scripts, CrestPadHeadlessRun,
                         ::testing::Values(ScriptRun{"full_run", false, "26"}, ScriptRun{"gun_run", true, "24"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantor::test
