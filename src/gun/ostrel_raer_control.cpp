/*
 * Switches off the reader images and deck controls in one pass, and binds both arrays under names
 * built from the same card stems.
 */
#include "gun/ostrel_raer_control.h"

#include "platform/registry.h"

namespace vantor {

void OstrelRaerControl::DriverRaerControl() {
    for (auto& image : readerImages) image->SetActive(false);
    for (auto& control : deckControls) control->SetActive(false);
}

VANTOR_COMPONENT(OstrelRaerControl) {
    using namespace catalogue;
    // Both loops take their stem from kGunReaderStems at the same index, so slot i of each array
    // belongs to the same card.
    for (std::size_t i = 0; i < kGunCardCount; ++i)
        bind.fieldAt(roleName(kGunReaderStems[i], kReaderImageRole), [i](OstrelRaerControl& c) -> auto& { return c.readerImages[i]; });
    for (std::size_t i = 0; i < kGunCardCount; ++i)
        bind.fieldAt(roleName(kGunReaderStems[i], kDeckControlRole), [i](OstrelRaerControl& c) -> auto& { return c.deckControls[i]; });
    bind.op("DriverRaerControl", &OstrelRaerControl::DriverRaerControl);
}

}  // namespace vantor
