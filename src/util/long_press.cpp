#include "util/long_press.h"

#include "platform/registry.h"
#include "platform/world.h"

namespace vantor::util {

namespace {
constexpr float kPollSeconds = 0.1f;
}

void LongPress::Awake() {
    Button* own = object().getComponent<Button>();
    button = own ? own->handle<Button>() : Ref<Button>();
    delay = wait(kPollSeconds);
}

void LongPress::OnPointerDown() {
    isPointerDown = true;
    if (flavour_ == Flavour::WithClick) isLongPressed = false;
    pressTime = world().now();
    Timer();
}

void LongPress::OnPointerUp() {
    isPointerDown = false;
    if (flavour_ == Flavour::LongPressOnly) isLongPressed = false;
}

// A routine of an earlier press that is still polling reads the flags and pressTime of the
// newest press. With a click, it does not stop at a long press, so it can fire once more.
bool LongPress::timerDone() const {
    if (!isPointerDown) return true;
    return flavour_ == Flavour::LongPressOnly && isLongPressed;
}

Routine LongPress::Timer() {
    while (!timerDone()) {
        double held = microsToSeconds(world().now() - pressTime);
        if (held >= static_cast<double>(holdDuration)) {
            isLongPressed = true;  // long even when not interactable: the click after it is swallowed
            if (interactable()) onLongPress.run();
            co_return;
        }
        co_await delay;
    }
}

void LongPressButtonAndPutButton::OnPointerClick() {
    if (isLongPressed) return;
    if (interactable()) onClick.run();
}

namespace {
template <class C>
ClassBinder<C>& bindLongPress(ClassBinder<C>& bind) {
    bind.fieldAt("holdDuration", [](C& c) -> float& { return c.holdDuration; });
    bind.fieldAt("onLongPress", [](C& c) -> ActionList& { return c.onLongPress; });
    return bind.requires_("Button");
}
}  // namespace

VANTOR_COMPONENT(LongPressButton) { bindLongPress(bind); }

VANTOR_COMPONENT(LongPressButtonAndPutButton) {
    bindLongPress(bind).field("onClick", &LongPressButtonAndPutButton::onClick);
}

}  // namespace vantor::util
