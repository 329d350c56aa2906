/*
 * Checks how the shell changes scene and how it ends: through a reload button, through
 * LoadMainScene operations looked up by name, and through a quit button. Each request is made in
 * the input step of a frame on a ShellRig, and the outcome is read from the trace, the active
 * scene's name or the app's quit flag.
 */
#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/registry.h"
#include "shell/load_main_scene.h"
#include "shell_rig.h"

namespace vantor {
namespace {

using Lines = std::vector<std::string>;

// The path is looked up at the moment of the click, so after a reload it finds the new scene's
// object. An object must exist at that path.
void click(test::ShellRig& rig, const std::string& path) { rig.tw.world.input().click(*rig.tw.world.find(path)); }

TEST(SceneLoader, ItsButtonReloadsTheActiveSceneAndTheReloadedSceneWiresItsOwnButton) {
    test::ShellRig rig;
    rig.loadScene("Shell");
    rig.run(0.3, {{0.1, [&] { click(rig, "Canvas/Reload"); }}, {0.2, [&] { click(rig, "Canvas/Reload"); }}});
    EXPECT_EQ(rig.tw.lines("scene.load"), (Lines{"0.000 scene.load Shell", "0.100 scene.load Shell", "0.200 scene.load Shell"}));
    EXPECT_EQ(rig.tw.lines("object.destroy"), (Lines{"0.100 object.destroy Manager", "0.200 object.destroy Manager"}))
        << "each reloaded copy of the manager removes itself";
}

// An arg of std::monostate means the operation is called with no arguments.
struct LoadCall {
    const char* op;
    Value arg;
    std::string expectedScene;
    Lines errors;
};

TEST(LoadMainScene, LoadsByNameByIndexOrTheActiveSceneAgainAndPassesUnknownScenesToTheLoader) {
    // The calls share one world, so their order matters: ReloadCurrentScene ends in Plain because
    // the row before loaded it, and the two failing loads leave Plain active.
    const std::vector<LoadCall> calls = {
        {"LoadSceneByName", std::string("Plain"), "Plain", {}},
        {"ReloadCurrentScene", std::monostate{}, "Plain", {}},
        {"LoadSceneByIndex", std::int64_t{0}, "Shell", {}},
        {"LoadSceneByIndex", std::int64_t{1}, "Plain", {}},
        {"LoadSceneByName", std::string("Nowhere"), "Plain", {"log.error \"no scene named Nowhere\""}},
        {"LoadSceneByIndex", std::int64_t{-1}, "Plain", {"log.error \"no scene at build index -1\""}},
    };
    test::ShellRig rig;
    rig.loadScene("Shell");
    rig.run(0.0);
    // The loader lives on a root of its own that survives the loads, as a button's target would.
    Object& loaderObject = rig.tw.world.createRoot("Loader");
    auto& loader = loaderObject.addComponent<LoadMainScene>();
    rig.tw.world.keepAcrossLoads(loaderObject);
    for (auto& c : calls) {
        // The trace keeps growing over the rows, so only error lines beyond this count belong to
        // the current call.
        std::size_t before = rig.tw.lines("log.error").size();
        const OpInfo* op = Registry::instance().findOperation(loader, c.op);
        ASSERT_NE(op, nullptr) << c.op;
        std::vector<Value> args;
        if (!std::holds_alternative<std::monostate>(c.arg)) args.push_back(c.arg);
        rig.tw.world.inputStep = [&] { op->invoke(loader, args); };
        rig.tw.step();
        // The lambda refers to op and args, which end with this pass of the loop.
        rig.tw.world.inputStep = nullptr;
        EXPECT_EQ(rig.tw.world.activeSceneName(), c.expectedScene) << c.op;
        Lines errors;
        auto all = rig.tw.lines("log.error");
        // Cuts the time stamp, which ends at the first space, so the expected errors need no
        // times.
        for (std::size_t i = before; i < all.size(); ++i) errors.push_back(all[i].substr(all[i].find(' ') + 1));
        EXPECT_EQ(errors, c.errors) << c.op;
    }
}

TEST(QuitApplication, QuitAppAsksThePlatformToQuit) {
    test::ShellRig rig;
    rig.loadScene("Shell");
    rig.run(0.1, {{0.05, [&] { click(rig, "Canvas/Quit"); }}});
    EXPECT_TRUE(rig.app.quitRequested);
    EXPECT_EQ(rig.tw.lines("app.quit"), (Lines{"0.050 app.quit"}));
}

}  // namespace
}  // namespace vantor
