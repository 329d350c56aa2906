/*
 * Drives one interstitial advert from service start-up to display, mostly through callbacks. Awake
 * copies the keys, Start initializes the service and subscribes to the outcome, and the success
 * callback creates the ad object, hooks its events and begins loading. The loaded event and a
 * delayed call both lead to ShowInterstitialAds, where hasShownAd, which is never reset, keeps a
 * second call from showing the ad again.
 */
#include "shell/ads_interstitial.h"

#include "platform/registry.h"
#include "platform/world.h"

namespace vantor {

void Ads_Interstitial::info(const std::string& text) { log().info(kPrefix + text); }

// Both strings stay empty without a service. Start passes appKey on and EnableAds uses the unit
// id, so they are filled here first.
void Ads_Interstitial::Awake() {
    if (AdService* ads = world().ads()) {
        appKey = ads->account().appKey;
        interstitialAdUnitId = ads->account().interstitialAdUnitId;
    }
}

void Ads_Interstitial::Start() {
    // Without a service there is nothing to initialize; the load below then says that no ad
    // object exists, which is the truth.
    if (AdService* ads = world().ads()) {
        info("Validating the advertising integration...");
        ads->validateIntegration();
        info("Advertising platform version: " + ads->platformVersion());
        info("Initializing the advertising service...");
        ads->initialize(appKey, std::nullopt, {AdFormat::RewardedVideo});
        // Owned subscriptions: the service outlives scenes, and a destroyed component must never
        // be called back.
        ads->onInitSucceeded.subscribe(*this, [this](std::string config) { SdkInitializationCompletedEvent(config); });
        ads->onInitFailed.subscribe(*this, [this](std::string error) { SdkInitializationFailedEvent(error); });
    }
    LoadAndShow();
}

// The ad object exists only after initialization has succeeded, so disabling earlier finds null
// and does nothing.
void Ads_Interstitial::OnDisable() {
    if (interstitialAd) interstitialAd->destroy();
}

void Ads_Interstitial::LoadAndShow() {
    LoadInterstitialAds();
    Invoke("ShowInterstitialAds", kShowDelaySeconds);
}

void Ads_Interstitial::LoadInterstitialAds() {
    // EnableAds alone sets this pointer, so a load requested before initialization succeeds ends
    // here with a warning; the success handler loads again.
    if (!interstitialAd) {
        log().warning("interstitialAd ยังไม่ถูกสร้าง! SDK ยังไม่ Init เสร็จหรือยังไม่พร้อมใช้งาน");
        return;
    }
    if (hasShownAd) return;
    info("Loading Interstitial Ad...");
    interstitialAd->load();
}

void Ads_Interstitial::ShowInterstitialAds() {
    // If loading takes 1 s, the loaded event shows the ad and the 3 s call stops at hasShownAd. If
    // it takes 5 s, the 3 s call stops at isReady() and the loaded event shows it.
    if (!interstitialAd || !interstitialAd->isReady() || hasShownAd) return;
    info("Showing Interstitial Ad...");
    interstitialAd->show(std::nullopt);
    hasShownAd = true;
}

void Ads_Interstitial::EnableAds() {
    AdService* ads = world().ads();
    if (!ads) return;
    interstitialAd = ads->createInterstitial(interstitialAdUnitId);
    InterstitialAd& ad = *interstitialAd;
    ad.onLoaded.subscribe(*this, [this](std::string i) { InterstitialOnAdLoadedEvent(i); });
    ad.onLoadFailed.subscribe(*this, [this](std::string e) { InterstitialOnAdLoadFailedEvent(e); });
    ad.onDisplayed.subscribe(*this, [this](std::string i) { InterstitialOnAdDisplayedEvent(i); });
    ad.onDisplayFailed.subscribe(*this, [this](std::string e) { InterstitialOnAdDisplayFailedEvent(e); });
    ad.onClicked.subscribe(*this, [this](std::string i) { InterstitialOnAdClickedEvent(i); });
    ad.onClosed.subscribe(*this, [this](std::string i) { InterstitialOnAdClosedEvent(i); });
    ad.onInfoChanged.subscribe(*this, [this](std::string i) { InterstitialOnAdInfoChangedEvent(i); });
}

void Ads_Interstitial::SdkInitializationCompletedEvent(const std::string& config) {
    info("SDK Initialized Successfully with config: " + config);
    // EnableAds must come first: it creates the object that the load needs and subscribes the
    // handlers before that load can report a result.
    EnableAds();
    LoadInterstitialAds();
}

// No ad object is created here, so a pending show call finds null and returns.
void Ads_Interstitial::SdkInitializationFailedEvent(const std::string& error) {
    info("SDK Initialization Failed with error: " + error);
}

void Ads_Interstitial::InterstitialOnAdLoadedEvent(const std::string&) {
    info("Interstitial Ad Loaded Successfully.");
    ShowInterstitialAds();
}

// Nothing retries here; another attempt needs a new call to LoadInterstitialAds.
void Ads_Interstitial::InterstitialOnAdLoadFailedEvent(const std::string& error) {
    info("Failed to Load Interstitial Ad - " + error);
}

void Ads_Interstitial::InterstitialOnAdDisplayedEvent(const std::string&) { info("Interstitial Ad Displayed."); }

void Ads_Interstitial::InterstitialOnAdDisplayFailedEvent(const std::string& infoError) {
    info("Failed to Display Interstitial Ad - " + infoError);
}

void Ads_Interstitial::InterstitialOnAdClickedEvent(const std::string&) { info("Interstitial Ad Clicked."); }

void Ads_Interstitial::InterstitialOnAdClosedEvent(const std::string&) { info("Interstitial Ad Closed."); }

void Ads_Interstitial::InterstitialOnAdInfoChangedEvent(const std::string& adInfo) {
    info("Interstitial Ad Info Changed - " + adInfo);
}

VANTOR_COMPONENT(Ads_Interstitial) {
    bind.op("LoadAndShow", &Ads_Interstitial::LoadAndShow)
        .op("LoadInterstitialAds", &Ads_Interstitial::LoadInterstitialAds)
        .op("ShowInterstitialAds", &Ads_Interstitial::ShowInterstitialAds);
}

}  // namespace vantor
