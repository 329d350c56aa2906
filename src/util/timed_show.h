#pragma once
#include "platform/component.h"

namespace vantor::util {

// Shows its own object a fixed time after an operation is called. Every call schedules its own
// delayed call; none cancels another, and the call fires although the object is hidden while it
// waits (the component usually sits on the object it shows).
class ShowLater : public Component {
public:
    // Schedules "ShowDummy" after the delay.
    void showAfter(float seconds);
    // Reached only by the delayed call, by its name.
    void ShowDummy();
};

class CreateObj : public ShowLater {
public:
    float myFloat = 0;  // the delay of Cre_obj_S, read when it is called
    void Cre_obj_S() { showAfter(myFloat); }
};

class CreateObj_01S : public ShowLater {};
class CreateObj_025S : public ShowLater {};
class CreateObj_1S : public ShowLater {};

}  // namespace vantor::util
