/*
 * Plays out adverts on the virtual clock with no network: asking for a step traces it and
 * schedules the answer, which arrives later as a callback. The service owns one SimulatedAdsCore;
 * ads and scheduled steps hold it weakly, so they fall silent once the service is gone. An ad
 * reaches the screen through load, finishLoad, show and finishShow, and the core's onScreen slot
 * then routes the user's close and click back to it. A load needs an initialization that has
 * succeeded, but this is checked when the load finishes, not when it is asked for.
 */
#include "backend/ads/simulated_ads.h"

#include "platform/trace.h"
#include "platform/world.h"

namespace vantor {

namespace {

// The service's own error codes, beside the configured ones.
constexpr int kNotInitialized = 600, kInvalidAdUnit = 601, kNotReady = 602, kInvalidAppKey = 603, kScreenTaken = 604;

const char* formatName(AdFormat f) {
    switch (f) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::RewardedVideo: return "rewardedVideo";
    }
    return "unknown";
}

// Banner and Interstitial give "banner,interstitial"; an empty list gives "none", so the word is
// not missing from the trace.
std::string formatList(const std::vector<AdFormat>& formats) {
    std::string out;
    for (AdFormat f : formats) out += (out.empty() ? "" : ",") + std::string(formatName(f));
    return out.empty() ? "none" : out;
}

}  // namespace

class SimulatedInterstitial;

// What the service and its ad objects share. Ad objects hold it weakly: an ad that outlives its
// service does nothing.
struct SimulatedAdsCore {
    SimulatedAdsCore(World& w, SimulatedAdSettings s, SimulatedAdService& owner) : world(w), settings(std::move(s)), service(owner) {}

    // Held by reference, so the world must outlive the core.
    World& world;
    SimulatedAdSettings settings;
    SimulatedAdService& service;
    // Set by a successful initialization and not cleared by a later failed one.
    bool initialized = false;
    bool initializing = false;
    // The arguments of the latest initialize call, even one made while another is running;
    // finishInitialize checks and reports these.
    std::string initKey;
    std::vector<AdFormat> initFormats;
    int lastAdNumber = 0;
    // The one advert holding the screen, or null. This pointer owns it, so a displayed ad lives on
    // even if its creator drops it; the ad's link back to the core is weak, so the two form no
    // ownership cycle.
    std::shared_ptr<SimulatedInterstitial> onScreen;

    void trace(std::string_view event, std::string_view subject, std::string_view values = {}) {
        world.emit(event, subject, values);
    }
};

class SimulatedInterstitial : public InterstitialAd, public std::enable_shared_from_this<SimulatedInterstitial> {
public:
    // The ad-unit id is taken unchecked; a bad one shows up as a failed load.
    SimulatedInterstitial(std::weak_ptr<SimulatedAdsCore> core, std::string name, std::string adUnitId)
        : core_(std::move(core)), name_(std::move(name)), adUnitId_(std::move(adUnitId)) {}

    // Starts only from Idle. A refusal is traced but raises no callback, so a caller waiting for
    // onLoaded or onLoadFailed gets no extra answer from the refused call.
    void load() override {
        auto core = core_.lock();
        if (!core) return;
        if (const char* why = refusesLoad()) return core->trace("ad.load", name_, "refused " + fmt::quoted(why));
        state_ = State::Loading;
        core->trace("ad.load", name_);
        later(*core, core->settings.loadDelay, [](SimulatedInterstitial& ad, SimulatedAdsCore& c) { ad.finishLoad(c); });
    }

    // The answer comes from the ad's own state; only the trace needs the service.
    bool isReady() override {
        bool ready = state_ == State::Ready;
        if (auto core = core_.lock()) core->trace("ad.ready", name_, fmt::boolean(ready));
        return ready;
    }

