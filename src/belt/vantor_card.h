#pragma once
#include <array>

#include "catalogue/belt_roster.h"
#include "platform/audio/audio_source.h"
#include "platform/component.h"

namespace vantor {

// The belt's card component: the read chain. Each read plays what every inserted card says and
// switches on its effect object. Its per-card fields are bound under the catalogue's names
// (`Modern1_Sound`, `Modern1_Card`, `VTR_Slash_EEF`, ...), position for position.
class VantorCard : public Component {
public:
    std::array<Ref<AudioSource>, catalogue::kBeltSoundCount> sounds;
    std::array<ObjectRef, catalogue::kBeltCardCount> cards;
    std::array<ObjectRef, catalogue::kEffectCount> effects;

    // Every card whose belt card object is active in hierarchy plays its one sound and switches
    // on its effect object, if it has one; the rows are independent and run in catalogue order.
    void Driver();
};

}  // namespace vantor
