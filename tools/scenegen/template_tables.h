#pragma once
#include "scene_node.h"

namespace scenegen::templating {

// Blocks over the same rows (the belt's cards, in the controllers' fields, the clear lists, the
// deck) read them from one table named under the scene's "tables", their placeholders renamed
// to its columns; a long table stands there too when no other block reads it.
void shareTables(json& scene);

}  // namespace scenegen::templating
