#pragma once
#include <optional>
#include <string_view>

#include "platform/math.h"

namespace vantor {

// Anchors by name and how they move a rectangle; what an anchor is lies beside Rect.
// "center", "left", "right", "top", "bottom", "top-left", "top-right", "bottom-left",
// "bottom-right", "left-right" (stretching across), "top-bottom" (stretching down) or "fill";
// none for any other name.
std::optional<Anchor> anchorNamed(std::string_view name);

// True when every share lies in [0, 1] and no min exceeds its max.
bool validAnchor(const Anchor& anchor);

// The rectangle moved and sized for its parent's growth (how much wider and taller the parent is
// than written).
Rect anchoredRect(const Rect& written, const Anchor& anchor, float grownWidth, float grownHeight);

}  // namespace vantor
