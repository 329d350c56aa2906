#pragma once
#include <string>

#include "scene_node.h"

namespace scenegen {

// The scene with each run of like structures written once, as a template block over a table of
// what differs from one to the next: the card sounds, the deck's pick buttons and their action
// lists, the per-card fields of the controllers, the clear lists, the tweens. What the blocks
// make is the scene as given, value for value; writeScene checks that before it writes.
json withTemplates(const json& scene);

// The scene as a person reads it: a value that fits on a line stands on one, and so does a list
// or object of plain values only (a table's row, a reference).
std::string renderScene(const json& scene);

// The scene with templates, rendered, after checking that the scene reader expands it back to
// `scene` exactly; throws when it does not.
std::string writeScene(const json& scene, const std::string& fileLabel);

}  // namespace scenegen
