#include "app/headless_media.h"

#include <algorithm>

#include "app/headless_main.h"
#include "backend/ads/simulated_ads.h"
#include "backend/headless/headless_runner.h"
#include "backend/openal/audio_recorder.h"
#include "backend/openal/openal_audio.h"
#include "backend/render/advert_overlay.h"
#include "backend/render/offscreen_screen.h"
#include "platform/assets/asset_store.h"
#include "platform/world.h"

namespace vantor {

namespace {
// The rendered file's rate: that of the generated tones, so they mix without resampling.
constexpr int kRenderRate = 44100;
}  // namespace

HeadlessMedia::HeadlessMedia(World& world, const AssetStore& assets, const Options& options, const std::vector<ScriptEvent>& script)
    : world_(world), assets_(assets), options_(options),
      screenshots_(std::any_of(script.begin(), script.end(), [](const ScriptEvent& e) { return e.verb == "screenshot"; })) {}

HeadlessMedia::~HeadlessMedia() { world_.setAudio(nullptr); }

int HeadlessMedia::prepare(std::ostream& err) {
    std::vector<std::string> problems;
    if (screenshots_) {
        screen_ = std::make_unique<OffscreenScreen>(options_.width, options_.height, assets_, world_.log());
        if (!screen_->failure().empty()) {
            err << "vantor-sim: screenshots: " << screen_->failure() << "\n";
            return kExitUsage;
        }
        problems = screen_->preload(assets_);
    }
    if (options_.renderAudio) {
        std::string why;
        auto loopback = AlContext::openLoopback(kRenderRate, why);
        if (!loopback) {
            err << "vantor-sim: --render-audio: " << why << "\n";
            return kExitUsage;
        }
        AlContext& context = *loopback;
        audio_ = std::make_unique<OpenALAudio>(std::move(loopback), assets_, world_.log());
        for (auto& [name, entry] : assets_.clips())
            if (std::string p = audio_->load(name); !p.empty()) problems.push_back(p);
        recorder_ = std::make_unique<AudioRecorder>(context, *options_.renderAudio);
        if (!recorder_->open(why)) {
            err << "vantor-sim: --render-audio: " << why << "\n";
            return kExitUsage;
        }
        world_.setAudio(audio_.get());
    }
    for (auto& p : problems) err << p << "\n";
    return problems.empty() ? kExitOk : kExitScene;
}

void HeadlessMedia::showAdvertsOf(SimulatedAdService& ads) {
    advert_ = std::make_unique<AdvertOverlay>(AdvertOverlay::Card{[&ads] { return ads.advertShowing(); }, [&ads] { return ads.advertCaption(); },
                                                                  [&ads] { ads.closeAdvert(); }, [&ads] { ads.clickAdvert(); }});
}

void HeadlessMedia::attach(HeadlessRunner& runner) {
    if (screen_)
        runner.screenshot = [this](const std::string& file, std::string&) {
            pendingShots_.push_back(file);  // drawn once the frame is complete, as a user would see it
            return true;
        };
    if (screen_ || recorder_) runner.afterFrame = [this](Micros) { afterFrame(); };
}

void HeadlessMedia::afterFrame() {
    for (auto& file : pendingShots_) {
        std::string why;
        if (!screen_->capture(world_, advert_.get(), file, why)) world_.log().error("screenshot " + why);
    }
    pendingShots_.clear();
    ++frame_;
    if (recorder_) recorder_->renderUntil(frameTime(frame_, options_.fps));
}

bool HeadlessMedia::finish(std::ostream& err) {
    if (!recorder_) return true;
    std::string why;
    if (recorder_->close(why)) return true;
    err << "vantor-sim: --render-audio: " << why << "\n";
    return false;
}

}  // namespace vantor
