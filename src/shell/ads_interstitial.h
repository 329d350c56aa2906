#pragma once
#include <memory>
#include <string>

#include "platform/advert_service.h"
#include "platform/component.h"

namespace vantor {

// Shows at most one interstitial advert in its lifetime, shortly after the scene starts: it
// initializes the advertising service, creates the ad object once that succeeds, loads one ad
// and shows it on the loaded notification or when the call 3 s after start finds it ready.
class Ads_Interstitial : public Component {
public:
    static constexpr const char* kPrefix = "[App] ";
    static constexpr double kShowDelaySeconds = 3.0;

    void Awake() override;
    void Start() override;
    void OnDisable() override;

    void LoadAndShow();
    void LoadInterstitialAds();
    void ShowInterstitialAds();

private:
    void EnableAds();
    void SdkInitializationCompletedEvent(const std::string& config);
    void SdkInitializationFailedEvent(const std::string& error);
    void InterstitialOnAdLoadedEvent(const std::string& adInfo);
    void InterstitialOnAdLoadFailedEvent(const std::string& error);
    void InterstitialOnAdDisplayedEvent(const std::string& adInfo);
    void InterstitialOnAdDisplayFailedEvent(const std::string& infoError);
    void InterstitialOnAdClickedEvent(const std::string& adInfo);
    void InterstitialOnAdClosedEvent(const std::string& adInfo);
    void InterstitialOnAdInfoChangedEvent(const std::string& adInfo);

    void info(const std::string& text);

    std::shared_ptr<InterstitialAd> interstitialAd;
    bool hasShownAd = false;
    std::string appKey;
    std::string interstitialAdUnitId;
};

}  // namespace vantor
