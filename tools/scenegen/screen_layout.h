#pragma once

// Where the main scene's parts lie on the 1920x1080 canvas every rect is written for, and how
// the canvas takes other screens' shapes: 1080 tall always, 1440 (4:3) to 2520 (21:9) wide. The
// menu keeps to the left edge, the deck to the right, the controls bar stretches between them
// under the stage, and the stage between them keeps its devices centred (drawn smaller only
// where the screen is narrower than 16:9).
namespace scenegen::screen {

inline constexpr float kCanvasW = 1920, kCanvasH = 1080;
// The smallest print a player reads, in canvas pixels (a font's pixel size): 12 CSS px on a phone
// 390 CSS px tall, where the canvas's 1080 rows take those 390.
inline constexpr float kPrint = 34;
// The same print on a device's controls at the devices' smallest size (0.75 of the 0.9 fit).
inline constexpr float kDevicePrint = 51;
static_assert(kDevicePrint * 0.75f * 0.9f >= kPrint);
inline constexpr float kLeastWidth = 1440, kMostWidth = 2520;

inline constexpr float kMenuW = 300;
inline constexpr float kDeckX = 1470, kDeckY = 10, kDeckW = 440, kDeckH = 1060;
inline constexpr float kStageH = 920;

// The group index covers everything right of the menu; its tabs stand in as many columns as it
// holds on the narrowest canvas.
inline constexpr int kTabColumns = 5;
inline constexpr float kTabW = 220, kTabH = 118, kTabGap = 8, kTabTop = 24;
static_assert(kTabColumns * kTabW + (kTabColumns - 1) * kTabGap + 8 <= kLeastWidth - kMenuW, "the group index's tabs fit a 4:3 canvas");

}  // namespace scenegen::screen
