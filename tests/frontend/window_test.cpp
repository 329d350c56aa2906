// The window's events as the program reads them, through SDL's offscreen video driver: mouse and
// finger positions become canvas points through the letterbox, one pointer at a time.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "app/paths.h"
#include "backend/render/label_cache.h"
#include "backend/render/load_deadline.h"
#include "backend/render/scene_renderer.h"
#include "backend/render/sprite_textures.h"
#include "backend/sdl/game_window.h"
#include "backend/sdl/window_input.h"
#include "backend/sdl/window_runner.h"
#include "backend/sdl/window_services.h"
#include "platform/assets/asset_store.h"
#include "platform/registry.h"
#include "platform/ui/canvas_shape.h"
#include "support/fixture.h"

namespace vantor {
namespace {

class OffscreenWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);  // named by the user, so it is allowed
        setenv("SDL_RENDER_DRIVER", "software", 1);  // no GL driver to load
        video_ = std::make_unique<SdlVideo>();
        ASSERT_EQ(video_->failure(), "");
        std::string why;
        ASSERT_TRUE(window_.open("test", why)) << why;
        SDL_SetWindowSize(window_.window(), 960, 600);  // the canvas at half size, 30-pixel bars above and below
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_RENDER_DRIVER");
    }

    static void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which, e.motion.x = x, e.motion.y = y, e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.which = which, e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    static void finger(Uint32 type, SDL_FingerID id, float fx, float fy) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id, e.tfinger.x = fx, e.tfinger.y = fy;
        SDL_PushEvent(&e);
    }
    static void key(SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        SDL_PushEvent(&e);
    }

    // The window's pixel at a point, without its alpha.
    Uint32 pixelAt(int x, int y) const {
        SDL_Rect at{x, y, 1, 1};
        Uint32 px = 0;
        EXPECT_EQ(SDL_RenderReadPixels(window_.renderer(), &at, SDL_PIXELFORMAT_ARGB8888, &px, 4), 0) << SDL_GetError();
        return px & 0xffffffu;
    }

    // The screen fixture's world and what draws it into the window.
    struct Screen {
        explicit Screen(GameWindow& window)
            : sprites(window.renderer(), assets, tw.world.log()), labels(window.renderer(), tw.world.log()), scene(window.renderer(), sprites, labels) {
            tw.load(test::readFile(test::testFile("frontend/fixtures/screen.json")));
            tw.world.setApp(&app);
        }
        test::TestWorld tw;
        WindowServices app{nullptr};
        AssetStore assets{assetRoot(), generatedRoot(), std::nullopt, tw.world.log()};
        SpriteTextures sprites;
        LabelCache labels;
        SceneRenderer scene;
    };

    std::unique_ptr<SdlVideo> video_;
    GameWindow window_;
    WindowInput input_;
    CanvasShape fixed_;  // a scene that keeps the 1920x1080 canvas
};

using Phase = WindowInput::Phase;

void expectEvents(const std::vector<WindowInput::PointerEvent>& got, const std::vector<WindowInput::PointerEvent>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].phase, want[i].phase) << i;
        EXPECT_NEAR(got[i].x, want[i].x, 0.01) << i;
        EXPECT_NEAR(got[i].y, want[i].y, 0.01) << i;
    }
}

TEST_F(OffscreenWindowTest, MousePressMoveAndReleaseBecomeCanvasPoints) {
    mouse(SDL_MOUSEBUTTONDOWN, 480, 300);
    mouse(SDL_MOUSEMOTION, 500, 330);
    mouse(SDL_MOUSEBUTTONUP, 500, 330);
    mouse(SDL_MOUSEMOTION, 10, 10);  // no button held: nothing
    EXPECT_TRUE(input_.pump(window_, fixed_));
    expectEvents(input_.take(), {{Phase::Press, 960, 540}, {Phase::Move, 1000, 600}, {Phase::Release, 1000, 600}});
    EXPECT_TRUE(input_.take().empty()) << "taken once";
}

TEST_F(OffscreenWindowTest, ACanvasThatTakesTheWindowsShapeHasNoBarsAndMapsPointsOntoItsWholeWidth) {
    // 960x600 is 16:10: a canvas free to be 1440 to 2520 wide is 1728 wide, at 600/1080 of its size.
    CanvasShape filling;
    filling.setWidths({1440, 2520});
    mouse(SDL_MOUSEBUTTONDOWN, 480, 300);
    mouse(SDL_MOUSEBUTTONUP, 0, 0);
    EXPECT_TRUE(input_.pump(window_, filling));
    expectEvents(input_.take(), {{Phase::Press, 864, 540}, {Phase::Release, 0, 0}});
}

TEST_F(OffscreenWindowTest, TheFirstFingerIsThePointerAndMiceMadeFromTouchesAreIgnored) {
    finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
    mouse(SDL_MOUSEBUTTONDOWN, 240, 300, SDL_TOUCH_MOUSEID);
    finger(SDL_FINGERDOWN, 8, 0.75f, 0.5f);  // a second finger while the first is down
    finger(SDL_FINGERMOTION, 8, 0.8f, 0.5f);
    finger(SDL_FINGERUP, 7, 0.5f, 0.025f);   // released over the bar above the canvas
    EXPECT_TRUE(input_.pump(window_, fixed_));
    expectEvents(input_.take(), {{Phase::Press, 480, 540}, {Phase::Release, 960, -30}});
}

