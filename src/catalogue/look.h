#pragma once
#include <array>
#include <cstddef>
#include <limits>
#include <string_view>

namespace vantor::catalogue {

// What a device choice brings on screen; how each one is shown is the switcher's code.
enum class LookDevice {
    Belt,      // the belt, dressed in the look
    CrestPad,  // the crest pad on its side base, beside the belt dressed in the look
    Gun,       // the gun, dressed in the look; the crest pad then wears the look's pad look
};

// Parts a look dresses: the belt's five picture lists, or the gun's five.
inline constexpr std::size_t kLookParts = 5;
inline constexpr std::size_t kNoLookField = std::numeric_limits<std::size_t>::max();

// One sprite field of the switcher that a look fills a picture list from.
struct LookSprite {
    std::string_view field;   // the switcher's field, e.g. NeoVantorFrontPlate
    std::string_view sprite;  // what the generated scenes fill it with
    std::string_view colour;  // the tint of a drawing the look shares with the device's other looks
};

// One picture list filled: the device's list (in its parts' order) and the sprite field it takes.
struct LookFill {
    std::size_t list;
    std::size_t sprite;  // index into kLookSprites
};

// One row of assets/catalogue/looks.tsv.
struct Look {
    std::string_view name;  // ChangeDriver's argument, matched exactly
    LookDevice device;
    std::string_view label;   // the menu button's
    std::string_view art;     // the folder of its drawings, e.g. belt/neo/
    std::string_view colour;  // its tint
    std::array<LookFill, kLookParts> fills;  // in the order it fills them
    std::size_t clearPlate;  // the belt's clear plate's sprite field, or kNoLookField to leave it
    std::size_t card;        // the belt's two card pictures' sprite field, or kNoLookField
    float pitch;             // below 1: the belt's and pad's sounds play lower
    float scale;             // the main scale
    std::size_t padLook;     // index into kPadLooks; 0 is the pad's own
};

// The crest pad's buttons a pad look dresses: the eight hero buttons, then the lead hero's.
inline constexpr std::size_t kPadLookSlots = 9;
inline constexpr std::size_t kPadLookSummonSlots = 8;  // the lead hero has no summon call

// A hero a pad look puts on a button; its pictures and clips are fields of the switcher named
// after it (<id>_Sprite, <id>_LED_Sprite, <id>Sound and, on a hero button, <id>_Final).
struct PadHero {
    std::string_view id;
    bool summons;
};

// One row of assets/catalogue/pad_looks.tsv; the first is the pad's own look, with only a name.
struct PadLook {
    std::string_view name;
    std::string_view art;     // the folder of its heroes' drawings and clips, e.g. pad/gun/
    std::string_view colour;  // its tint
    std::size_t base;         // index into kPadBaseFields
    std::array<std::size_t, kPadLookSlots> heroes;  // index into kPadHeroes, slot by slot
    std::array<int, 4> buttonColour, ledColour, overlayColour;  // 0..255 each
};

}  // namespace vantor::catalogue
