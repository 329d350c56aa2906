#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/gun_table.h"

// The gun's roster: cards on the belt's card model, each row the fixed steps of the gun's
// answer to that card, in catalogue order, beside the tables of the fields that the gun's
// components declare. The rows, the voices and the reader's stems are made from
// assets/catalogue/ (catalogue/gun_table.h).
namespace vantor::catalogue {

inline constexpr std::size_t kGunTitleCallCount = 7;
inline constexpr std::size_t kGunStandbyLoopCount = 2;
inline constexpr std::size_t kGunButtonCount = 5;

// Title calls in declaration order. No gun card plays From_Rider; the gun holds it all the same.
inline constexpr std::array<std::string_view, kGunTitleCallCount> kGunTitleCalls{
    "Valor_Rider", "Attack_Rider", "From_Rider", "Final_From_Rider", "Final_Attack_Rider", "Brute_Valor_Rider", "Brute_Ride",
};

inline constexpr std::array<std::string_view, kGunStandbyLoopCount> kGunStandbyLoops{
    "Ostrel_Loop_Sound",
    "Brute_Ostrel_Loop_Sound",
};

// Follow-up buttons in declaration order.
inline constexpr std::array<std::string_view, kGunButtonCount> kGunButtons{
    "Ostrel_Change_Button", "Brute_Ostrel_Change_Button", "Dimension_Shoot_Button", "Active_Shoot_Button",
    "Ostrel_Complete_Change_Button",
};

inline constexpr const std::array<GunCard, kGunCardCount>& kGunRoster = gun_rows::kRoster;

inline std::string gunCardObjectName(const GunCard& card) { return roleName(card.id, kCardObjectRole); }

// A gun card's row of the card routine, its names resolved to field positions.
struct GunRow {
    std::size_t card;
    std::size_t button;
    std::size_t title;
    double titleWait;
    std::optional<std::size_t> voice;
    std::size_t loop;
};

inline constexpr std::array<GunRow, kGunCardCount> kGunChain = [] {
    std::array<GunRow, kGunCardCount> rows{};
    for (std::size_t i = 0; i < kGunCardCount; ++i) {
        const GunCard& card = kGunRoster[i];
        rows[i] = {i,
                   positionOf(kGunButtons, card.button),
                   positionOf(kGunTitleCalls, card.title),
                   card.titleWait,
                   positionIfAny(kGunVoices, card.voice),
                   positionOf(kGunStandbyLoops, card.loop)};
    }
    return rows;
}();

}  // namespace vantor::catalogue
