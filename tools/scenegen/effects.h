#pragma once
#include <string>

#include "asset_list.h"
#include "catalogue/card_model.h"
#include "scene_node.h"

namespace scenegen {

// How a read's effect moves, by its card's kind: a form change closes a ring of light on the
// reader and forms the hero's emblem there; an attack sends rays and a burst to the edge and
// shakes the stage; the finals flash to white and then to the hero's colours, a final form
// with the form change's motion, a final attack with the attack's, and the final of finals
// with both.
enum class EffectStyle { Form, Attack, FinalForm, FinalAttack, FinalOfFinals };
EffectStyle effectStyleOf(vantor::catalogue::CardKind kind);

// Where an effect plays: the reader's centre in the effect's own rectangle, and the object an
// attack shakes.
struct EffectStage {
    float centreX, centreY;
    const Node& shaken;
};

// Fills an effect object (shown for three seconds by each read) with its moving parts, in its
// hero's colours: motion for the whole three seconds, everything faded out before it ends.
void buildEffect(AssetList& assets, Node& effect, EffectStyle style, const std::string& heroGroup, const EffectStage& stage);

}  // namespace scenegen
