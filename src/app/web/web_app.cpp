#include "app/web/web_app.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/paths.h"
#include "app/start_scene.h"
#include "backend/ads/ad_settings.h"
#include "backend/navigation/back_key.h"
#include "backend/render/drawn_texts.h"
#include "backend/web/browser.h"
#include "platform/input_file.h"

namespace vantor {

namespace {

// The persistent folder the page mounts (IndexedDB) before the program starts.
constexpr const char* kSettingsFile = "/settings/settings.json";
// Recordings, in the same persistent folder.
constexpr const char* kRecordings = "/settings/recordings";
// The page's clips: Ogg files laid over the generated WAV ones as an asset pack.
constexpr const char* kWebClips = "/webclips";
// Of each frame's time, what sound decoding may take while nothing else waits.
constexpr std::chrono::milliseconds kDecodeBudget{4};
// Of each frame's time until the first picture is whole, what may go on making its pictures and
// labels: the title's take a phone's main thread far past a frame, and the page answers nothing
// meanwhile.
constexpr std::chrono::milliseconds kFirstPictureBudget{6};

}  // namespace

WebApp::WebApp(const Options& options)
    : options_(options),
      app_(world_, [this] {
          bool online = scriptedOnline_ ? *scriptedOnline_ : browser::online();
          return recording_ ? recording_->reachable(online) : online;
      }) {
    failure_ = video_.failure();
}

// After main (which runs in the task that makes the program's static data), the WebGL context,
// the world, the asset store, the renderer's caches and the start scene each come in a task of
// their own, while the page shows the title's art.
std::vector<std::function<bool()>> WebApp::startSteps() {
    return {[this] { return openWindow(); },
            [this] { return setUpWorld(), true; },
            [this] { return loadAssets(), true; },
            [this] { return prepareDrawing(), true; },
            [this] { return startScene(); }};
}

bool WebApp::openWindow() {
    if (failure_.empty()) window_.open("Vantor Simulator", failure_);
    if (!failure_.empty()) return false;
    return !options_.script || readScript(*options_.script);
}

void WebApp::setUpWorld() {
    // A replay traces as the headless program does, its log included; a player's page logs to
    // the console.
    if (options_.script) {
        world_.setTraceSink(&consoleTrace_);
        traceLog_.emplace(world_);
        world_.setLogSink(&*traceLog_);
    } else {
        world_.setLogSink(&consoleLog_);
    }
    world_.setApp(&app_);
    world_.setWallClock(&clock_);
    if (options_.seed) world_.random().seed(*options_.seed);
    if (auto seed = recordedSeed(script_)) world_.random().seed(*seed);
    // A recording's replay runs on the settings the recording began with, in memory, as the
    // native replay does: the visitor's own stored settings are neither read nor written. Any
    // other script runs on the visitor's settings, as a native script runs on the settings file.
    if ((replaySettings_ = recordedSettings(script_))) {
        world_.setSettings(replaySettings_.get());
    } else {
        file_ = std::make_unique<FileSettings>(options_.settings ? std::filesystem::path(*options_.settings) : kSettingsFile,
                                               world_.log());
        settings_ = std::make_unique<PersistentSettings>(*file_, [] { browser::persist(); });
        world_.setSettings(settings_.get());
    }
    ads_ = std::make_unique<SimulatedAdService>(world_, loadAdSettings(adSettingsFile(assetRoot(), std::nullopt), world_.log()));
    world_.setAds(ads_.get());
    if (!options_.script)
        recording_ = std::make_unique<WindowRecording>(world_, options_, *file_, kRecordings, std::filesystem::path("vantor-sim"),
                                                       [this](const std::filesystem::path& file) { recordingSaved(file); },
                                                       [](const std::filesystem::path& file) { browser::download(file.string()); });
}

void WebApp::loadAssets() {
    assets_ = std::make_unique<AssetStore>(assetRoot(), generatedRoot(), std::filesystem::path(kWebClips), world_.log());
    world_.setAnimations(assets_.get());
    scenes_ = std::make_unique<SceneFiles>(assetRoot() / "scenes", assets_.get());
    waitingScenes_ = std::make_unique<WaitingScenes>(*scenes_, [] { return browser::dataReady(); });
    world_.setScenes(waitingScenes_.get());

    // A browser starts a page's sound only at a gesture, and making it costs a long task: a
    // player's page opens its speakers at the first touch, a replay at once (it plays unheard).
    world_.setAudio(&sound_);
    if (options_.script || browser::touched()) openSound();
    else browser::onFirstTouch([this] { openSound(); });
}

void WebApp::prepareDrawing() {
    sprites_ = std::make_unique<SpriteTextures>(window_.renderer(), *assets_, world_.log());
    labels_ = std::make_unique<LabelCache>(window_.renderer(), world_.log());
    scene_ = std::make_unique<SceneRenderer>(window_.renderer(), *sprites_, *labels_);
    if (options_.script) {
        decodeEverything();
    } else {
        sprites_->setDeadline(&firstPicture_);
        labels_->setDeadline(&firstPicture_);
    }
}

void WebApp::openSound() {
    std::string why;
    auto speakers = AlContext::openSpeakers(why);
    if (!speakers) return world_.log().warning("sound: " + why + "; running silent");
    audio_ = std::make_unique<OpenALAudio>(std::move(speakers), *assets_, world_.log());
    sound_.attach(*audio_);
}

// The clips are found once the page's data has all come: before, most are not there.
void WebApp::queueClips() {
    if (clipsQueued_ || !browser::dataReady()) return;
    clipsQueued_ = true;
    assets_->rescanPack();
    for (auto& [name, entry] : assets_->clips()) clipsToDecode_.push_back(name);
}

// A frame that stops to decode pictures runs late, and the script's next lines then come in the
// same frame as work the native program would have run before them. A replay decodes all first.
void WebApp::decodeEverything() {
    for (auto& [name, entry] : assets_->sprites())
        if (std::string problem = sprites_->load(name); !problem.empty()) world_.log().warning(problem + "; a placeholder stands in");
    queueClips();
    if (audio_) {
        clipsDecoded_ = clipsToDecode_.size();
        for (const std::string& name : clipsToDecode_)
            if (std::string problem = audio_->load(name); !problem.empty()) world_.log().warning(problem + "; it plays silence");
    }
}

bool WebApp::readScript(const std::string& file) {
    std::string text, why;
    if (!readInputFile(file, kScriptFileLimit, text, why)) return failure_ = file + ": " + why, false;
    std::istringstream in(std::move(text));
    ScriptError err;
    auto events = parseScript(in, err);
    if (!events) return failure_ = file + ":" + std::to_string(err.line) + ": " + err.why, false;
    script_ = std::move(*events);
    return true;
}

bool WebApp::startScene() {
    std::vector<std::string> errors;
    if (!loadStartScene(world_, *scenes_, options_, errors)) {
        failure_ = "the start scene does not load";
        for (auto& e : errors) failure_ += "\n" + e;
        return false;
    }
    SimulatedAdService& ads = *ads_;
    advert_ = std::make_unique<AdvertOverlay>(recording_ ? recording_->advertCard(ads)
                                                         : AdvertOverlay::Card{[&ads] { return ads.advertShowing(); },
                                                                               [&ads] { return ads.advertCaption(); },
                                                                               [&ads] { ads.closeAdvert(); },
                                                                               [&ads] { ads.clickAdvert(); }});
    runner_ = std::make_unique<WindowRunner>(world_, window_, app_, *scene_, *labels_, advert_.get());
    runner_->deadline = &firstPicture_;
    runner_->onFirstPicture = [this] {
        pictureWhole_ = true;
        sprites_->setDeadline(nullptr);
        labels_->setDeadline(nullptr);
        runner_->deadline = nullptr;
        browser::started();
    };
    browser::answerTextReports([this] { return textReport(); });
    auto back = [this] { pressBack(world_, ads_.get()); };
    if (recording_) recording_->attach(*runner_, back);
    else runner_->back = back;
    if (options_.script) playScript();
    browser::onHold([this](bool held) { runner_->holdClock(held); });
    return true;
}

// Every text the next picture draws, in CSS pixels: its words, its font's pixel size and its box.
std::string WebApp::textReport() const {
    int ow = 0, oh = 0, ww = 0, wh = 0;
    window_.outputSize(ow, oh);
    window_.windowSize(ww, wh);
    const float css = ow > 0 ? static_cast<float>(ww) / static_cast<float>(ow) : 1;
    nlohmann::json texts = nlohmann::json::array();
    std::vector<DrawnText> drawn = drawnTexts(world_, ow, oh);
    if (recording_)
        for (DrawnText& t : recording_->controls().drawnTexts(ow, oh, world_.canvas().width())) drawn.push_back(std::move(t));
    for (const DrawnText& t : drawn)
        texts.push_back({{"text", t.text}, {"size", t.pixelSize * css}, {"box", {t.left * css, t.top * css, t.right * css, t.bottom * css}}});
    nlohmann::json report = {{"canvasWidth", world_.canvas().width()}, {"scene", world_.activeSceneName()}, {"texts", texts}};
    return report.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void WebApp::playScript() {
    SimulatedAdService& ads = *ads_;
    ScriptPlayer::Hooks hooks;
    hooks.network = [this](bool online) { scriptedOnline_ = online; };
    hooks.clock = [this](Micros shift) { clock_.shift += shift; };
    hooks.quit = [this] { app_.quit(); };
    hooks.back = [] { browser::pressBack(); };
    hooks.adControl = [&ads](const std::string& what, std::string& why) { return ads.scriptControl(what, why); };
    player_ = std::make_unique<ScriptPlayer>(world_, script_, std::move(hooks));
    // The script's clock starts with the scene's first frame.
    runner_->extraInput.deliver = [this] {
        if (!scriptStart_) scriptStart_ = world_.now();
        player_->deliverDue(world_.now() - *scriptStart_);
    };
    runner_->extraInput.nextTime = [this] {
        Micros next = player_->nextTime();
        return !scriptStart_ ? 0 : next == kNever ? kNever : *scriptStart_ + next;
    };
}

void WebApp::decodeSoundsWhileIdle() {
    auto until = std::chrono::steady_clock::now() + kDecodeBudget;
    while (clipsDecoded_ < clipsToDecode_.size() && std::chrono::steady_clock::now() < until)
        if (std::string problem = audio_->load(clipsToDecode_[clipsDecoded_++]); !problem.empty())
            world_.log().warning(problem + "; it plays silence");
}

bool WebApp::step() {
    if (runner_->clockHeld()) return true;
    queueClips();
    if (waitingScenes_->release(world_)) browser::waitingForData(false);
    if (!pictureWhole_) firstPicture_.set(std::chrono::steady_clock::now() + kFirstPictureBudget);
    bool going = runner_->step();
    if (going && waitingScenes_->waiting() && !browser::dataReady()) browser::waitingForData(true);
    if (world_.activeSceneName() != sceneShown_) browser::sceneShown(sceneShown_ = world_.activeSceneName());
    // Decoding waits for a player (a page nobody touches spends a phone's battery on nothing; a
    // clip played before its turn decodes as it plays) and for a frame with time to spare: none
    // is due before the next animation frame.
    if (going && audio_ && browser::touched() && runner_->restBeforeNextFrame() > 0) decodeSoundsWhileIdle();
    if (!going && recording_) recording_->finish();
    if (!going) browser::quit();
    return going;
}

// Stored with the settings, and handed to the page to offer as a download.
void WebApp::recordingSaved(const std::filesystem::path& file) {
    browser::persist();
    browser::offerDownload(file.string());
}

}  // namespace vantor
