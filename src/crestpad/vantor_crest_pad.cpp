/*
 * Runs the crest pad as phases driven by shared flags. Hero touches fill IsModern; once every
 * required hero is set, the beeping and the chase loop run until the lead hero is touched, which
 * clears the flags and plays the finale. From then on a hero touch selects instead of collects,
 * and a summon plays the selected hero. The timed routines overlap freely, so each notes plays_
 * when it starts and compares it after its waits; startOver retires them all by counting it up.
 */
#include "crestpad/vantor_crest_pad.h"

#include <string>

#include "platform/registry.h"

namespace vantor {

using crestpad::LedAction;
using crestpad::LedOp;
using crestpad::LedSequence;
using crestpad::LedStep;
using crestpad::darken;
using crestpad::kAllHeroes;
using crestpad::kLeadHero;

namespace {
const std::string kDefault = "Default";
const std::string kTouchTrigger = "IsTouchTrigger";
// Hero overlays answer to this trigger, the lead hero's overlay to the next one, so lightOverlay
// serves hero overlays only.
const std::string kOverlayTrigger = "IsOverlayLEDTrigger";
const std::string kLeadOverlayTrigger = "IsVantorOverlayLEDTrigger";

constexpr int kFirstHero = 1;
constexpr int kLastHero = VantorCrestPad::kHeroCount;
}  // namespace

// --- gun mode and the set

bool VantorCrestPad::isGunMode() const { return VantorDriverManager->isGunMode(); }

// With gun mode on, heroes 1 to 8 make the set; with it off, all nine do.
bool VantorCrestPad::isRequired(int hero) const { return hero != kGunLeftOutHero || !isGunMode(); }

bool VantorCrestPad::isSetComplete() const {
    for (int hero = kFirstHero; hero <= kLastHero; ++hero)
        if (!isModern(hero) && isRequired(hero)) return false;
    return true;
}

// --- light primitives

void VantorCrestPad::apply(LedOp op, const Ref<Animator>& led) {
    switch (op) {
        case LedOp::Light:
            led->Play(kDefault);
            led->SetTrigger(kTouchTrigger);
            break;
        case LedOp::Darken:
            led->Play(kDefault);
            break;
        case LedOp::Trigger:
            led->SetTrigger(kTouchTrigger);
            break;
    }
}

void VantorCrestPad::lightOverlay(const Ref<Animator>& overlay) {
    overlay->Play(kDefault);
    overlay->SetTrigger(kOverlayTrigger);
}

// The two special targets, -1 and 0, are tested first because heroLed indexes by target minus one.
// evenInGunMode counts only for a single hero: an action on kAllHeroes still skips hero 9 in gun
// mode, and the lead light ignores the mode.
void VantorCrestPad::perform(const LedAction& action) {
    if (action.target == kAllHeroes) {
        for (int hero = kFirstHero; hero <= kLastHero; ++hero)
            if (isRequired(hero)) apply(action.op, heroLed(hero));
    } else if (action.target == kLeadHero) {
        apply(action.op, VantorAnim);
    } else if (action.evenInGunMode || isRequired(action.target)) {
        apply(action.op, heroLed(action.target));
    }
}

// Unlike darken(kAllHeroes), this also reaches hero 9 in gun mode, the lead light and all the
// overlays.
void VantorCrestPad::playDefaultOnEveryLight() {
    for (auto& led : ModernAnim) led->Play(kDefault);
    VantorAnim->Play(kDefault);
    for (auto& overlay : ModernAnimOverlay) overlay->Play(kDefault);
    VantorAnimOverlay->Play(kDefault);
}

// With requiredOnly set, hero 9's flag keeps its value in gun mode.
void VantorCrestPad::clearHeroFlags(bool requiredOnly) {
    for (int hero = kFirstHero; hero <= kLastHero; ++hero)
        if (!requiredOnly || isRequired(hero)) isModern(hero) = false;
}

void VantorCrestPad::makeHeroesTouchable(bool requiredOnly) {
    for (int hero = kFirstHero; hero <= kLastHero; ++hero)
        if (!requiredOnly || isRequired(hero)) ModernSLImage.at(hero - 1)->setTouch(true);
}

// --- collecting the heroes

void VantorCrestPad::HeroActive(int hero) {
    if (hero < kFirstHero || hero > kLastHero) return;
    // Must come before the flag is set, since in finale mode it clears the earlier selection:
    // touching 3 and then 5 leaves only 5. While collecting it clears nothing, so the touches add
    // up.
    ResetSelect();
    isModern(hero) = true;
    ModernSound.at(hero - 1)->Play();
    apply(LedOp::Light, heroLed(hero));
    lightOverlay(ModernAnimOverlay.at(hero - 1));
    AllRiderSelecterChecker();
    // In finale mode a hero touch selects, so the button must stay touchable.
    if (!IsFinalValorRider) ModernSLImage.at(hero - 1)->setTouch(false);
}

void VantorCrestPad::ResetSelect() {
    if (!IsFinalValorRider) {
        BlankSound->Play();
        return;
    }
    perform(darken(kAllHeroes));
    clearHeroFlags(true);
}

// Relies on HeroActive having set the new flag already, so the touch that completes the set starts
// the beeping. LEDReset runs on beside the chase and darkens the heroes once, half a second in.
void VantorCrestPad::AllRiderSelecterChecker() {
    if (!isSetComplete()) return;
    PiPiPiSound->Play();
    LEDReset();
    // Raised before the loop starts, because the loop tests it at once and would end without a
    // single pass.
    isPlayingPiPiPi = true;
    LoopVantorPiPiPi();
    VantorImage->setTouch(true);
}

Routine VantorCrestPad::LEDReset() {
    const std::uint64_t play = plays_;
    co_await wait(0.5);
    if (startedOverSince(play)) co_return;
    perform(darken(kAllHeroes));
}

// --- resets

void VantorCrestPad::ResetLED() {
    playDefaultOnEveryLight();
    clearHeroFlags(false);
}

// The reset alone would leave the heroes touched before untouchable and the lead hero, the
// finale or the chase where they were: a pad that looks fresh but can never complete its set.
void VantorCrestPad::CrestPadOnReset() {
    ResetLED();
    startOver();
}

void VantorCrestPad::startOver() {
    // Waits are not cut short: an older routine wakes at its usual time, sees the new count and
    // ends without touching the lights.
    ++plays_;
    IsFinalValorRider = false;
    if (isPlayingPiPiPi) PiPiPiSound->Stop();
    isPlayingPiPiPi = false;
    // Hero 9 is included even in gun mode, so it can be touched if the mode is switched off later.
    makeHeroesTouchable(false);
    VantorImage->setTouch(false);
    FuntionImage->setTouch(false);
    CancleImage->setTouch(false);
}

void VantorCrestPad::CancleHenshin() {
    playDefaultOnEveryLight();
    IsFinalValorRider = false;
    clearHeroFlags(false);
    CancleHenshinSound->Play();
}

// --- beeping loop

void VantorCrestPad::StartPiPiPiLoop() {
    isPlayingPiPiPi = true;
    LoopVantorPiPiPi();
}

// The chase notices at its next step; PiPiPiSound is not stopped here.
void VantorCrestPad::StopPiPiPiLoop() { isPlayingPiPiPi = false; }

Routine VantorCrestPad::LoopVantorPiPiPi() {
    // The flag alone would not do: after a reset, a newly completed set raises it again, and the
    // old loop would run on beside the new one.
    const std::uint64_t play = plays_;
    while (isPlayingPiPiPi && !startedOverSince(play)) co_await VantorPiPiPiActive();
}

Routine VantorCrestPad::VantorPiPiPiActive() { return PlaySteps(crestpad::chasePass(), StopRule::WhenBeepingStops); }

// The sequence is held by reference across the waits, so it must outlive the routine; a temporary
// would not.
Routine VantorCrestPad::PlaySteps(const LedSequence& steps, StopRule rule) {
    const std::uint64_t play = plays_;
    bool firstStep = true;
    for (const LedStep& step : steps) {
        if (startedOverSince(play)) co_return;
        // The first step is exempt, so a pass called while the beeping is off still performs that
        // step and ends after its wait.
        if (!firstStep && rule == StopRule::WhenBeepingStops && !isPlayingPiPiPi) co_return;
        firstStep = false;
        for (const LedAction& action : step.actions) perform(action);
        if (step.waitAfter) co_await wait(*step.waitAfter);
    }
}

// --- finale

void VantorCrestPad::FinalValorRiderAcrive() {
    if (!isSetComplete()) return;
    VantorAnimOverlay->Play(kDefault);
    VantorAnimOverlay->SetTrigger(kLeadOverlayTrigger);
    // Lowered before the finale lights start, so the chase gives way at its next step. The flags
    // can be cleared only after the completeness test above, and clearing them leaves finale mode
    // with no hero selected.
    isPlayingPiPiPi = false;
    perform(darken(kAllHeroes));
    clearHeroFlags(true);
    PiPiPiSound->Stop();
    FinalValorRderVantorSound->Play();
    IsFinalValorRider = true;
    apply(LedOp::Light, VantorAnim);
    LEDFIinalValorRiderActive();
    VantorImage->setTouch(false);
}

Routine VantorCrestPad::LEDFIinalValorRiderActive() {
    const std::uint64_t play = plays_;
    co_await PlaySteps(crestpad::finaleLights(), StopRule::RunToEnd);
    if (startedOverSince(play)) co_return;
    // Collecting made each touched hero untouchable; they open again here, for selecting.
    makeHeroesTouchable(false);
    if (!isGunMode()) {
        FuntionImage->setTouch(true);
        CancleImage->setTouch(true);
    }
}

// --- summon

void VantorCrestPad::VantorFuntionSummoning() {
    // Has to start before ResetSelect: it runs up to its first wait at once, so it finds the
    // selected hero's flag before finale mode clears it.
    SummonningDelay();
    ResetSelect();
    ResetButton();
    if (isGunMode()) BlankSound->Play();
}

// Heroes go in ascending order, about two seconds each. While hero 3 plays, newly selecting 6 gets
// it summoned next, but selecting 2 does not, as the loop has passed it.
Routine VantorCrestPad::SummonningDelay() {
    const std::uint64_t play = plays_;
    // Each flag is read when its hero's turn comes, so a selection made meanwhile still counts.
    for (int hero = kFirstHero; hero <= kLastHero && !startedOverSince(play); ++hero)
        if (isModern(hero)) co_await SummonHeroBlock(hero);
}

Routine VantorCrestPad::SummonHeroBlock(int hero) {
    const std::uint64_t play = plays_;
    Ref<Animator> led = heroLed(hero);
    apply(LedOp::Light, FuntionButtonAnim);
    ModernFinalSound.at(hero - 1)->Play();
    led->Play(kDefault);
    led->SetTrigger(kTouchTrigger);
    led->Play(kDefault);
    co_await wait(0.5);
    if (startedOverSince(play)) co_return;

    FuntionButtonAnim->Play(kDefault);
    led->SetTrigger(kTouchTrigger);
    led->Play(kDefault);
    co_await wait(0.5);
    if (startedOverSince(play)) co_return;

    led->SetTrigger(kTouchTrigger);
    led->Play(kDefault);
    co_await wait(0.5);
    if (startedOverSince(play)) co_return;

    led->SetTrigger(kTouchTrigger);
    co_await wait(0.5);
    if (startedOverSince(play)) co_return;

    // Not awaited, so the next hero's block can begin while these lights still run.
    LEDSummonningActive();
}

// Counts from the summon itself and reopens the heroes even if none was selected and no light
// routine ran.
Routine VantorCrestPad::ResetButton() {
    const std::uint64_t play = plays_;
    co_await wait(7);
    if (!startedOverSince(play)) makeHeroesTouchable(true);
}

Routine VantorCrestPad::LEDSummonningActive() {
    const std::uint64_t play = plays_;
    co_await PlaySteps(crestpad::summonLights(), StopRule::RunToEnd);
    if (!startedOverSince(play)) makeHeroesTouchable(true);
}

// --- binding

namespace {
// For example "Modern", 3 and "Sound" bind "Modern3Sound" to the table's element 2. The lambda
// captures the table pointer and number by value, so it stays valid after this call returns.
template <class T>
void bindPerHero(ClassBinder<VantorCrestPad>& bind, const std::string& prefix, const std::string& suffix,
                 VantorCrestPad::PerHero<T> VantorCrestPad::*table) {
    for (int hero = kFirstHero; hero <= kLastHero; ++hero)
        bind.fieldAt(prefix + std::to_string(hero) + suffix,
                     [table, hero](VantorCrestPad& pad) -> T& { return (pad.*table)[hero - 1]; });
}
}  // namespace

VANTOR_COMPONENT(VantorCrestPad) {
    using P = VantorCrestPad;
    bind.field("VantorDriverManager", &P::VantorDriverManager).field("IsFinalValorRider", &P::IsFinalValorRider);
    bindPerHero(bind, "IsModern", "", &P::IsModern);
    bindPerHero(bind, "Modern", "Anim", &P::ModernAnim);
    bind.field("VantorAnim", &P::VantorAnim).field("FuntionButtonAnim", &P::FuntionButtonAnim);
    bindPerHero(bind, "Modern", "AnimOverlay", &P::ModernAnimOverlay);
    bind.field("VantorAnimOverlay", &P::VantorAnimOverlay);
    bindPerHero(bind, "Modern", "Sound", &P::ModernSound);
    bind.field("PiPiPiSound", &P::PiPiPiSound).field("FinalValorRderVantorSound", &P::FinalValorRderVantorSound);
    bindPerHero(bind, "Modern", "FinalSound", &P::ModernFinalSound);
    bind.field("BlankSound", &P::BlankSound)
        .field("CancleHenshinSound", &P::CancleHenshinSound)
        .field("VantorImage", &P::VantorImage)
        .field("FuntionImage", &P::FuntionImage)
        .field("CancleImage", &P::CancleImage);
    bindPerHero(bind, "Modern", "SLImage", &P::ModernSLImage);

    // Each operation captures its own hero number and calls HeroActive directly.
    for (int hero = kFirstHero; hero <= kLastHero; ++hero)
        bind.opAt("Modern" + std::to_string(hero) + "_Active", [hero](P& pad) { pad.HeroActive(hero); });
    bind.op("AllRiderSelecterChecker", &P::AllRiderSelecterChecker)
        .op("ResetSelect", &P::ResetSelect)
        .op("CrestPadOnReset", &P::CrestPadOnReset)
        .op("ResetLED", &P::ResetLED)
        .op("CancleHenshin", &P::CancleHenshin)
        .op("StartPiPiPiLoop", &P::StartPiPiPiLoop)
        .op("StopPiPiPiLoop", &P::StopPiPiPiLoop)
        .op("FinalValorRiderAcrive", &P::FinalValorRiderAcrive)
        .op("VantorFuntionSummoning", &P::VantorFuntionSummoning);
}

}  // namespace vantor
