#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/event.h"

// The advertising service as the app shell's advert component uses it: a service that is set up
// once with the app's account and makes interstitial adverts that load, show and report back.
// The simulated service (backend/ads/) stands behind it in every build.
namespace vantor {

// Formats of the advertising service's enumeration.
enum class AdFormat { Banner = 0, Interstitial = 1, RewardedVideo = 2 };

// The app's account with the advertising service; its values are settings, never code.
struct AdAccount {
    std::string appKey;
    std::string interstitialAdUnitId;
};

// An interstitial ad object of the advertising service. Every notification carries a payload
// with a text form.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void load() = 0;
    virtual bool isReady() = 0;
    virtual void show(const std::optional<std::string>& placement) = 0;
    virtual void destroy() = 0;

    Event<std::string> onLoaded, onLoadFailed, onDisplayed, onDisplayFailed, onClicked, onClosed, onInfoChanged;
};

// The advertising mediation service.
class AdService {
public:
    virtual ~AdService() = default;
    virtual void validateIntegration() = 0;
    virtual std::string platformVersion() = 0;
    virtual void initialize(const std::string& appKey, const std::optional<std::string>& userId, const std::vector<AdFormat>& formats) = 0;
    virtual std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) = 0;
    virtual const AdAccount& account() const = 0;

    Event<std::string> onInitSucceeded, onInitFailed;
};

}  // namespace vantor
