#pragma once
#include <string>

#include "platform/assets/asset_names.h"
#include "platform/component.h"

namespace vantor {

struct AnimationController;
struct AnimationState;

// Plays the states of a controller asset on its object: Play jumps to a state at once,
// SetTrigger follows the trigger's transition from the current state.
class Animator : public Component {
public:
    Animator() { enableAnimation(); }
    void Play(std::string state);
    void SetTrigger(std::string trigger);
    const std::string& currentState() const { return current_; }

    void Awake() override;
    // As animation controllers do, an object shown again starts over from the default state.
    void OnEnable() override;
    void Animate(Micros now) override;
    Micros nextAnimationChange(Micros now) const override;

    ControllerAsset controller_;

private:
    const AnimationController* resolve();
    void enter(const AnimationState& s, Micros at);
    const AnimationController* controller_data_ = nullptr;
    bool resolved_ = false;
    std::string resolvedName_;
    std::string current_;
    Micros enteredAt_ = 0;
};

}  // namespace vantor