    void show(const std::optional<std::string>& placement) override {
        auto core = core_.lock();
        if (!core) return;
        core->trace("ad.show", name_, placement ? fmt::quoted(*placement) : std::string());
        // The state is left alone here, so showing an ad that is still loading reports a display
        // failure while the load goes on and can still end in Ready.
        if (state_ != State::Ready) {
            later(*core, core->settings.displayDelay, [](SimulatedInterstitial& ad, SimulatedAdsCore& c) {
                ad.failDisplay(c, {kNotReady, "no ad is ready to show"});
            });
            return;
        }
        // Left Ready at once, not when the delay ends: a second show() in between gets the
        // not-ready failure instead of a second display.
        state_ = State::Showing;
        later(*core, core->settings.displayDelay, [](SimulatedInterstitial& ad, SimulatedAdsCore& c) { ad.finishShow(c); });
    }

    // A destroyed advert takes its card off the screen: nobody is left to hear it close, and a
    // card left behind would keep every later advert off the screen.
    void destroy() override {
        if (state_ == State::Destroyed) return;
        // Set before the service is looked up, so the ad is destroyed even without one. Steps
        // already scheduled still run, and finishLoad, finishShow and changeInfo return when they
        // see this state.
        state_ = State::Destroyed;
        auto core = core_.lock();
        if (!core) return;
        core->trace("ad.destroy", name_);
        // Clears the slot only if this ad holds it; another ad's card stays up.
        if (core->onScreen.get() == this) core->onScreen.reset();
    }

    // The user on the advert card.
    void closedByUser(SimulatedAdsCore& core) {
        // Idle is set before onClosed is raised, so a handler may call load() on the same ad from
        // inside it.
        if (state_ != State::Destroyed) state_ = State::Idle;
        core.trace("ad.close", name_);
        onClosed(info());
    }
    // A click changes no state: the card stays up until it is closed or destroyed.
    void clickedByUser(SimulatedAdsCore& core) {
        core.trace("ad.click", name_);
        onClicked(info());
    }

private:
    // The full path is Idle, Loading, Ready, Showing, OnScreen and back to Idle on close. A failed
    // load or a failed display of a ready ad also returns to Idle, and Destroyed is final.
    enum class State { Idle, Loading, Ready, Showing, OnScreen, Destroyed };

    // Null means the load may start, which holds for Idle alone; otherwise the result is the
    // reason to trace.
    const char* refusesLoad() const {
        switch (state_) {
            case State::Destroyed: return "destroyed";
            case State::Loading: return "already loading";
            case State::Ready: return "already loaded";
            case State::Showing:
            case State::OnScreen: return "showing";
            case State::Idle: return nullptr;
        }
        return nullptr;
    }

    std::string info() const {
        auto core = core_.lock();
        std::string network = core ? core->settings.network : std::string();
        return "adUnitId=" + adUnitId_ + " adFormat=interstitial network=" + network + " revision=" + std::to_string(revision_);
    }

    // Runs a step after a delay on the virtual clock, unless the ad or its service is gone by then.
    // Even a delay of 0 answers in a later frame, never inside the call that asked: a caller may
    // subscribe to the answer after asking.
    template <class Step>
    void later(SimulatedAdsCore& core, double seconds, Step step) {
        // The weak captures keep a pending step from prolonging either life. Both are locked for
        // the length of the step, so the references it receives stay valid even if a handler drops
        // the ad. weak_from_this() needs the ad to be owned by a shared_ptr, as createInterstitial
        // arranges.
        core.world.schedule(secondsToMicros(seconds), {}, [self = weak_from_this(), weakCore = core_, step] {
            auto ad = self.lock();
            auto c = weakCore.lock();
            if (ad && c) step(*ad, *c);
        });
    }

