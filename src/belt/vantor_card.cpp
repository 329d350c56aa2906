/*
 * Plays the sound and shows the effect of each read-chain row whose card is active; the binder
 * ties each array slot to the catalogue name at the same index.
 */
#include "belt/vantor_card.h"

#include <string>

#include "platform/registry.h"

namespace vantor {

void VantorCard::Driver() {
    for (const auto& row : catalogue::kBeltReadChain) {
        if (!cards[row.card]->activeInHierarchy()) continue;
        sounds[row.sound]->Play();
        // The test is for presence, not value, so a row whose effect index is 0 still switches it
        // on.
        if (row.effect) effects[*row.effect]->SetActive(true);
    }
}

VANTOR_COMPONENT(VantorCard) {
    using namespace catalogue;
    for (std::size_t i = 0; i < kBeltSoundCount; ++i)
        bind.fieldAt(std::string(kBeltCardSounds[i]), [i](VantorCard& c) -> auto& { return c.sounds[i]; });
    for (std::size_t i = 0; i < kBeltCardCount; ++i)
        bind.fieldAt(beltCardObjectName(kBeltRoster[i]), [i](VantorCard& c) -> auto& { return c.cards[i]; });
    for (std::size_t i = 0; i < kEffectCount; ++i)
        bind.fieldAt(std::string(kEffects[i]), [i](VantorCard& c) -> auto& { return c.effects[i]; });
    bind.op("Driver", &VantorCard::Driver);
}

}  // namespace vantor
