#pragma once
#include "asset_list.h"
#include "scene_node.h"

namespace scenegen {

// The main scene: device menu, the belt, the gun, the crest pad, their decks and controls.
json buildMainScene(AssetList& assets);
// The title scene: the process-wide manager, news notice, connection badge, advert, start, quit.
json buildTitleScene(AssetList& assets);

}  // namespace scenegen
