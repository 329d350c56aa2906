#pragma once
#include "scene_node.h"

namespace scenegen {

// Drags as on a phone: a sideways drag across the stage swipes between the device and the crest
// pad, as the swipe control does, and one across a deck's page turns the page.
void wireSwipes(Scene& scene);

}  // namespace scenegen
