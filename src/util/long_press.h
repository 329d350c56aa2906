#pragma once
#include "platform/action_list.h"
#include "platform/component.h"
#include "platform/routine.h"
#include "platform/time.h"
#include "platform/ui/button.h"

namespace vantor::util {

// Runs onLongPress once the pointer has stayed down on the object for holdDuration seconds.
// The hold is polled every 0.1 s by a routine per press, all reusing one wait made at wake.
// It is measured on the frame clock, which only moves forward: setting the device's clock
// during a hold neither fires the long press early nor holds it back.
class LongPress : public Component {
public:
    float holdDuration = 0.5f;  // seconds; scenes keep it within 0.3 to 5
    ActionList onLongPress;

    unsigned pointerEvents() const override { return kPointerDown | kPointerUp; }
    void Awake() override;
    void OnPointerDown() override;
    void OnPointerUp() override;

protected:
    // LongPressOnly clears the long mark at release, and its routines stop once a press is
    // long. WithClick keeps the mark until the next press, for the click after the release.
    enum class Flavour { LongPressOnly, WithClick };
    explicit LongPress(Flavour flavour) : flavour_(flavour) {}

    bool interactable() const { return button.exists() && button->interactable(); }

    bool isPointerDown = false;
    bool isLongPressed = false;
    Micros pressTime = 0;  // frame time of the latest pointer down
    Ref<Button> button;
    Wait delay{0};

private:
    Routine Timer();
    bool timerDone() const;

    Flavour flavour_;
};

class LongPressButton : public LongPress {
public:
    LongPressButton() : LongPress(Flavour::LongPressOnly) {}
};

// Also runs its own onClick on a click whose press did not become long.
class LongPressButtonAndPutButton : public LongPress {
public:
    LongPressButtonAndPutButton() : LongPress(Flavour::WithClick) {}

    ActionList onClick;

    unsigned pointerEvents() const override { return LongPress::pointerEvents() | kPointerClick; }
    void OnPointerClick() override;
};

}  // namespace vantor::util
