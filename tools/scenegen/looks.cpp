/*
 * Answers the scene builders' questions about device looks from the catalogue's tables: which
 * choices the menu offers, which drawing, colour and size a part or switcher field takes, and
 * which spoken clip a hero has. A sprite field is tried against the explicit sprite table, then
 * the pad bases, then hero ids with a known suffix. A field that matches nothing gives an empty
 * string, while a part or hero the tables cannot place throws. The last functions lay out the
 * menu's column and must agree on how many looks a page holds.
 */
#include "looks.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "catalogue/looks_table.h"
#include "finale_score.h"
#include "style.h"

namespace scenegen {

namespace cat = vantor::catalogue;

namespace {

std::string str(std::string_view v) { return std::string(v); }

// Each part's picture has one size and label whatever the look, so every look lines up.
struct Part {
    const char* name;
    int w, h;
    const char* label;
    const char* shape = "panel";
};
constexpr Part kBeltParts[] = {{"left_part", 240, 380, ""},     {"right_part", 240, 380, ""},   {"l_button", 160, 96, "L"},
                               {"r_button", 160, 96, "R"},      {"front2_plate", 580, 540, ""}, {"front_plate", 440, 440, "VANTOR"},
                               {"raer_plate", 280, 280, ""},    {"clear_plate", 240, 240, "", "glass"},
                               {"card", 340, 70, ""}};
constexpr Part kGunParts[] = {{"base", 860, 300, ""}, {"plate", 520, 220, ""}, {"top", 700, 110, "OSTREL"},
                              {"top_plate", 380, 70, ""}, {"trigger_button", 180, 180, "FIRE"}};

// N is deduced from the array, so one lookup serves both lists. An unlisted name throws, so a new
// part needs its row above before a look can use it.
template <std::size_t N>
const Part& partNamed(const Part (&parts)[N], const std::string& name) {
    for (auto& p : parts)
        if (name == p.name) return p;
    throw std::logic_error("no part " + name);
}

// A look's picture of a part: its folder's drawing (or the device's, tinted by the look's colour).
std::string partSprite(AssetList& assets, const std::string& sprite, const std::string& colour) {
    // The first path segment chooses the list and the last is the part's name; a look's folder
    // between them makes no difference to size or label. A path gun/dark/base would give the gun's
    // base at 860 by 300. Any device other than gun is looked up among the belt's parts.
    const std::string device = sprite.substr(0, sprite.find('/'));
    const std::string part = sprite.substr(sprite.rfind('/') + 1);
    const Part& p = device == "gun" ? partNamed(kGunParts, part) : partNamed(kBeltParts, part);
    return assets.sprite(sprite, colour, p.label, p.w, p.h, p.shape);
}

// Every look that is not a gun counts as a belt here, crest pad looks included, so the order of
// rows in kLooks decides whose art and colour the default parts get.
const cat::Look& firstLookOf(bool gun) {
    for (const cat::Look& look : cat::kLooks)
        if ((look.device == cat::LookDevice::Gun) == gun) return look;
    throw std::logic_error(gun ? "the looks' table has no gun" : "the looks' table has no belt");
}

// The first pad look that puts `hero` on a button, and the slot it takes there.
std::pair<const cat::PadLook*, std::size_t> padLookOf(std::size_t hero) {
    // The first row is passed over because it stands for the pad's own look. When several looks
    // share a hero, the earliest supplies its folder and colour, so reordering the table can
    // change a hero's art.
    for (const cat::PadLook& look : cat::kPadLooks)
        for (std::size_t slot = 0; slot < cat::kPadLookSlots; ++slot)
            if (look.name != cat::kPadLooks[0].name && look.heroes[slot] == hero) return {&look, slot};
    throw std::logic_error("no pad look puts hero " + str(cat::kPadHeroes[hero].id) + " on a button");
}

// The hero a field of one of the families <hero><suffix> names, if any.
std::optional<std::size_t> heroOf(const std::string& field, const std::string& suffix) {
    // What is left after the suffix must equal an id exactly: Modern2AllyC_Final with _Final
    // leaves Modern2AllyC.
    if (!field.ends_with(suffix)) return std::nullopt;
    const std::string id = field.substr(0, field.size() - suffix.size());
    for (std::size_t i = 0; i < cat::kPadHeroCount; ++i)
        if (cat::kPadHeroes[i].id == id) return i;
    return std::nullopt;
}

}  // namespace

std::vector<MenuLook> menuLooks() {
    std::vector<MenuLook> out;
    for (const cat::Look& look : cat::kLooks)
        out.push_back({str(look.name), str(look.label), look.device == cat::LookDevice::Gun,
                       look.device == cat::LookDevice::CrestPad, look.padLook});
    return out;
}

std::vector<std::string> padLookNames() {
    std::vector<std::string> out;
    for (const cat::PadLook& look : cat::kPadLooks) out.push_back(str(look.name));
    return out;
}

std::string padLookHero(std::size_t padLook, std::size_t slot) {
    // Past the check for 0, both numbers index the tables directly, so they must be in range.
    return padLook == 0 ? "" : str(cat::kPadHeroes[cat::kPadLooks[padLook].heroes[slot]].id);
}

std::string beltPartSprite(AssetList& assets, const std::string& part) {
    const cat::Look& look = firstLookOf(false);
    return partSprite(assets, str(look.art) + part, str(look.colour));
}

std::string gunPartSprite(AssetList& assets, const std::string& part) {
    const cat::Look& look = firstLookOf(true);
    return partSprite(assets, str(look.art) + part, str(look.colour));
}

std::string lookFieldSprite(AssetList& assets, const std::string& field) {
    for (const cat::LookSprite& s : cat::kLookSprites)
        if (s.field == field) return partSprite(assets, str(s.sprite), str(s.colour));
    for (std::size_t base = 0; base < cat::kPadBaseCount; ++base) {
        if (cat::kPadBaseFields[base] != field) continue;
        // Looks sharing a base also share its picture, drawn from the first of them in table
        // order. This relies on every base being used by some look after the pad's own.
        const auto look = std::find_if(cat::kPadLooks.begin() + 1, cat::kPadLooks.end(), [&](auto& l) { return l.base == base; });
        // pad/gun/ has its base beside the folder: pad/gun_base.
        std::string folder = str(look->art);
        return assets.sprite(folder.substr(0, folder.size() - 1) + "_base", str(look->colour), "", 1100, 760);
    }
    // This ending also ends in _Sprite, so the longer one is tried first. The lit picture takes
    // the common LED colour in place of the look's.
    if (auto hero = heroOf(field, "_LED_Sprite")) {
        auto [look, slot] = padLookOf(*hero);
        return assets.sprite(str(look->art) + str(cat::kPadHeroes[*hero].id) + "_led", style::kLed, "", 128, 128, "glow");
    }
    if (auto hero = heroOf(field, "_Sprite")) {
        auto [look, slot] = padLookOf(*hero);
        return assets.sprite(str(look->art) + str(cat::kPadHeroes[*hero].id), str(look->colour), "", 250, 180);
    }
    return "";
}

std::string lookFieldClip(AssetList& assets, const std::string& field) {
    if (auto hero = heroOf(field, "Sound")) {
        auto [look, slot] = padLookOf(*hero);
        const std::string id = str(cat::kPadHeroes[*hero].id);
        // A lead hero's call is the finale's on its pad, so it carries the show's music too.
        if (slot == cat::kPadLookSlots - 1) return assets.phrase(str(look->art) + id, spoken(id), finaleScore(true));
        return assets.phrase(str(look->art) + id, spoken(id));
    }
    // The _final in the path keeps this clip apart from the same hero's call above.
    if (auto hero = heroOf(field, "_Final")) {
        auto [look, slot] = padLookOf(*hero);
        const std::string id = str(cat::kPadHeroes[*hero].id);
        return assets.phrase(str(look->art) + id + "_final", spoken(id) + " summon");
    }
    return "";
}

const std::vector<std::string>& lookFolders() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const std::vector<std::string> folders = [] {
        std::vector<std::string> out;
        for (const cat::Look& look : cat::kLooks) {
            const std::string art = str(look.art);
            // Drops the device segment: gun/dark/ would leave dark/, while gun/ alone leaves
            // nothing and is skipped.
            const std::string own = art.substr(art.find('/') + 1);
            if (!own.empty() && std::find(out.begin(), out.end(), own) == out.end()) out.push_back(own);
        }
        return out;
    }();
    return folders;
}

