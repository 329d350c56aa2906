#pragma once
#include <array>

#include "catalogue/belt_roster.h"
#include "platform/component.h"

namespace vantor {

// The belt's reader reset: while the deck is closed, clears the reader window, the deck's marks,
// the effect buttons and the FVAF effect. It leaves the belt card objects alone, so the inserted
// card stays inserted.
class VantorRaerControl : public Component {
public:
    ObjectRef OpenDeck;
    std::array<ObjectRef, catalogue::kBeltCardCount> readerImages;
    std::array<ObjectRef, catalogue::kBeltCardCount> deckControls;
    std::array<ObjectRef, catalogue::kEffectButtonCount> effectButtons;
    ObjectRef VTR_FVAF_EEF;

    void DriverRaerControl();
};

}  // namespace vantor
