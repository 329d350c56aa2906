#pragma once
#include <array>
#include <cstdint>

#include "crestpad/gun_mode_source.h"
#include "crestpad/led_sequence.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/component.h"
#include "platform/routine.h"
#include "platform/ui/image.h"

namespace vantor {

// The crest pad: nine hero buttons, the lead-hero button, the function and cancel buttons.
// It collects the hero touches, beeps and chases a light once the set is complete, and plays the
// finale and summon light sequences. Gun mode (the belt controller's IsOstrelCrestPad) leaves the
// ninth hero out; it is read afresh at every use because the variant switcher may set it at any time.
//
// Per-hero fields are tables indexed by hero number minus one (IsModern[0] is bound as
// "IsModern1"); use the accessors below to address them by hero number.
class VantorCrestPad : public Component {
public:
    static constexpr int kHeroCount = 9;
    static constexpr int kGunLeftOutHero = 9;
    template <class T>
    using PerHero = std::array<T, kHeroCount>;

    Ref<GunModeSource> VantorDriverManager;  // the belt controller
    bool IsFinalValorRider = false;
    PerHero<bool> IsModern{};
    PerHero<Ref<Animator>> ModernAnim;
    Ref<Animator> VantorAnim;
    Ref<Animator> FuntionButtonAnim;
    PerHero<Ref<Animator>> ModernAnimOverlay;
    Ref<Animator> VantorAnimOverlay;
    PerHero<Ref<AudioSource>> ModernSound;
    Ref<AudioSource> PiPiPiSound;
    Ref<AudioSource> FinalValorRderVantorSound;
    PerHero<Ref<AudioSource>> ModernFinalSound;
    Ref<AudioSource> BlankSound;
    Ref<AudioSource> CancleHenshinSound;
    Ref<Image> VantorImage;
    Ref<Image> FuntionImage;
    Ref<Image> CancleImage;
    PerHero<Ref<Image>> ModernSLImage;

    // Hero touches: Modern1_Active ... Modern9_Active all go through HeroActive.
    void Modern1_Active() { HeroActive(1); }
    void Modern2_Active() { HeroActive(2); }
    void Modern3_Active() { HeroActive(3); }
    void Modern4_Active() { HeroActive(4); }
    void Modern5_Active() { HeroActive(5); }
    void Modern6_Active() { HeroActive(6); }
    void Modern7_Active() { HeroActive(7); }
    void Modern8_Active() { HeroActive(8); }
    void Modern9_Active() { HeroActive(9); }
    void HeroActive(int hero);

    void AllRiderSelecterChecker();
    void ResetSelect();
    // Brings the pad up fresh: lights and hero flags as ResetLED clears them, and the pad played
    // from the start: collecting, every hero touchable, the lead-hero, function and cancel
    // buttons not yet, no beeping, and no light routine of an earlier play running on.
    void CrestPadOnReset();
    void ResetLED();
    void CancleHenshin();
    void StartPiPiPiLoop();
    void StopPiPiPiLoop();
    void FinalValorRiderAcrive();
    void VantorFuntionSummoning();

    // Timed routines; calling one runs it up to its first wait.
    Routine LEDReset();
    Routine VantorPiPiPiActive();
    Routine LEDFIinalValorRiderActive();
    Routine SummonningDelay();
    Routine ResetButton();
    Routine LEDSummonningActive();

    // State as the rest of the program and the tests read it.
    bool isGunMode() const;
    bool isSetComplete() const;
    bool isPlayingPiPiPiLoop() const { return isPlayingPiPiPi; }
    bool& isModern(int hero) { return IsModern.at(hero - 1); }
    bool isModern(int hero) const { return IsModern.at(hero - 1); }

private:
    Routine LoopVantorPiPiPi();
    // Runs a light sequence step by step; a chase pass also ends at any step after its first
    // wait once the beeping loop has been stopped.
    enum class StopRule { RunToEnd, WhenBeepingStops };
    Routine PlaySteps(const crestpad::LedSequence& steps, StopRule rule);
    // The four half-second steps of one hero's summon, then its light routine.
    Routine SummonHeroBlock(int hero);

    // A hero is required (part of the set and of "all heroes") unless gun mode leaves it out.
    bool isRequired(int hero) const;
    void perform(const crestpad::LedAction& action);
    void apply(crestpad::LedOp op, const Ref<Animator>& led);
    void lightOverlay(const Ref<Animator>& overlay);
    void clearHeroFlags(bool requiredOnly);
    void playDefaultOnEveryLight();
    void makeHeroesTouchable(bool requiredOnly);
    Ref<Animator>& heroLed(int hero) { return ModernAnim.at(hero - 1); }

    // Puts the pad back to the start of the collecting phase (touch flags, mode, beeping) and
    // retires the routines of the play before.
    void startOver();
    // Each fresh start counts one up; a routine notes the count it began under and ends at its
    // next step once the pad has started over since.
    bool startedOverSince(std::uint64_t play) const { return play != plays_; }

    bool isPlayingPiPiPi = false;
    std::uint64_t plays_ = 0;
};

}  // namespace vantor
