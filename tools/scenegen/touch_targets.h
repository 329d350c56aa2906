#pragma once
#include <string>
#include <vector>

#include "scene_node.h"

namespace scenegen {

// Every control the layout writes is a full touch target: each object with a button whose
// picture takes touches is at least `target` canvas pixels wide and tall, under the scales of its
// own and its parents' objects. The devices' controls (below `skip`) are sized for the devices'
// own scales, which the scene sets as it runs; the layout test checks them there. Throws with
// every control that is too small, by path and size.
void checkTouchTargets(const Scene& scene, float target, const std::vector<std::string>& skip);

}  // namespace scenegen
