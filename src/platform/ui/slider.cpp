/*
 * Keeps a slider's value within its limits, traces real changes, and binds its fields and setter
 * by name.
 */
#include "platform/ui/slider.h"

#include <algorithm>

#include "platform/registry.h"
#include "platform/world.h"

namespace vantor {

void Slider::SetValue(float v) {
    // std::clamp needs ordered bounds; with min 10 and max 0, 12 still becomes 10.
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (v == value_) return;
    value_ = v;
    world().emitWith("slider.value", object(), [&] { return fmt::number(v); });
}

VANTOR_BUILTIN_COMPONENT(Slider) {
    bind.field("value", &Slider::value_).field("min", &Slider::min_).field("max", &Slider::max_);
    bind.op("SetValue", &Slider::SetValue);
}

}  // namespace vantor
