// A play recorded in the window on SDL's offscreen driver: the recording replays headless to the
// very trace the window's world wrote, and its "Make video" renders it in the background.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "app/paths.h"
#include "app/start_scene.h"
#include "app/window_recording.h"
#include "backend/ads/ad_settings.h"
#include "backend/ads/simulated_ads.h"
#include "backend/headless/stream_trace.h"
#include "backend/navigation/back_key.h"
#include "backend/render/label_cache.h"
#include "backend/render/scene_renderer.h"
#include "backend/render/sprite_textures.h"
#include "backend/sdl/game_window.h"
#include "backend/sdl/window_runner.h"
#include "backend/sdl/window_services.h"
#include "platform/assets/asset_store.h"
#include "platform/scene/scene_files.h"
#include "platform/settings.h"
#include "support/fixture.h"
#include "video_file.h"

namespace vantor::test {
namespace {

// The window is 960x600: the canvas at half size below a 30-pixel bar.
int windowX(float canvasX) { return static_cast<int>(canvasX / 2); }
int windowY(float canvasY) { return static_cast<int>(30 + canvasY / 2); }

void mouse(Uint32 type, float canvasX, float canvasY) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = windowX(canvasX), e.motion.y = windowY(canvasY), e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT, e.button.x = windowX(canvasX), e.button.y = windowY(canvasY);
    }
    SDL_PushEvent(&e);
}
void click(float x, float y) {
    mouse(SDL_MOUSEBUTTONDOWN, x, y);
    mouse(SDL_MOUSEBUTTONUP, x, y);
}
float centreX(const float (&r)[4]) { return r[0] + r[2] / 2; }
float centreY(const float (&r)[4]) { return r[1] + r[3] / 2; }

// The trace's lines up to and including a time.
std::string linesUntil(const std::string& trace, double seconds) {
    std::istringstream in(trace);
    std::string out;
    for (std::string line; std::getline(in, line);)
        if (std::stod(line.substr(0, line.find(' '))) <= seconds + 1e-9) out += line + "\n";
    return out;
}

double timeOf(const std::string& trace, const std::string& piece) {
    auto at = trace.find(piece);
    if (at == std::string::npos) return -1;
    auto start = trace.rfind('\n', at);
    start = start == std::string::npos ? 0 : start + 1;
    return std::stod(trace.substr(start, trace.find(' ', start) - start));
}

// The window program's pieces as it puts them together, on a fixture scene, with the trace of
// its world kept as a headless run writes it.
class RecordInWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        video_ = std::make_unique<SdlVideo>();
        ASSERT_EQ(video_->failure(), "");
        std::string why;
        ASSERT_TRUE(window_.open("test", why)) << why;
        SDL_SetWindowSize(window_.window(), 960, 600);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_RENDER_DRIVER");
    }

    // Plays `play` (input pushed at world times) in the window until it quits; returns the trace.
    std::string play(const std::function<void(World&, WindowServices&, WindowRecording&)>& script) {
        World world;
        std::ostringstream traced;
        StreamTrace trace(traced);
        world.setTraceSink(&trace);
        TraceLog log(world);
        world.setLogSink(&log);
        WindowRecording* recording = nullptr;
        WindowServices app([&recording] { return recording ? recording->reachable(true) : true; });
        world.setApp(&app);
        FileSettings settings(dir_.file("settings.json"), world.log());
        world.setSettings(&settings);
        Options options;
        options.sceneFile = testFile("frontend/fixtures/record.json").string();
        WindowRecording recorded(world, options, settings, dir_.file("recordings"), VANTOR_SIM);
        recording = &recorded;
        SimulatedAdService ads(world, loadAdSettings(adSettingsFile(assetRoot(), std::nullopt), world.log()));
        world.setAds(&ads);
        AssetStore assets(assetRoot(), generatedRoot(), std::nullopt, world.log());
        world.setAnimations(&assets);
        SceneFiles scenes(assetRoot() / "scenes", &assets);
        world.setScenes(&scenes);
        std::vector<std::string> errors;
        EXPECT_TRUE(loadStartScene(world, scenes, options, errors));
        SpriteTextures sprites(window_.renderer(), assets, world.log());
        LabelCache labels(window_.renderer(), world.log());
        SceneRenderer scene(window_.renderer(), sprites, labels);
        AdvertOverlay advert(recorded.advertCard(ads));
        WindowRunner runner(world, window_, app, scene, labels, &advert);
        recorded.attach(runner, [&world, &ads] { pressBack(world, &ads); });
        script(world, app, recorded);
        runner.run();
        recorded.finish();
        return traced.str();
    }

    std::vector<std::filesystem::path> recordings() const {
        std::vector<std::filesystem::path> files;
        std::error_code ec;
        for (auto& f : std::filesystem::directory_iterator(dir_.file("recordings"), ec))
            if (f.path().extension() == ".script") files.push_back(f.path());
        return files;
    }

    TempDir dir_;
    std::unique_ptr<SdlVideo> video_;
    GameWindow window_;
};