    void finishLoad(SimulatedAdsCore& core) {
        if (state_ != State::Loading) return;  // destroyed meanwhile
        AdError error;
        // The first cause wins: a bad id on an uninitialized service reports 600, not 601, and the
        // configured failure applies only when both checks pass.
        if (!core.initialized) error = {kNotInitialized, "the service is not initialized"};
        else if (!validAdUnitId(adUnitId_)) error = {kInvalidAdUnit, "invalid ad-unit id"};
        else if (core.settings.outcome == AdOutcome::LoadFailure) error = core.settings.loadError;
        // An AdError left at its defaults, code 0 and no message, stands for success.
        if (!error.message.empty() || error.code != 0) {
            // Back to Idle before the callback, so that its handler can retry with load().
            state_ = State::Idle;
            core.trace("ad.load.failed", name_, fmt::quoted(error.text()));
            onLoadFailed(error.text());
            return;
        }
        state_ = State::Ready;
        // Each load starts again at 1, so the first info change after it reports revision 2.
        revision_ = 1;
        core.trace("ad.loaded", name_);
        onLoaded(info());
        // Scheduled once per load. The onLoaded handler may already have shown or destroyed the
        // ad, which is why changeInfo looks at the state again.
        if (core.settings.infoChangedDelay)
            later(core, *core.settings.infoChangedDelay, [](SimulatedInterstitial& ad, SimulatedAdsCore& c) { ad.changeInfo(c); });
    }

    void changeInfo(SimulatedAdsCore& core) {
        // A destroyed or idle ad has no loaded advert to describe; one being shown still gets its
        // update.
        if (state_ == State::Destroyed || state_ == State::Idle) return;
        ++revision_;
        core.trace("ad.info", name_, fmt::quoted(info()));
        onInfoChanged(info());
    }

    void finishShow(SimulatedAdsCore& core) {
        if (state_ != State::Showing) return;  // destroyed meanwhile
        // The configured failure is tested before the screen, so it is the error reported even
        // when another card is up. Either failure uses up the loaded advert: it must be loaded
        // again before the next show().
        if (core.settings.outcome == AdOutcome::DisplayFailure) {
            state_ = State::Idle;
            return failDisplay(core, core.settings.displayError);
        }
        if (core.onScreen) {
            state_ = State::Idle;
            return failDisplay(core, {kScreenTaken, "another advert is on screen"});
        }
        state_ = State::OnScreen;
        // State and slot are both set before onDisplayed, so a handler already finds
        // advertShowing() true.
        core.onScreen = shared_from_this();
        core.trace("ad.displayed", name_);
        onDisplayed(info());
    }

    // Only reports. The state is the caller's business, since a show() that was not ready must
    // leave it unchanged.
    void failDisplay(SimulatedAdsCore& core, const AdError& error) {
        core.trace("ad.display.failed", name_, fmt::quoted(error.text()));
        onDisplayFailed(error.text());
    }

    std::weak_ptr<SimulatedAdsCore> core_;
    std::string name_;
    std::string adUnitId_;
    State state_ = State::Idle;
    int revision_ = 0;
};

SimulatedAdService::SimulatedAdService(World& world, SimulatedAdSettings settings)
    : core_(std::make_shared<SimulatedAdsCore>(world, std::move(settings), *this)) {}

// Releasing core_ expires the weak pointers in ads and scheduled steps, and lets go of the ad on
// screen.
SimulatedAdService::~SimulatedAdService() = default;

const SimulatedAdSettings& SimulatedAdService::settings() const { return core_->settings; }
const AdAccount& SimulatedAdService::account() const { return core_->settings.account; }

// The verdict goes to the trace alone: "ok", or both problems joined by "; " when both identifiers
// are malformed. Nothing is blocked by it.
void SimulatedAdService::validateIntegration() {
    std::string problems;
    auto add = [&](const std::string& p) { problems += (problems.empty() ? "" : "; ") + p; };
    if (!validAppKey(account().appKey)) add("the app key is not 9 lower-case hexadecimal digits");
    if (!validAdUnitId(account().interstitialAdUnitId)) add("the interstitial ad-unit id is not 16 lower-case letters and digits");
    core_->trace("ad.validate", "", problems.empty() ? std::string("ok") : fmt::quoted(problems));
}

