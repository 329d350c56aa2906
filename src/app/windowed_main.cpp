/*
 * Runs the simulator in a window from launch to exit. It builds one world, hands it pointers to
 * services that live in this function's stack frame, loads the start scene, then gives control to
 * the window runner until that returns. The order of declarations matters: services are installed
 * in the world before the scene loads, and locals are destroyed in reverse order. A missing
 * display and a start scene that does not load each return an exit code before the runner is
 * built.
 */
#include <chrono>
#include <future>
#include <iostream>
#include <memory>
#include <optional>

#include "app/background_settings.h"
#include "app/headless_main.h"
#include "app/paths.h"
#include "app/scene_file_reload.h"
#include "app/start_scene.h"
#include "app/window_recording.h"
#include "backend/ads/ad_settings.h"
#include "backend/ads/simulated_ads.h"
#include "backend/navigation/back_key.h"
#include "backend/net/reachability.h"
#include "backend/openal/openal_audio.h"
#include "backend/render/label_cache.h"
#include "backend/render/scene_renderer.h"
#include "backend/render/sprite_textures.h"
#include "backend/render/advert_overlay.h"
#include "backend/sdl/game_window.h"
#include "backend/sdl/local_wall_clock.h"
#include "backend/sdl/window_runner.h"
#include "backend/sdl/window_services.h"
#include "platform/assets/asset_store.h"
#include "platform/scene/scene_files.h"
#include "platform/settings.h"

namespace vantor {

namespace {

constexpr int kExitNoDisplay = 1;

// In the window the log goes to standard error.
class StderrLog : public LogSink {
public:
    void write(LogLevel level, std::string_view text) override {
        std::cerr << "vantor-sim: " << logLevelName(level) << ": " << text << "\n";
    }
};

}  // namespace

int runWindowed(const Options& o) {
    auto launched = std::chrono::steady_clock::now();
    // The sound device opens while the window does: both take a while, and neither needs the
    // other. Where no display is named the window will not open, so the device is left alone.
    auto openSpeakers = [] {
        std::string why;
        auto context = AlContext::openSpeakers(why);
        return std::make_pair(std::move(context), why);
    };
    bool displayNamed = SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY") || SDL_getenv("SDL_VIDEODRIVER");
    // A deferred task runs only inside speakers.get(), on this thread, so when no display is named
    // and the window fails, it never runs. An async task's future waits for it on destruction, so
    // an early return still lets the device finish opening.
    auto speakers = std::async(displayNamed ? std::launch::async : std::launch::deferred, openSpeakers);
    SdlVideo video;
    GameWindow window;
    std::string why = video.failure();
    if (why.empty()) window.open("Vantor Simulator", why);
    if (!why.empty()) {
        std::cerr << "vantor-sim: no display to open a window on (" << why << "); use --headless to run without one\n";
        return kExitNoDisplay;
    }

    World world;
    StderrLog log;
    world.setLogSink(&log);
    NetworkReachability network;
    WindowRecording* recording = nullptr;
    // The pointer is captured by reference because the recording is built later, from the world
    // and the settings. While it is null the answer is the plain network state; afterwards the
    // recording turns that state into the answer.
    WindowServices app([&network, &recording] {
        bool online = network.reachable();
        return recording ? recording->reachable(online) : online;
    });
    world.setApp(&app);
    LocalWallClock clock;
    world.setWallClock(&clock);
    // Seeding precedes loading the scene, so random picks made during loading already follow the
    // given seed.
    if (o.seed) world.random().seed(*o.seed);
    FileSettings settings(o.settings ? std::filesystem::path(*o.settings) : FileSettings::defaultPath(), world.log());
    BackgroundSettings stored(settings);
    world.setSettings(&stored);
    WindowRecording recorded(world, o, settings);
    recording = &recorded;
    std::optional<std::filesystem::path> pack = o.assets ? std::optional<std::filesystem::path>(*o.assets) : std::nullopt;
    SimulatedAdService ads(world, loadAdSettings(adSettingsFile(assetRoot(), pack), world.log()));
    world.setAds(&ads);
    AssetStore assets(assetRoot(), generatedRoot(), pack, world.log());
    world.setAnimations(&assets);
    SceneFiles scenes(assetRoot() / "scenes", &assets);
    world.setScenes(&scenes);

    std::unique_ptr<OpenALAudio> audio;
    // get() waits for the opening to end. Both bindings stay in scope in the else branch, where
    // failure holds the reason; audio then stays null, and the world is given a null pointer.
    if (auto [context, failure] = speakers.get(); context) audio = std::make_unique<OpenALAudio>(std::move(context), assets, world.log());
    else world.log().warning("sound: " + failure + "; running silent");
    world.setAudio(audio.get());
    // Declared after audio, so it is destroyed first: the world lets go of the pointer before the
    // audio object goes, on the failed-scene return as well as at the normal end.
    struct AudioDetach {
        World& w;
        ~AudioDetach() { w.setAudio(nullptr); }
    } detach{world};

    SpriteTextures sprites(window.renderer(), assets, world.log());
    LabelCache labels(window.renderer(), world.log());
    SceneRenderer scene(window.renderer(), sprites, labels);
    // Pictures and clips are decoded when first drawn or played, so the title comes up at once.
    std::vector<std::string> errors;
    if (!loadStartScene(world, scenes, o, errors)) {
        for (auto& e : errors) std::cerr << e << "\n";
        return kExitScene;
    }
    AdvertOverlay advert(recorded.advertCard(ads));
    WindowRunner runner(world, window, app, scene, labels, &advert);
    runner.onFirstPicture = [&world, launched] {
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - launched).count();
        world.log().info("window: first frame drawn " + std::to_string(ms) + " ms after launch");
    };
    runner.frameGrid = o.fps;
    std::optional<SceneFileReload> reload;
    if (o.sceneFile) {
        reload.emplace(world, scenes, *o.sceneFile);
        // The file is polled whenever the runner asks for extra input. A change to a file has no
        // time known ahead, so nextTime names none.
        runner.extraInput.deliver = [&reload] { reload->poll(); };
        runner.extraInput.nextTime = [] { return kNever; };
    }
    recorded.attach(runner, [&world, &ads] { pressBack(world, &ads); });
    runner.run();
    recorded.finish();
    return kExitOk;
}

}  // namespace vantor
