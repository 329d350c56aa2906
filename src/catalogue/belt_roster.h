#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/belt_table.h"

// The belt's card catalogue: the cards in catalogue order, with the sounds and effect objects
// that the belt's components hold, each table in the order its fields are declared. The rows and
// the tables that follow from them are made from assets/catalogue/ (catalogue/belt_table.h).
namespace vantor::catalogue {

inline constexpr std::size_t kBeltTitleCallCount = 6;

// The title calls in declaration order, each with the kind it announces.
inline constexpr std::array<TitleCall, kBeltTitleCallCount> kBeltTitleCalls{{
    {"Valor_Rider", CardKind::Hero},
    {"Attack_Rider", CardKind::Attack},
    {"From_Rider", CardKind::Form},
    {"Final_From_Rider", CardKind::FFR},
    {"Final_Attack_Rider", CardKind::FAR},
    {"Final_Valor_Attack_FormRider", CardKind::FVAF},
}};

inline constexpr const std::array<BeltCard, kBeltCardCount>& kBeltRoster = belt_rows::kRoster;

inline std::string beltCardObjectName(const BeltCard& card) { return roleName(card.id, kCardObjectRole); }
inline std::string readerImageName(const BeltCard& card) { return roleName(card.id, kReaderImageRole); }
inline std::string deckControlName(const BeltCard& card) {
    return card.deckControl.empty() ? roleName(card.id, kDeckControlRole) : std::string(card.deckControl);
}

// A belt card's row of the read chains, its names resolved to field positions: the card's
// object, the sound it plays, its effect object if any, and its kind's title call.
struct BeltReadRow {
    std::size_t card;
    std::size_t sound;
    std::optional<std::size_t> effect;
    std::size_t title;
};

inline constexpr std::array<BeltReadRow, kBeltCardCount> kBeltReadChain = [] {
    std::array<BeltReadRow, kBeltCardCount> rows{};
    for (std::size_t i = 0; i < kBeltCardCount; ++i) {
        const BeltCard& card = kBeltRoster[i];
        rows[i] = {i, positionOf(kBeltCardSounds, card.sound), positionIfAny(kEffects, card.effect),
                   titlePositionOf(kBeltTitleCalls, card.kind)};
    }
    return rows;
}();

}  // namespace vantor::catalogue