TEST_F(OffscreenWindowTest, EscapeAndTheBackKeyGoBackAndClosingTheWindowAsksToQuit) {
    key(SDLK_ESCAPE);
    key(SDLK_AC_BACK);
    key(SDLK_a);
    EXPECT_TRUE(input_.pump(window_, fixed_)) << "back is a step back, not a quit";
    EXPECT_EQ(input_.takeBackPresses(), 2);
    EXPECT_EQ(input_.takeBackPresses(), 0) << "taken once";
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_FALSE(input_.pump(window_, fixed_));
}

// Quits the app once its object has been shown for two frames: the first frame with it shown has
// then been drawn, whatever the time between frames. A loop that never shows it quits after
// many frames, for the test to fail rather than hang.
class QuitWhenShown : public Component {
public:
    QuitWhenShown() { enableTick(); }
    void Update() override {
        ++frames;
        if (watched->activeSelf()) ++shownFrames;
        if (shownFrames == 2 || frames == 300) app->quit();
    }
    Object* watched = nullptr;
    AppServices* app = nullptr;
    int frames = 0, shownFrames = 0;
};
VANTOR_COMPONENT(QuitWhenShown) {}

// The whole windowed loop: a click in the window reaches the object under it through the
// letterbox and hit testing, the frame is drawn, and a quit from the program ends the loop.
// The loop runs on the monotonic clock; what is checked depends on frames, not on time.
TEST_F(OffscreenWindowTest, TheRunnerDeliversAClickAndDrawsTheFrame) {
    Screen screen(window_);
    World& world = screen.tw.world;
    // Canvas (1300, 250), on the glass over the button, is window (650, 155).
    mouse(SDL_MOUSEBUTTONDOWN, 650, 155);
    mouse(SDL_MOUSEBUTTONUP, 650, 155);
    Object& watcher = world.createRoot("Watcher");
    auto& quitter = watcher.addComponent<QuitWhenShown>();
    quitter.watched = world.find("Badge");
    quitter.app = &screen.app;
    world.activate(watcher);
    WindowRunner(world, window_, screen.app, screen.scene, screen.labels, nullptr).run();

    ASSERT_EQ(quitter.shownFrames, 2) << "the click never showed the badge in " << quitter.frames << " frames";
    EXPECT_EQ(pixelAt(850, 130), 0xffff00u) << "the badge (canvas 1700, 200) is drawn yellow";
}

// A frame may make only one new picture or label: the runner draws the next frame whatever its
// picture, and tells of its first picture only once that is whole (the screen fixture has one
// sprite and one label). With the limit lifted, every frame makes all it draws.
TEST_F(OffscreenWindowTest, AFirstPictureMadeAPieceAFrameIsToldOfOnlyWhenWhole) {
    Screen screen(window_);
    World& world = screen.tw.world;
    LoadDeadline deadline;
    screen.sprites.setDeadline(&deadline);
    screen.labels.setDeadline(&deadline);
    WindowRunner runner(world, window_, screen.app, screen.scene, screen.labels, nullptr);
    runner.deadline = &deadline;
    int told = 0;
    runner.onFirstPicture = [&] { ++told; };
    std::uint64_t first = world.frameIndex();
    for (int i = 0; i < 2000 && !told; ++i) {
        deadline.set(LoadDeadline::Clock::now());  // already past: one thing a frame
        runner.step();
        SDL_Delay(1);
    }
    ASSERT_EQ(told, 1) << "the picture never came whole";
    EXPECT_EQ(world.frameIndex() - first, 2u) << "the sprite in the first frame, the label in the second";
    EXPECT_FALSE(deadline.leftSome());
    EXPECT_EQ(pixelAt(150, 155), 0xff0000u) << "the red image (canvas 300, 250) is drawn";

    LoadDeadline none;
    Screen again(window_);
    again.sprites.setDeadline(&none);
    again.labels.setDeadline(&none);
    none.set(std::nullopt);
    again.scene.draw(again.tw.world, 960, 600);
    EXPECT_FALSE(none.leftSome()) << "no limit: nothing is left";
}

// A still screen does not spin: between a delayed call and the quit the loop sleeps, the call
// still runs at or past its due time, and what it shows is drawn.
TEST_F(OffscreenWindowTest, TheRunnerRestsOnAStillScreenAndWakesForDueWork) {
    Screen screen(window_);
    World& world = screen.tw.world;
    screen.app.setTargetFrameRate(120);
    WindowRunner runner(world, window_, screen.app, screen.scene, screen.labels, nullptr);
    int pictures = 0;
    runner.onFirstPicture = [&] { ++pictures; };
    Micros shownAt = -1;
    std::uint64_t framesBefore = world.frameIndex();
    world.schedule(300'000, {}, [&] {
        shownAt = world.now();
        world.find("Badge")->SetActive(true);
    });
    world.schedule(700'000, {}, [&] { screen.app.quit(); });
    runner.run();

    EXPECT_GE(shownAt, 300'000) << "never before its time";
    EXPECT_EQ(pictures, 1);
    // 0.7 s at 120 fps would be 84 frames; resting, the loop runs the first, the due ones, one
    // after each change and a few looks at the outside world.
    EXPECT_LE(world.frameIndex() - framesBefore, 12u);
    EXPECT_EQ(pixelAt(850, 130), 0xffff00u) << "the badge shown while resting is drawn";
}

TEST(NoDisplayTest, TheWindowedProgramSaysSoInOneLineAndExits1) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    std::string out, err;
    EXPECT_EQ(test::runSim({"--scene-file", test::testFile("frontend/fixtures/screen.json").string()}, &out, &err), 1);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("display"), std::string::npos) << err;
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
}

}  // namespace
}  // namespace vantor
