#pragma once
#include "asset_list.h"
#include "scene_node.h"

namespace scenegen {

// The summon's show: each hero's summon call, as it plays, brings the hero's emblem up large
// over the pad (rising, turning in, a glow behind it), and it clears before the next hero's
// block two seconds on. `stage` is where the shows are drawn (over the pad), centred at
// (x, y); `calls` holds the nine players `ModernNFinalSound`.
void buildSummonShow(AssetList& assets, Node& stage, float x, float y, const Scene& scene, const Node& calls);

}  // namespace scenegen
