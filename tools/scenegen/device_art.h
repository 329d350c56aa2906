#pragma once
#include "asset_list.h"
#include "scene_node.h"

namespace scenegen {

// What makes the devices read as toys.

// The belt's strap across the stage, behind the belt's parts.
void addStrap(AssetList& assets, Node& beltBody);

// A glint that sweeps over the buckle's front as it turns; returns the object a turn switches
// off and on again.
Node& addGlint(AssetList& assets, Node& buckle, float w, float h);

// The gun's shot: a flash at the muzzle (its point in the gun's body) and the gun kicking back
// away from it and settling; returns the object FIRE switches off and on again.
Node& addShot(AssetList& assets, Node& gunBody, float muzzleX, float muzzleY);

// A short buzz of the phone each time `parent` is shown (after `delay` seconds), unless the
// player turned vibration off.
void addBuzz(Node& parent, int milliseconds, float delay = 0);

}  // namespace scenegen
