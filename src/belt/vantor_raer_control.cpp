#include "belt/vantor_raer_control.h"

#include <string>

#include "platform/registry.h"

namespace vantor {

namespace {
template <std::size_t N>
void switchOff(const std::array<ObjectRef, N>& objects) {
    for (const auto& o : objects) o->SetActive(false);
}
}  // namespace

// Every deck control is switched off, including those of Modern6AllyJ, Modern7AllyC,
// Modern7AllyC_Mask, Modern7AllyCFinal and ClassicBio12: a reset that kept one of them would
// leave that card marked as chosen in a deck whose reader shows nothing.
void VantorRaerControl::DriverRaerControl() {
    if (OpenDeck->activeInHierarchy()) return;
    switchOff(readerImages);
    switchOff(deckControls);
    switchOff(effectButtons);
    VTR_FVAF_EEF->SetActive(false);
}

VANTOR_COMPONENT(VantorRaerControl) {
    using namespace catalogue;
    bind.field("OpenDeck", &VantorRaerControl::OpenDeck);
    for (std::size_t i = 0; i < kBeltCardCount; ++i)
        bind.fieldAt(readerImageName(kBeltRoster[i]), [i](VantorRaerControl& c) -> auto& { return c.readerImages[i]; });
    for (std::size_t i = 0; i < kBeltCardCount; ++i)
        bind.fieldAt(deckControlName(kBeltRoster[i]), [i](VantorRaerControl& c) -> auto& { return c.deckControls[i]; });
    for (std::size_t i = 0; i < kEffectButtonCount; ++i)
        bind.fieldAt(std::string(kEffectButtons[i]), [i](VantorRaerControl& c) -> auto& { return c.effectButtons[i]; });
    bind.field("VTR_FVAF_EEF", &VantorRaerControl::VTR_FVAF_EEF);
    bind.op("DriverRaerControl", &VantorRaerControl::DriverRaerControl);
}

}  // namespace vantor
