#pragma once
// Runs of like values in lists: which values can be rows of one block, and the run a block
// was made from, kept so that an outer block can line such lists up again.
#include <vector>

#include "scene_node.h"

namespace scenegen::templating {

// Keeps the values a block was made from and marks the block with them.
void rememberOrigin(json& block, std::vector<json> values);

// A list's values, each block made from a run standing for that run again.
std::vector<const json*> unfold(const json& list);

// Whether two values could be rows of one block: the same keys (or, unless `exactKeys`, one's
// keys and some plain values more), lists alike, paths as deep, anything for other plain values.
// `looseLists` takes the value's own lists loosely, those deeper in it not.
bool alike(const json& a, const json& b, bool exactKeys, bool looseLists = false);
bool alikeExactly(const json& a, const json& b);

// The key that marks a block with its origin; it is left out when the scene is written.
inline constexpr const char* kOrigin = "@origin";

}  // namespace scenegen::templating
