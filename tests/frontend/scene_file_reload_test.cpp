// The window's scene file loaded again when it changes on disk: the new scene at the end of the
// frame, a broken edit leaving the scene on screen, and no look at the file before its time.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "app/scene_file_reload.h"
#include "platform/scene/scene_files.h"
#include "support/fixture.h"

namespace vantor {
namespace {

using namespace std::chrono_literals;

std::string scene(const std::string& object) {
    return R"({"name": "Edited", "objects": [{"name": ")" + object + R"("}]})";
}

struct SceneFileReloadTest : ::testing::Test {
    void SetUp() override {
        dir.write("Edited.json", scene("First"));
        tw.world.setScenes(&files);
        ASSERT_TRUE(files.loadFile(tw.world, dir.file("Edited.json")));
        reload.emplace(tw.world, files, dir.file("Edited.json"), 500ms);
        tw.step();
    }
    test::TempDir dir;
    test::TestWorld tw;
    SceneFiles files{dir.path(), nullptr};
    std::optional<SceneFileReload> reload;
    SceneFileReload::Clock::time_point t0 = SceneFileReload::Clock::now();
};

TEST_F(SceneFileReloadTest, AnEditShowsAtTheEndOfTheFrameAndABrokenOneKeepsTheSceneOnScreen) {
    EXPECT_FALSE(reload->poll(t0)) << "nothing changed";
    dir.write("Edited.json", scene("Second"));
    EXPECT_FALSE(reload->poll(t0 + 100ms)) << "looked at again before its interval";
    EXPECT_TRUE(reload->poll(t0 + 600ms));
    EXPECT_TRUE(tw.world.find("First")) << "the scene is replaced at the end of the frame, not in the middle";
    tw.step();
    EXPECT_FALSE(tw.world.find("First"));
    EXPECT_TRUE(tw.world.find("Second"));

    dir.write("Edited.json", R"({"name": "Edited", "objects": [{"name": "Third", "components": [{"type": "NoSuchThing"}]}]})");
    EXPECT_TRUE(reload->poll(t0 + 1200ms));
    tw.step();
    EXPECT_TRUE(tw.world.find("Second")) << "a scene that does not load changes nothing";
    EXPECT_TRUE(test::anyLineHas(tw.logs(), "NoSuchThing"));

    dir.write("Edited.json", scene("Fourth"));
    EXPECT_TRUE(reload->poll(t0 + 1800ms)) << "the edit after a broken one is tried again";
    tw.step();
    EXPECT_TRUE(tw.world.find("Fourth"));
    EXPECT_EQ(tw.lines("scene.load").size(), 3u);
}

TEST_F(SceneFileReloadTest, AFileBeingReplacedOrAnotherSceneOnScreenLoadsNothing) {
    std::filesystem::rename(dir.file("Edited.json"), dir.file("saving.tmp"));
    EXPECT_FALSE(reload->poll(t0 + 600ms)) << "the moment an editor's save leaves no file";
    dir.write("Other.json", R"({"name": "Other", "objects": [{"name": "Elsewhere"}]})");
    ASSERT_TRUE(files.loadFile(tw.world, dir.file("Other.json")));
    dir.write("Edited.json", scene("Second"));
    EXPECT_FALSE(reload->poll(t0 + 1200ms)) << "the watched file is not the scene on screen";
    tw.step();
    EXPECT_TRUE(tw.world.find("Elsewhere"));
}

}  // namespace
}  // namespace vantor
