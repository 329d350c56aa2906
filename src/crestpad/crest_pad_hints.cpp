#include "crestpad/crest_pad_hints.h"

#include "platform/registry.h"

namespace vantor {

bool CrestPadHints::waitingForLead() const { return !CrestPad->IsFinalValorRider && CrestPad->isSetComplete(); }

void CrestPadHints::blink(int hero) {
    if (hero > static_cast<int>(HeroBlinks.size()) || !HeroBlinks[hero - 1].exists()) return;
    ObjectRef b = HeroBlinks[hero - 1];
    b->SetActive(false);  // shown afresh, so a blink already running starts over
    b->SetActive(true);
}

// The next step blinks: the heroes still to touch, or, in finale mode, every hero to choose from.
void CrestPadHints::Refused() {
    const VantorCrestPad& pad = *CrestPad;
    NotYetSound->Play();
    if (waitingForLead()) return;  // the lead hero pulses already
    for (int hero = 1; hero <= VantorCrestPad::kHeroCount; ++hero) {
        if (hero == VantorCrestPad::kGunLeftOutHero && pad.isGunMode()) continue;
        if (pad.IsFinalValorRider || !pad.isModern(hero)) blink(hero);
    }
}

void CrestPadHints::SummonChecked() {
    const VantorCrestPad& pad = *CrestPad;
    if (!pad.IsFinalValorRider) return;
    for (int hero = 1; hero <= VantorCrestPad::kHeroCount; ++hero)
        if (pad.isModern(hero)) return;
    Refused();
}

void CrestPadHints::Update() {
    bool waiting = waitingForLead();
    if (LeadPulse->activeSelf() != waiting) LeadPulse->SetActive(waiting);
}

VANTOR_COMPONENT(CrestPadHints) {
    using C = CrestPadHints;
    bind.field("CrestPad", &C::CrestPad).field("NotYetSound", &C::NotYetSound).field("HeroBlinks", &C::HeroBlinks).field("LeadPulse", &C::LeadPulse);
    bind.op("Refused", &C::Refused).op("SummonChecked", &C::SummonChecked);
}

}  // namespace vantor
