#pragma once
#include <string_view>

#include "catalogue/card_model.h"

namespace vantor::catalogue {

// One row of the gun's catalogue (assets/catalogue/gun_cards.tsv).
struct GunCard {
    std::string_view id;
    CardKind kind;
    std::string_view button;  // the follow-up button shown first
    std::string_view title;   // the title call, 0.3 s after the button
    double titleWait;         // seconds between the title call and the voice (or the loop)
    std::string_view voice;   // card voice or hero call; empty for none
    std::string_view loop;    // the standby loop started last
    std::string_view name;    // as a player reads it
};

}  // namespace vantor::catalogue
