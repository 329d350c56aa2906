#pragma once
#include <string>

#include "scene_node.h"

namespace scenegen {

// A Tween component's fields, as the generated scenes write them.
struct TweenSpec {
    std::string property;
    json from, to;
    double delay = 0, duration = 1;
    std::string ease = "linear";
    int loops = 1;
    bool yoyo = false;
    const Node* target = nullptr;  // none: the object it sits on
};

// Adds the tween to an object. Tweens of one property apply in the order they are added, the
// last added over the others while it runs or waits: add an object's later motions first.
void tween(Node& n, const TweenSpec& t);

// A position or scale: [x, y, z].
json vec(float x, float y, float z = 0);
// A flat scale: [s, s, 1].
json flat(float s);

}  // namespace scenegen
