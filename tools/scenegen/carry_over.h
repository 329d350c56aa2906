#pragma once
#include "scene_node.h"

namespace scenegen {

// The main scene's wiring that keeps one card's or one device's state from carrying over into
// the next: EJECT takes the card out, a face that leaves the screen falls silent, and what a
// device or card left on screen goes with it. Runs once the main scene's layout is complete.
void wireCarryOver(Scene& scene, Node& logic);

}  // namespace scenegen
