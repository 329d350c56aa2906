#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// The card model that both devices share. A card is not a record of its own: it is a set of
// scene objects and sounds, one per role, held by the components as per-card fields. The card id
// is the common stem of their names; the rosters are tables walked in catalogue order.
namespace vantor::catalogue {

// Every card has exactly one kind, stored in its roster row. It decides the title call; it is
// never worked out from the id (Modern5Jack is a form card, Modern5AllyAJack a hero card).
enum class CardKind : std::uint8_t {
    Hero,
    Form,
    Attack,
    FFR,      // final form ride
    FAR,      // final attack ride
    FVAF,     // final valor attack form
    Monster,  // gun only
    Change,   // gun only
};

// A kind as the catalogue's tables spell it.
constexpr std::string_view kindName(CardKind kind) {
    switch (kind) {
        case CardKind::Hero: return "Hero";
        case CardKind::Form: return "Form";
        case CardKind::Attack: return "Attack";
        case CardKind::FFR: return "FFR";
        case CardKind::FAR: return "FAR";
        case CardKind::FVAF: return "FVAF";
        case CardKind::Monster: return "Monster";
        case CardKind::Change: return "Change";
    }
    return "?";
}

// Per-card scene objects: `<id>_<role>`.
inline constexpr std::string_view kCardObjectRole = "Card";
inline constexpr std::string_view kReaderImageRole = "Raer";
inline constexpr std::string_view kDeckControlRole = "Control";

inline std::string roleName(std::string_view stem, std::string_view role) {
    std::string name(stem);
    name += '_';
    name += role;
    return name;
}

// A title call and the kind of card that it announces.
struct TitleCall {
    std::string_view name;
    CardKind kind;
};

// Where a name stands in a declaration-order table. The tables link their rows by name; the
// links are resolved while compiling, so a name missing from its table does not compile.
template <std::size_t N>
constexpr std::size_t positionOf(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return i;
    throw std::logic_error("name missing from its table");
}

template <std::size_t N>
constexpr std::optional<std::size_t> positionIfAny(const std::array<std::string_view, N>& names,
                                                   std::string_view name) {
    if (name.empty()) return std::nullopt;
    return positionOf(names, name);
}

template <std::size_t N>
constexpr std::size_t titlePositionOf(const std::array<TitleCall, N>& calls, CardKind kind) {
    for (std::size_t i = 0; i < N; ++i)
        if (calls[i].kind == kind) return i;
    throw std::logic_error("no title call for this kind");
}

}  // namespace vantor::catalogue
