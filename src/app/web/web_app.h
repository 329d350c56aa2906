#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/web/waiting_scenes.h"
#include "app/window_recording.h"
#include "backend/ads/simulated_ads.h"
#include "backend/headless/recorded_session.h"
#include "backend/headless/script.h"
#include "backend/headless/script_player.h"
#include "backend/headless/stream_trace.h"
#include "backend/openal/openal_audio.h"
#include "backend/render/advert_overlay.h"
#include "backend/render/label_cache.h"
#include "backend/render/scene_renderer.h"
#include "backend/render/sprite_textures.h"
#include "backend/sdl/game_window.h"
#include "backend/sdl/local_wall_clock.h"
#include "backend/sdl/window_runner.h"
#include "backend/sdl/window_services.h"
#include "backend/web/browser.h"
#include "backend/web/console_log.h"
#include "backend/web/console_trace.h"
#include "backend/web/persistent_settings.h"
#include "platform/assets/asset_store.h"
#include "platform/audio/deferred_audio.h"
#include "platform/scene/scene_files.h"
#include "platform/settings.h"
#include "platform/world.h"

namespace vantor {

// The program in a browser page: the window's pieces on the page's canvas, one window step per
// animation frame. Pictures decode when first drawn; sounds decode in what is left of a frame
// after its work (or on their first play), so nothing waits for all of them. With a replay
// script (index.html?script=FILE) it plays the script on the page's clock from the scene's
// first frame and writes the trace to the console. A player's page records as the window does,
// into the browser's storage, and offers each recording as a download. A scene asked for before
// the page's data has all come waits for it; while the page is hidden no frame runs and the
// world's clock stands still.
class WebApp {
public:
    explicit WebApp(const Options& options);
    // The start-up, in steps for the page to run in tasks of their own, so that no one of them
    // holds the page for long. A step that fails returns false; failure() then says why.
    std::vector<std::function<bool()>> startSteps();
    // Why the app cannot run (no canvas, a bad script, a scene that does not load), or empty.
    const std::string& failure() const { return failure_; }
    // One animation frame; false once the program has ended.
    bool step();

private:
    class ShiftedWallClock : public WallClock {
    public:
        std::int64_t nowMicros() override { return local.nowMicros() + shift; }
        LocalWallClock local;
        std::int64_t shift = 0;
    };
    // The window's services, traced as the headless program's are, so a replay's trace has
    // the same lines.
    class TracedServices : public WindowServices {
    public:
        TracedServices(World& world, std::function<bool()> reachable) : WindowServices(std::move(reachable)), world_(world) {}
        void quit() override {
            world_.emit("app.quit", "");
            WindowServices::quit();
        }
        void setTargetFrameRate(int fps) override {
            world_.emit("app.framerate", std::to_string(fps));
            WindowServices::setTargetFrameRate(fps);
        }
        void vibrate(int milliseconds) override { browser::vibrate(milliseconds); }

    private:
        World& world_;
    };

    bool openWindow();
    void setUpWorld();
    void loadAssets();
    void prepareDrawing();
    bool startScene();
    std::string textReport() const;
    void playScript();
    void openSound();
    void decodeSoundsWhileIdle();
    void decodeEverything();
    void queueClips();
    bool readScript(const std::string& file);
    void recordingSaved(const std::filesystem::path& file);

    Options options_;
    std::string failure_;
    SdlVideo video_;
    GameWindow window_;
    DeferredAudio sound_;  // the world's, so it outlives the world: the speakers open at the first touch
    World world_;
    ConsoleLog consoleLog_;
    ConsoleTrace consoleTrace_;
    std::optional<TraceLog> traceLog_;
    std::optional<bool> scriptedOnline_;
    TracedServices app_;
    ShiftedWallClock clock_;
    std::unique_ptr<FileSettings> file_;
    std::unique_ptr<PersistentSettings> settings_;
    std::unique_ptr<MemorySettings> replaySettings_;  // a recording's replay's, instead of the two above
    std::unique_ptr<SimulatedAdService> ads_;
    std::unique_ptr<WindowRecording> recording_;  // a player's page only, not a replay
    std::unique_ptr<AssetStore> assets_;
    std::unique_ptr<SceneFiles> scenes_;
    std::unique_ptr<WaitingScenes> waitingScenes_;
    std::unique_ptr<OpenALAudio> audio_;
    std::unique_ptr<SpriteTextures> sprites_;
    std::unique_ptr<LabelCache> labels_;
    // Until the first picture is whole, a frame makes only what fits in its share of time (the
    // page's title art stays up meanwhile); a replay's frames make all they draw.
    LoadDeadline firstPicture_;
    bool pictureWhole_ = false;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<AdvertOverlay> advert_;
    std::unique_ptr<WindowRunner> runner_;
    std::vector<std::string> clipsToDecode_;
    std::size_t clipsDecoded_ = 0;
    bool clipsQueued_ = false;
    std::string sceneShown_;
    std::vector<ScriptEvent> script_;
    std::unique_ptr<ScriptPlayer> player_;
    std::optional<Micros> scriptStart_;
};

}  // namespace vantor
