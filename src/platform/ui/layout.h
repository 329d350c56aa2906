#pragma once
#include "platform/math.h"

namespace vantor {

class Object;

inline constexpr float kCanvasWidth = 1920;
inline constexpr float kCanvasHeight = 1080;

// Where an object lies on the canvas: a map from its own rectangle's coordinates (origin top
// left) to canvas pixels, and the rectangle's size. An object without a rectangle spans its
// parent's; position moves it, rotation and scale turn and scale it about its centre.
struct Placement {
    Affine toCanvas;
    float width = kCanvasWidth;
    float height = kCanvasHeight;
};

Placement placementOf(const Object& object);

// True when the canvas point lies inside the object's placed rectangle.
bool contains(const Placement& p, float x, float y);

}  // namespace vantor
