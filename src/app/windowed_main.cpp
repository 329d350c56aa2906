#include <iostream>
#include <memory>

#include "app/headless_main.h"
#include "app/paths.h"
#include "app/start_scene.h"
#include "backend/ads/ad_settings.h"
#include "backend/ads/simulated_ads.h"
#include "backend/net/reachability.h"
#include "backend/openal/openal_audio.h"
#include "backend/render/label_cache.h"
#include "backend/render/scene_renderer.h"
#include "backend/render/sprite_textures.h"
#include "backend/render/advert_overlay.h"
#include "backend/sdl/game_window.h"
#include "backend/sdl/loading_screen.h"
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

// Decodes every picture and clip before the first frame, with a progress bar; a broken shipped
// asset is a warning here, and draws or plays as a placeholder. Returns false if the user closed
// the window meanwhile.
bool loadAssets(GameWindow& window, const AssetStore& assets, SpriteTextures& sprites, OpenALAudio* audio, Log& log) {
    std::size_t total = assets.sprites().size() + (audio ? assets.clips().size() : 0), done = 0;
    auto step = [&](const std::string& problem) {
        if (!problem.empty()) log.warning(problem + "; a placeholder stands in");
        if (++done % 8 == 0 || done == total) drawLoadingBar(window, done, total);
        SDL_PumpEvents();
        return !SDL_HasEvent(SDL_QUIT);
    };
    drawLoadingBar(window, 0, total);
    for (auto& [name, entry] : assets.sprites())
        if (!step(sprites.load(name))) return false;
    if (audio)
        for (auto& [name, entry] : assets.clips())
            if (!step(audio->load(name))) return false;
    return true;
}

}  // namespace

int runWindowed(const Options& o) {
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
    WindowServices app([&network] { return network.reachable(); });
    world.setApp(&app);
    LocalWallClock clock;
    world.setWallClock(&clock);
    if (o.seed) world.random().seed(*o.seed);
    FileSettings settings(o.settings ? std::filesystem::path(*o.settings) : FileSettings::defaultPath(), world.log());
    world.setSettings(&settings);
    std::optional<std::filesystem::path> pack = o.assets ? std::optional<std::filesystem::path>(*o.assets) : std::nullopt;
    SimulatedAdService ads(world, loadAdSettings(adSettingsFile(assetRoot(), pack), world.log()));
    world.setAds(&ads);
    AssetStore assets(assetRoot(), generatedRoot(), pack, world.log());
    world.setAnimations(&assets);
    SceneFiles scenes(assetRoot() / "scenes", &assets);
    world.setScenes(&scenes);

    std::unique_ptr<OpenALAudio> audio;
    if (auto speakers = AlContext::openSpeakers(why)) audio = std::make_unique<OpenALAudio>(std::move(speakers), assets, world.log());
    else world.log().warning("sound: " + why + "; running silent");
    world.setAudio(audio.get());
    struct AudioDetach {
        World& w;
        ~AudioDetach() { w.setAudio(nullptr); }
    } detach{world};

    SpriteTextures sprites(window.renderer(), assets, world.log());
    LabelCache labels(window.renderer(), world.log());
    SceneRenderer scene(window.renderer(), sprites, labels);
    if (!loadAssets(window, assets, sprites, audio.get(), world.log())) return kExitOk;

    std::vector<std::string> errors;
    if (!loadStartScene(world, scenes, o, errors)) {
        for (auto& e : errors) std::cerr << e << "\n";
        return kExitScene;
    }
    AdvertOverlay advert({[&ads] { return ads.advertShowing(); }, [&ads] { return ads.advertCaption(); },
                          [&ads] { ads.closeAdvert(); }, [&ads] { ads.clickAdvert(); }});
    WindowRunner(world, window, app, scene, labels, &advert).run();
    return kExitOk;
}

}  // namespace vantor
