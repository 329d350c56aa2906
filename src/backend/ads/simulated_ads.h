#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/ads/ad_settings.h"
#include "platform/advert_service.h"

namespace vantor {

class World;
struct SimulatedAdsCore;

// The advertising service without a network: every step takes the delay its settings give on
// the world's virtual clock, ends the way its settings say, and traces itself as ad.*. A shown
// advert stays on screen as a full-screen card until the user closes it.
class SimulatedAdService : public AdService {
public:
    SimulatedAdService(World& world, SimulatedAdSettings settings);
    ~SimulatedAdService() override;
    SimulatedAdService(const SimulatedAdService&) = delete;
    SimulatedAdService& operator=(const SimulatedAdService&) = delete;

    void validateIntegration() override;
    std::string platformVersion() override;
    void initialize(const std::string& appKey, const std::optional<std::string>& userId, const std::vector<AdFormat>& formats) override;
    std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) override;
    const AdAccount& account() const override;

    // The advert card, for the front ends: whether one is on screen, its caption, and the
    // user's two controls. Each control returns false when no advert is showing.
    bool advertShowing() const;
    std::string advertCaption() const;
    bool closeAdvert();
    bool clickAdvert();

    // The headless script's `ad close` and `ad click`.
    bool scriptControl(const std::string& what, std::string& why);

    const SimulatedAdSettings& settings() const;

private:
    void finishInitialize();
    std::shared_ptr<SimulatedAdsCore> core_;
};

}  // namespace vantor
