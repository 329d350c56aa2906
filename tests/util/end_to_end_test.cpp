#include <gtest/gtest.h>

#include "support/fixture.h"

namespace vantor {
namespace {

using test::runSim;
using test::testFile;

// The whole program on the fixture scene: the scene utilities as a scene file wires them,
// driven by a script of touches, the trace compared line for line.
TEST(UtilitiesEndToEnd, FixtureSceneTracesEveryUtilityToTheFrame) {
    const std::string expected =
        "0.000 scene.load Utilities\n"
        "0.000 object.active Map/Forest true\n"
        "0.000 object.active Plates/Second false\n"
        "0.000 transform.scale Device 1.000 1.000 0.000\n"
        "1.000 sound.play Sounds/Long\n"  // 0.5 s after the press although the clock went back an hour
        "1.500 sound.play Sounds/Short\n"
        "1.600 object.active Effects/Flash false\n"  // Des_obj_1_08S: 1.5 s
        "3.000 object.active Map/Forest false\n"
        "3.000 object.active Map/Sea true\n"
        "3.100 object.active Map/Sea false\n"
        "3.100 object.active Map/Forest true\n"
        "3.200 object.active Plates/First false\n"
        "3.200 object.active Plates/Second true\n"
        "3.400 log.error \"Index out of range: 9\"\n"
        "3.500 log.warning \"หนึ่งในรายการเป็น null ใน NeoModern5ShowAndHideList\"\n"
        "3.600 log.warning \"ไม่มี SpriteRenderer ใน Object ที่เลือก\"\n"
        "3.700 slider.value Controls/Scale 0.800\n"
        "3.700 transform.scale Device 0.800 0.800 0.000\n"
        "4.000 object.active Effects/Notice false\n"
        "6.600 object.active Effects/Lever true\n";  // Cre_obj_605S: 6.5 s
    for (const char* fps : {"120", "100"}) {
        std::string out, err;
        int code = runSim({"--headless", "--scene-file", testFile("util/fixtures/utilities.json").string(), "--script",
                           testFile("util/fixtures/utilities.script").string(), "--until", "7", "--fps", fps},
                          &out, &err);
        EXPECT_EQ(code, 0) << err;
        EXPECT_EQ(out, expected) << "at " << fps << " fps";
    }
}

TEST(UtilitiesEndToEnd, OnlyTheCheckedListPairAcceptsAnAbsentList) {
    test::TempDir dir;
    dir.write("pairs.json", R"({ "name": "Pairs", "objects": [ { "name": "A" },
        { "name": "Ctl", "components": [ { "type": "UIShowAndHideGroup", "List_Show": null, "List_Hide": [ { "ref": "A" } ] } ] } ] })");
    std::string err;
    EXPECT_EQ(runSim({"--headless", "--scene-file", dir.file("pairs.json").string(), "--script", "-"}, nullptr, &err), 3);
    EXPECT_NE(err.find("UIShowAndHideGroup.List_Show"), std::string::npos) << err;
}

}  // namespace
}  // namespace vantor
