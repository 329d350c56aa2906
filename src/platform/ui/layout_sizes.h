#pragma once

namespace vantor {

// The canvas every rectangle is written for: 1920x1080, origin top left, y down.
inline constexpr float kCanvasWidth = 1920;
inline constexpr float kCanvasHeight = 1080;

}  // namespace vantor
