#pragma once
#include <optional>
#include <vector>

namespace vantor::crestpad {

// What one step does to one light of the pad.
enum class LedOp {
    Light,    // play "Default", then set "IsTouchTrigger"
    Darken,   // play "Default" only
    Trigger,  // set "IsTouchTrigger" only
};

// Targets: a hero by its number (1 to 9), the lead-hero light, or every hero that gun mode keeps.
inline constexpr int kLeadHero = 0;
inline constexpr int kAllHeroes = -1;

struct LedAction {
    LedOp op;
    int target;
    // Gun mode leaves hero 9 out of every action unless the action says otherwise.
    bool evenInGunMode = false;
};

inline constexpr LedAction light(int target) { return {LedOp::Light, target}; }
inline constexpr LedAction darken(int target) { return {LedOp::Darken, target}; }
inline constexpr LedAction trigger(int target) { return {LedOp::Trigger, target}; }
inline constexpr LedAction inBothModes(LedAction a) {
    a.evenInGunMode = true;
    return a;
}

// One step of a light sequence: its actions in order, then the wait before the next step.
struct LedStep {
    std::vector<LedAction> actions;
    std::optional<double> waitAfter;
};
inline constexpr std::nullopt_t kEnd = std::nullopt;

using LedSequence = std::vector<LedStep>;

// The chase pass of the beeping loop: 11 waits of 0.1 s.
const LedSequence& chasePass();
// The finale's light steps up to its closing darken: 27 waits, 14.15 s.
const LedSequence& finaleLights();
// The summon's light steps up to its closing darken: 12 waits, 5.3 s.
const LedSequence& summonLights();

}  // namespace vantor::crestpad
