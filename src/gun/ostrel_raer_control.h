#pragma once
#include <array>

#include "catalogue/gun_roster.h"
#include "platform/component.h"

namespace vantor {

// The gun's reader reset: clears the gun's reader window and the deck's marks, unconditionally.
// Its fields follow the reader's own spelling and order (`Ostrel_Barrier_Raer`,
// `Ostrel_Complete_Raer` before `Brute_Ostrel_Raer`).
class OstrelRaerControl : public Component {
public:
    std::array<ObjectRef, catalogue::kGunCardCount> readerImages;
    std::array<ObjectRef, catalogue::kGunCardCount> deckControls;

    void DriverRaerControl();
};

}  // namespace vantor
