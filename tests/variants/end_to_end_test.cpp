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
    int status = test::runSim({"--headless", "--scene-file", sim.scene.string(), "--assets", sim.pack.string(), "--script",
                               test::testFile("variants/fixtures/" + name + ".script").string(), "--until",
                               GetParam().until},
                              &out, &err);
    ASSERT_EQ(status, 0) << err;
    std::filesystem::path expected = test::testFile("variants/fixtures/" + name + ".trace");
    // After a deliberate change in behaviour, VANTOR_UPDATE_TRACES=1 rewrites the expected
    // traces; review their diff before committing them.
    if (std::getenv("VANTOR_UPDATE_TRACES")) std::ofstream(expected) << test::traceAfterStart(out);
    EXPECT_EQ(test::traceAfterStart(out), readFile(expected));
}

INSTANTIATE_TEST_SUITE_P(Scripts, VariantsEndToEnd,
                         ::testing::Values(Run{"devices", "1"}, Run{"swipe", "1"}, Run{"gun_pad", "0.4"}),
                         [](const auto& info) { return std::string(info.param.script); });

}  // namespace
}  // namespace vantor