std::string SimulatedAdService::platformVersion() {
    core_->trace("ad.version", "", fmt::quoted(core_->settings.platformVersion));
    return core_->settings.platformVersion;
}

void SimulatedAdService::initialize(const std::string& appKey, const std::optional<std::string>& userId,
                                    const std::vector<AdFormat>& formats) {
    SimulatedAdsCore& core = *core_;
    std::string values = fmt::quoted(appKey) + " " + formatList(formats);
    if (userId) values += " user " + fmt::quoted(*userId);
    core.initKey = appKey;
    core.initFormats = formats;
    // One initialization at a time: a second call while one runs is answered by that one, so no
    // subscriber hears of it twice.
    if (core.initializing) return core.trace("ad.initialize", "", values + " pending");
    core.initializing = true;
    core.trace("ad.initialize", "", values);
    // Scheduled even for a delay of 0, so the caller can subscribe after asking. The weak pointer
    // makes the step do nothing if the service is destroyed first.
    core.world.schedule(secondsToMicros(core.settings.initializeDelay), {}, [weak = std::weak_ptr<SimulatedAdsCore>(core_)] {
        if (auto c = weak.lock()) c->service.finishInitialize();
    });
}

void SimulatedAdService::finishInitialize() {
    SimulatedAdsCore& core = *core_;
    // Cleared before the callbacks, so a handler may call initialize again and start a new run
    // rather than be counted as pending.
    core.initializing = false;
    AdError error;
    // A malformed key is reported as 603 even when the settings ask for an initialization failure.
    if (!validAppKey(core.initKey)) error = {kInvalidAppKey, "invalid app key"};
    else if (core.settings.outcome == AdOutcome::InitFailure) error = core.settings.initError;
    if (!error.message.empty() || error.code != 0) {
        core.trace("ad.init.failed", "", fmt::quoted(error.text()));
        onInitFailed(error.text());
        return;
    }
    core.initialized = true;
    std::string config = "appKey=" + core.initKey + " adFormats=" + formatList(core.initFormats) + " network=" + core.settings.network;
    core.trace("ad.initialized", "", fmt::quoted(config));
    onInitSucceeded(config);
}

// Hands out an ad even for a malformed id, which is merely quoted in the trace. The number goes up
// before use, so the first ad is "ad1".
std::shared_ptr<InterstitialAd> SimulatedAdService::createInterstitial(const std::string& adUnitId) {
    std::string name = "ad" + std::to_string(++core_->lastAdNumber);
    core_->trace("ad.create", name, validAdUnitId(adUnitId) ? adUnitId : fmt::quoted(adUnitId));
    return std::make_shared<SimulatedInterstitial>(core_, name, adUnitId);
}

bool SimulatedAdService::advertShowing() const { return core_->onScreen != nullptr; }

std::string SimulatedAdService::advertCaption() const { return core_->settings.caption; }

bool SimulatedAdService::closeAdvert() {
    // Moving the pointer out keeps the ad alive through its callback and empties the slot first,
    // so an onClosed handler already sees a free screen.
    auto ad = std::move(core_->onScreen);
    core_->onScreen.reset();
    if (!ad) return false;
    ad->closedByUser(*core_);
    return true;
}

bool SimulatedAdService::clickAdvert() {
    if (!core_->onScreen) return false;
    auto ad = core_->onScreen;  // a handler may close it
    ad->clickedByUser(*core_);
    return true;
}

bool SimulatedAdService::scriptControl(const std::string& what, std::string& why) {
    if (what != "close" && what != "click") {
        why = "ad takes close or click";
        return false;
    }
    // The word was checked above, so whatever is not "close" is "click" here; false can then only
    // mean that the slot was empty.
    if (what == "close" ? closeAdvert() : clickAdvert()) return true;
    why = "no advert is showing";
    return false;
}

}  // namespace vantor
