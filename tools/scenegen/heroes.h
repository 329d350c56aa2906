#pragma once
#include <string>

#include "asset_list.h"

namespace scenegen {

// How a hero looks wherever it shows: its colour (a hex fill, as the asset generator takes it)
// and its emblem, drawn in that colour.
struct HeroLook {
    std::string colour;
    std::string emblemShape;  // a drawing under art/emblems/
};

// The look of a hero group ("Modern3", "Vantor", "NeoModern4", "Classic12"): the nine heroes
// and the lead keep the colours and crests of their pad buttons; the new heroes take the
// shape of the hero of their number in a colour of their own, and the classic heroes go round
// the shapes in colours of theirs, so no two heroes look alike.
HeroLook heroLook(const std::string& group);
// Whether a deck group is a hero's (the gun's deck is one group of its own).
bool isHeroGroup(const std::string& group);

// The hero's emblem as a sprite.
const std::string& emblemSprite(AssetList& assets, const std::string& group);

// The colour's red, green and blue as 0 to 1.
struct Rgb {
    float r, g, b;
};
Rgb rgbOf(const std::string& hex);

}  // namespace scenegen
