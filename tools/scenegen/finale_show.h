#pragma once
#include <vector>

#include "asset_list.h"
#include "scene_node.h"

namespace scenegen {

// A crest of the pad: its hero (1 to 9) and its centre, in the lead button's coordinates.
struct CrestAt {
    int hero;
    float x, y;
};

// The finale's show over its light steps, as a child of the lead's overlay light, which its
// finale state switches on: each crest's emblem flies in when the steps first light it, the
// lead's emblem grows with every crest lit, rays burst whenever the steps light the whole set,
// and at the last of those the emblems gather into the lead's; all of it has faded when the
// steps end. The times come from the light steps themselves.
void buildFinaleShow(AssetList& assets, Node& leadOverlay, float leadX, float leadY, const std::vector<CrestAt>& crests);

}  // namespace scenegen
