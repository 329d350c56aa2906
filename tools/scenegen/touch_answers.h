#pragma once
#include "asset_list.h"
#include "scene_node.h"

namespace scenegen {

// The main scene's wiring that makes every touch answer at once: the device controls act when
// the finger lands, EJECT, Effect! and FIRE click under their own sounds, and the crest pad says
// "not yet" to a touch it refuses and shows its next step. Runs once the layout is complete.
void wireTouchAnswers(Scene& scene, Node& logic, AssetList& assets);

}  // namespace scenegen
