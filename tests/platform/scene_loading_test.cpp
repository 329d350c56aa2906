/*
 * Loads scenes from a temporary directory by name and by index, and checks when a requested load
 * takes effect and what survives it. A direct load through SceneFiles acts at once, while a
 * request made to the world waits for the end of the next frame.
 */
#include <gtest/gtest.h>

#include "platform/registry.h"
#include "platform/scene/scene_files.h"
#include "support/fixture.h"

namespace vantor {
namespace {

struct SceneLoading : ::testing::Test {
    void SetUp() override {
        // The order in this list gives the build indexes: Title is 0 and Main is 1.
        dir.write("scenes.json", R"(["Title", "Main"])");
        dir.write("Title.json", R"({"name": "Title", "objects": [{"name": "Keep"}, {"name": "Logo"}]})");
        dir.write("Main.json", R"({"name": "Main", "objects": [{"name": "Belt"}]})");
        tw.world.setScenes(&files);
    }
    test::TempDir dir;
    test::TestWorld tw;
    // Declared after dir, whose path its initialiser reads.
    SceneFiles files{dir.path(), nullptr};
};

TEST_F(SceneLoading, RequestsReplaceTheSceneAtTheEndOfTheFrameAndKeepMarkedObjects) {
    ASSERT_TRUE(files.loadByIndex(tw.world, 0));
    EXPECT_EQ(tw.world.activeSceneName(), "Title");
    tw.world.keepAcrossLoads(*tw.world.find("Keep"));
    // Kept as a handle, since a plain reference could not be asked whether Logo is still there
    // after the load.
    ObjectRef logo = tw.world.find("Logo")->handle();
    tw.step();
    tw.world.requestScene("Main");
    EXPECT_TRUE(logo.exists()) << "nothing changes until the frame ends";
    tw.step();
    EXPECT_FALSE(logo.exists());
    EXPECT_TRUE(tw.world.find("Keep"));
    EXPECT_TRUE(tw.world.find("Belt"));
    EXPECT_EQ(tw.world.activeSceneName(), "Main");
    tw.world.requestScene(0);
    tw.step();
    EXPECT_EQ(tw.world.activeSceneName(), "Title");
    // The first load comes before any frame and the two requests end the second and third frames,
    // at 8.3 and 16.7 ms.
    EXPECT_EQ(tw.lines("scene.load"), (std::vector<std::string>{"0.000 scene.load Title", "0.008 scene.load Main",
                                                               "0.017 scene.load Title"}));
}

TEST_F(SceneLoading, AMissingOrBrokenSceneIsAnErrorAndTheCurrentSceneStays) {
    dir.write("Broken.json", R"({"name": "Broken", "objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    ASSERT_TRUE(files.loadByName(tw.world, "Main"));
    // The comma gives each name a frame of its own, so every request is carried out and leaves its
    // own error. Main.json does exist, but "../Main" is refused as a name that is not in the list.
    for (std::string name : {"Nowhere", "../Main", "Broken", ""}) tw.world.requestScene(name), tw.step();
    tw.world.requestScene(7);
    tw.step();
    EXPECT_TRUE(tw.world.find("Belt"));
    EXPECT_EQ(tw.world.activeSceneName(), "Main");
    auto errors = tw.lines("log.error");
    // Four names and one index make five. Asserted, because the lines below index into the list.
    ASSERT_EQ(errors.size(), 5u) << ::testing::PrintToString(tw.trace.lines);
    EXPECT_NE(errors[0].find("no scene named Nowhere"), std::string::npos);
    EXPECT_NE(errors[1].find("no scene named ../Main"), std::string::npos);
    EXPECT_NE(errors[2].find("X: Nope: unknown component type"), std::string::npos);
    EXPECT_NE(errors[3].find("cannot load a scene by name: the name is empty"), std::string::npos) << errors[3];
    EXPECT_NE(errors[4].find("no scene at build index 7"), std::string::npos);
}

}  // namespace
}  // namespace vantor
