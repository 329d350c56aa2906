#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "asset_list.h"

namespace scenegen {

// What the scenes take from the looks' table (assets/catalogue/looks.tsv, pad_looks.tsv).

// A device choice of the menu, in menu order.
struct MenuLook {
    std::string name;   // ChangeDriver's argument
    std::string label;
    bool gun, crestPad;
    std::size_t padLook;  // 0: the pad's own
};
std::vector<MenuLook> menuLooks();

// The pad looks' names ("Belt", "Gun", …), the pad's own first: the pad's name labels are
// <name>Label on each button and <name>PadLabels for the set a choice shows.
std::vector<std::string> padLookNames();
// The hero a pad look puts on a pad button (slots Modern1 … Modern8, then the lead hero's), or
// "" for the pad's own look.
constexpr std::size_t kPadLookLeadSlot = 8;
std::string padLookHero(std::size_t padLook, std::size_t slot);

// The picture of a belt or gun part ("front_plate", "trigger_button") in the device's first look.
std::string beltPartSprite(AssetList& assets, const std::string& part);
std::string gunPartSprite(AssetList& assets, const std::string& part);

// The sprite or clip the generated scene gives one of the switcher's look fields
// (NeoVantorFrontPlate, OstrelCrestPadBase, Ostrel_LED_Sprite, Modern2AllyC_Final, …), or ""
// for a field that is none.
std::string lookFieldSprite(AssetList& assets, const std::string& field);
std::string lookFieldClip(AssetList& assets, const std::string& field);

// The looks' own folders of drawings inside their device's ("neo/", "dark/", …): a drawing
// without one serves every look of the device.
const std::vector<std::string>& lookFolders();
// The pad looks' folders ("pad/gun/", …), whose heroes share the folder's crest drawing.
std::vector<std::string> padLookFolders();

// The menu's column of look buttons: the top of the i-th of `count`, which page it is on, and
// how many a page holds. Up to six fit above Title and Quit; more page through a "More looks"
// button in the sixth place.
struct MenuPlace {
    float y;
    std::size_t page;
};
MenuPlace lookMenuPlace(std::size_t i, std::size_t count);
std::size_t lookMenuPages(std::size_t count);
float lookMenuMoreY();

}  // namespace scenegen
