#pragma once
#include "platform/math.h"
#include "platform/ui/layout_sizes.h"

namespace vantor {

class CanvasShape;
class Object;

// Where an object lies on the canvas: a map from its own rectangle's coordinates (origin top
// left) to canvas pixels, the rectangle's size, and how much wider and taller than written its
// anchors made it (which its children's anchors follow). An object without a rectangle spans its
// parent's; position moves it, rotation and scale turn and scale it about its centre. An object
// that shrinks to fit lays out what it holds in its written size, drawn smaller (never larger, and
// keeping its shape) where its anchors made its rectangle smaller, centred in it.
struct Placement {
    Affine toCanvas;
    float width = kCanvasWidth;
    float height = kCanvasHeight;
    float grownWidth = 0;
    float grownHeight = 0;
};

// The canvas itself, as wide as its shape says: what the scene's roots lie in.
Placement canvasPlacement(const CanvasShape& canvas);

Placement placementOf(const Object& object);

// True when the canvas point lies inside the object's placed rectangle.
bool contains(const Placement& p, float x, float y);

}  // namespace vantor