std::vector<std::string> padLookFolders() {
    std::vector<std::string> out;
    for (std::size_t i = 1; i < cat::kPadLookCount; ++i) out.push_back(str(cat::kPadLooks[i].art));
    return out;
}

namespace {
// The column between the menu's title and its Title and Quit buttons (at 830): every control a
// full touch target (118 canvas pixels: 48 dp on a 2400x1080 phone), 6 apart.
constexpr float kMenuTop = 72, kMenuStep = 124;
// Six buttons end at 72 + 5 * 124 + 118 = 810, just clear of the buttons at 830.
constexpr std::size_t kMenuPlaces = 6;
}  // namespace

MenuPlace lookMenuPlace(std::size_t i, std::size_t count) {
    // Past six looks the sixth place goes to the paging button, leaving five a page. Of 8 looks,
    // the one at index 6 lands on page 1 in its second place, at 72 + 124 = 196.
    const std::size_t perPage = count <= kMenuPlaces ? kMenuPlaces : kMenuPlaces - 1;
    return {kMenuTop + kMenuStep * static_cast<float>(i % perPage), i / perPage};
}

std::size_t lookMenuPages(std::size_t count) {
    // Rounds up to whole pages of five: 10 looks give 14 / 5 = 2 pages and 11 give 15 / 5 = 3. The
    // page size must match lookMenuPlace's, or a look could land on a page that is not counted. No
    // looks at all still count as one page.
    return count <= kMenuPlaces ? 1 : (count + kMenuPlaces - 2) / (kMenuPlaces - 1);
}

// This is 72 + 5 * 124 = 692, the place lookMenuPlace leaves free once there is more than one
// page.
float lookMenuMoreY() { return kMenuTop + kMenuStep * static_cast<float>(kMenuPlaces - 1); }

}  // namespace scenegen
