#pragma once
#include "platform/component.h"
#include "platform/routine.h"

namespace vantor::util {

// Hides its own object a fixed time after an operation is called, each call in a routine of
// its own: a later call, or showing the object meanwhile, cancels nothing.
class HideLater : public Component {
public:
    void ActivateMe();
    void hideAfter(float seconds) { RemoveAfterSeconds(seconds); }

private:
    Routine RemoveAfterSeconds(float seconds);
};

class DestroyObj : public HideLater {};
class DestroyObj_025S : public HideLater {};
class DestroyObj_1S : public HideLater {};

}  // namespace vantor::util
