#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "variants/variants_fixture.h"

namespace vantor {
namespace {

using test::readFile;

struct Run {
    const char* script;
    const char* until;
    friend void PrintTo(const Run& r, std::ostream* os) { *os << r.script; }
};

class VariantsEndToEnd : public ::testing::TestWithParam<Run> {};

// Each script runs the fixture scene through the real headless program; its trace after the
// scene's start must be exactly the one checked in beside it (fixtures/<script>.trace).
TEST_P(VariantsEndToEnd, TraceMatches) {
    test::TempDir dir;
    test::SimScene sim = test::writeSimScene(dir);
    std::string name = GetParam().script;
    std::string out, err;
    int status = test::runSim({"--headless", "--scene-file", sim.scene.string(), "--assets", sim.pack.string(), "--settings",
                               dir.file("settings.json").string(), "--script",
                               test::testFile("variants/fixtures/" + name + ".script").string(), "--until",
                               GetParam().until},
                              &out, &err);
    ASSERT_EQ(status, 0) << err;
    test::expectTraceMatchesCopy(test::traceAfterStart(out), test::testFile("variants/fixtures/" + name + ".trace"));
}

INSTANTIATE_TEST_SUITE_P(Scripts, VariantsEndToEnd,
                         ::testing::Values(Run{"devices", "1"}, Run{"swipe", "1"}, Run{"gun_pad", "0.4"}),
                         [](const auto& info) { return std::string(info.param.script); });

}  // namespace
}  // namespace vantor
