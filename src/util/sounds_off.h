#pragma once
#include <vector>

#include "platform/component.h"

namespace vantor::util {

// Silences a face that leaves the screen: stops every player below its roots (active or not)
// that was played since it was last stopped, so music, loops and calls end with their face and
// players that never sounded stay out of the trace.
class SoundsOff : public Component {
public:
    std::vector<ObjectRef> Roots;
    void StopAll();
};

}  // namespace vantor::util