// Record, a click on the button (the lamp and its beep), a drag along the slider, Stop; then
// "Make video", and the window plays on until the video is made.
TEST_F(RecordInWindowTest, ARecordingReplaysToTheSameTraceAndSavesAsAVideo) {
    const float (&rec)[4] = RecordControls::kRecord;
    const float (&save)[4] = RecordControls::kSave;
    std::string saved = "never saved";
    std::function<void(double, std::function<void()>)> at;  // outlive the set-up: they run in the loop
    std::function<void()> whenSaved;
    int looks = 0;
    std::string look;
    std::string live = play([&](World& world, WindowServices& app, WindowRecording& recorded) {
        at = [&world](double seconds, std::function<void()> fn) { world.schedule(secondsToMicros(seconds), {}, std::move(fn)); };
        at(0.05, [&] { click(centreX(rec), centreY(rec)); });
        at(0.10, [] { click(400, 400); });
        at(0.20, [] { mouse(SDL_MOUSEBUTTONDOWN, 300, 740); });
        at(0.25, [] { mouse(SDL_MOUSEMOTION, 500, 740); });
        at(0.30, [] { mouse(SDL_MOUSEMOTION, 700, 745); });
        at(0.35, [] { mouse(SDL_MOUSEBUTTONUP, 700, 745); });
        at(0.45, [&] { click(centreX(rec), centreY(rec)); });
        at(0.50, [&] { click(centreX(save), centreY(save)); });
        // Played on while the video renders: the window never waits for it. (A loop that ran
        // late may run this before the clicks above reach the controls.)
        whenSaved = [&] {
            const VideoSaver& saver = recorded.controls().saver();
            bool pending = saver.state() == VideoSaver::State::Running || saver.state() == VideoSaver::State::Idle;
            if (pending && ++looks < 600) return at(0.1, whenSaved);
            saved = saver.state() == VideoSaver::State::Done ? "" : "not done: " + saver.failure();
            // The saved video's control opens its folder, and a caption says where it went.
            look = recorded.controls().look();
            app.quit();
        };
        at(0.6, whenSaved);
    });

    ASSERT_EQ(recordings().size(), 1u);
    std::filesystem::path file = recordings().front();
    std::string text = readFile(file);
    for (const char* piece : {"settings {}", " record start\n", " press ", " move ", " release ", " record stop\n"})
        EXPECT_NE(text.find(piece), std::string::npos) << piece << " in\n" << text;

    std::string replayed, err;
    ASSERT_EQ(runSim({"--headless", "--scene-file", testFile("frontend/fixtures/record.json").string(), "--script", file.string()},
                     &replayed, &err),
              0)
        << err;
    double start = timeOf(text, " record start"), stop = timeOf(text, " record stop");
    EXPECT_EQ(replayed, linesUntil(live, stop)) << text;
    EXPECT_NE(replayed.find("object.active Lamp true"), std::string::npos) << replayed;
    EXPECT_NE(replayed.find("slider.value Scale"), std::string::npos) << replayed;

    ASSERT_EQ(saved, "");
    std::filesystem::path videoFile = file;
    videoFile.replace_extension(".mp4");
    EXPECT_EQ(look, "Record|Open folder|Video saved: " + videoFile.string());
    Video v = readVideo(videoFile);
    EXPECT_EQ(v.width, 1280);
    EXPECT_EQ(v.height, 720);
    double span = stop - start;
    EXPECT_NEAR(static_cast<double>(v.frames), std::ceil(span * 30 - 1e-9), 1.0);
    EXPECT_NEAR(v.seconds, span, 0.05);
    Picture::Rgb back = v.pixel(0, 1200, 600);
    EXPECT_NEAR(back.r, 204, 10);
    EXPECT_NEAR(back.g, 51, 10);
    EXPECT_NEAR(back.b, 26, 10);
    double beep = timeOf(live, "sound.play Sounds/Beep");
    ASSERT_GT(beep, start);
    EXPECT_NEAR(static_cast<double>(v.firstSound(1000)), (beep - start) * 44100, 44100 / 30 / 2.0) << "the beep within half a frame";
}

}  // namespace
}  // namespace vantor::test

namespace vantor::test {
namespace {

// Record and the save control darken while a finger holds them, as the scene's controls do; the
// page's save control is Save, which hands the last recording over as a download.
TEST(RecordControlsLook, AHeldControlLooksHeldUntilItsRelease) {
    TempDir dir;
    World world;
    RecordControls::Setup setup;
    setup.folder = dir.file("recordings");
    setup.videos = false;
    std::vector<std::filesystem::path> handed;
    setup.open = [&](const std::filesystem::path& file) { handed.push_back(file); };
    RecordControls controls(world, std::move(setup));
    const float (&rec)[4] = RecordControls::kRecord;
    const float (&save)[4] = RecordControls::kSave;
    EXPECT_EQ(controls.look(), "Record||");
    ASSERT_TRUE(controls.press(rec[0] + 5, rec[1] + 5));  // starts a recording
    EXPECT_EQ(controls.look(), "Stop 0:00|||held record");
    controls.release();
    EXPECT_EQ(controls.look(), "Stop 0:00||");
    ASSERT_TRUE(controls.press(rec[0] + 5, rec[1] + 5));  // saves it
    controls.release();
    EXPECT_EQ(controls.look(), "Record|Save|");
    ASSERT_TRUE(controls.press(save[0] + 5, save[1] + 5));
    EXPECT_EQ(controls.look(), "Record|Save||held save");
    controls.release();
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed.front(), *controls.lastRecording());
    EXPECT_FALSE(controls.press(save[0] + save[2] + 20, save[1] + 5)) << "beside the controls, the scene's";
}

}  // namespace
}  // namespace vantor::test
