/*
 * Checks that a world keeps a single GameManager through scene loads: the object of a further one
 * is destroyed, and Instance makes one when there is none. The tests step a ShellRig through
 * fixture scenes and read the object.destroy lines, and the app.framerate lines that show how
 * often a manager has started.
 */
#include <gtest/gtest.h>

#include "shell/game_manager.h"
#include "shell_rig.h"

namespace vantor {
namespace {

using Lines = std::vector<std::string>;

TEST(GameManager, TheFirstOfTwoInOneSceneStaysAndTheOtherObjectIsDestroyed) {
    test::ShellRig rig;
    rig.loadScene("Managers");
    rig.run(0.0);
    Object* first = rig.tw.world.find("First");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(rig.tw.world.find("Second"), nullptr);
    EXPECT_EQ(GameManager::Instance(rig.tw.world).get(), first->getComponent<GameManager>());
    EXPECT_EQ(rig.tw.lines("object.destroy"), (Lines{"0.000 object.destroy Second"}));
    EXPECT_EQ(rig.tw.lines("app.framerate"), (Lines{"0.000 app.framerate 120"}));
    EXPECT_EQ(rig.app.targetFrameRate(), 120);
}

TEST(GameManager, TheManagerSurvivesSceneLoadsAndALoadedCopyRemovesItself) {
    test::ShellRig rig;
    rig.loadScene("Managers");
    // The manager first passes into Plain, then meets the two new copies that come with Managers
    // at 0.075.
    rig.run(0.1, {{0.05, [&] { rig.tw.world.requestScene("Plain"); }}, {0.075, [&] { rig.tw.world.requestScene("Managers"); }}});
    Handle<GameManager> kept = GameManager::Instance(rig.tw.world);
    ASSERT_TRUE(kept.exists());
    EXPECT_EQ(&kept->object(), rig.tw.world.roots().front().get()) << "the first manager's object is still the first root";
    // One object goes in the first load and two in the last, because the kept manager already
    // holds the place that the new First would otherwise take.
    EXPECT_EQ(rig.tw.lines("object.destroy"),
              (Lines{"0.000 object.destroy Second", "0.075 object.destroy First", "0.075 object.destroy Second"}));
    // Still a single line, so the copies go without setting the frame rate again.
    EXPECT_EQ(rig.tw.lines("app.framerate"), (Lines{"0.000 app.framerate 120"}));
    EXPECT_NE(rig.tw.world.find("Stage"), nullptr);
}

TEST(GameManager, InstanceWithNoneCreatesAManagerObjectThatSurvivesTheNextLoad) {
    test::ShellRig rig;
    rig.loadScene("Plain");
    rig.run(0.0);
    Handle<GameManager> made = GameManager::Instance(rig.tw.world);
    ASSERT_TRUE(made.exists());
    EXPECT_EQ(made->object().name(), "GameManager");
    EXPECT_EQ(made->object().parent(), nullptr);
    EXPECT_EQ(GameManager::Instance(rig.tw.world), made) << "asked again, the same one";
    rig.run(0.1, {{0.05, [&] { rig.tw.world.requestScene("Plain"); }}});
    EXPECT_TRUE(made.exists());
    EXPECT_EQ(rig.tw.world.find("GameManager"), &made->object());
    EXPECT_EQ(GameManager::Instance(rig.tw.world), made);
    // The first frame ran at 0.000, before Instance was called, so the new manager starts one
    // frame later, at 1/120 s, printed as 0.008.
    EXPECT_EQ(rig.tw.lines("app.framerate"), (Lines{"0.008 app.framerate 120"})) << "it starts in the next frame";
}

}  // namespace
}  // namespace vantor
