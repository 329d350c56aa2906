#pragma once
#include <vector>

#include "crestpad/vantor_crest_pad.h"
#include "platform/audio/audio_source.h"
#include "platform/component.h"

namespace vantor {

// Says what the crest pad waits for. A touch the pad refuses (the lead hero before the set is
// complete, SUMMON before a hero is chosen) gets a short "not yet" sound and a blink of what is
// missing; once the set is complete the lead hero's button pulses until it is touched. It only
// reads the pad, so every rule of the pad itself stays as it is.
class CrestPadHints : public Component {
public:
    CrestPadHints() { enableTick(); }

    Ref<VantorCrestPad> CrestPad;
    Ref<AudioSource> NotYetSound;
    std::vector<ObjectRef> HeroBlinks;  // one per hero, Modern1 to Modern9: shown, each blinks once
    ObjectRef LeadPulse;                // shown while the complete set waits for the lead hero

    // A touch on a pad control that does not take touches yet.
    void Refused();
    // Bound before the summon on SUMMON's press: a summon with no hero chosen is refused.
    void SummonChecked();
    void Update() override;

private:
    void blink(int hero);
    bool waitingForLead() const;
};

}  // namespace vantor
