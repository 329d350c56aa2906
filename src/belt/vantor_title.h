#pragma once
#include <array>

#include "catalogue/belt_roster.h"
#include "platform/audio/audio_source.h"
#include "platform/component.h"

namespace vantor {

// The belt's title call: announces the kind of every inserted card. Its belt card objects are
// the same scene objects as VantorCard's, bound under the same names.
class VantorTitle : public Component {
public:
    std::array<Ref<AudioSource>, catalogue::kBeltTitleCallCount> titleCalls;
    std::array<ObjectRef, catalogue::kBeltCardCount> cards;

    // Every card whose belt card object is active in hierarchy plays its kind's title call.
    void DriverCallTitle();
};

}  // namespace vantor
