#pragma once
#include "platform/action_list.h"
#include "platform/component.h"

namespace vantor {

// An area a finger swipes across, as on a phone: a drag that runs sideways far enough is a
// swipe, not a tap (its release clicks nothing), and runs the list of its direction. A drag that
// began on a control that acted on its press (a toy's handle) stays that control's.
class SwipeArea : public Component {
public:
    ActionList onSwipeLeft;   // the finger moved to the left
    ActionList onSwipeRight;  // ... to the right

    // How far sideways, in canvas pixels, a drag runs before it is a swipe, and how much more
    // sideways than up or down.
    static constexpr float kDistance = 90;
    static constexpr float kSlant = 1.5f;
};

}  // namespace vantor
