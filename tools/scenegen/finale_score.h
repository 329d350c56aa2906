#pragma once
#include "scene_node.h"

namespace scenegen {

// The finale's light show set to music, as notes for the asset generator to lay over the
// finale's words: the words and the lights start in the same frame, so a note at a step's time
// sounds with that step. A step that lights heroes rings their notes, a step that lights them
// all swells a chord; darkening is silent. The words have the first two seconds to themselves.
// In gun mode the ninth hero's light stays dark, and so does its note.
json finaleScore(bool gunMode);

}  // namespace scenegen
