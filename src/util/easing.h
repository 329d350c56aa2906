#pragma once
#include <optional>
#include <string_view>

namespace vantor::util {

// How a motion runs from its start (0) to its end (1) over its time u in [0, 1]. Most eases end
// at 1; "shake" and "pulse" end where they began (0), so a shake leaves its object at rest.
using Ease = float (*)(float u);

// The ease of a name: linear, inQuad, outQuad, inOutQuad, inCubic, outCubic, outBack, shake,
// pulse; nothing for an unknown name.
std::optional<Ease> easeNamed(std::string_view name);

}  // namespace vantor::util
