#pragma once
#include <string_view>

#include "catalogue/card_model.h"

namespace vantor::catalogue {

// One row of the belt's catalogue (assets/catalogue/belt_cards.tsv).
struct BeltCard {
    std::string_view id;
    CardKind kind;
    std::string_view group;        // hero group, named after the hero whose call it shares
    std::string_view sound;        // the card voice or hero call that a read plays
    std::string_view effect;       // the effect object that a read switches on; empty for none
    std::string_view deckControl;  // only where the deck control breaks the `<id>_Control` pattern
    std::string_view name;         // as a player reads it: the hero, then a line for its form or attack if any
};

}  // namespace vantor::catalogue
