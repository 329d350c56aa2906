#include "asset_list.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string>
#include <stdexcept>

#include "looks.h"
#include "style.h"

namespace scenegen {

namespace {

// The asset generator's placeholder kinds, from the looks the layout asks for.
json placeholder(const std::string& look, const std::string& fill, const std::string& label, int w, int h) {
    // The fill must be # and six hex digits: the code below reads its channels by position, and
    // some looks append two more digits to it.
    json p = {{"size", {w, h}}, {"fill", fill}};
    if (!label.empty()) {
        p["label"] = label;
        // Light type on dark fills, dark type on light ones.
        auto channel = [&](int i) { return std::stoi(fill.substr(1 + 2 * i, 2), nullptr, 16); };
        // Weighted brightness from 0 to 255. "#1c2433" has channels 28, 36 and 51, which gives
        // about 35, so it gets light type.
        double luma = 0.299 * channel(0) + 0.587 * channel(1) + 0.114 * channel(2);
        p["text"] = luma < 140 ? "#f4f4f4" : "#141414";
    }
    // Frame and ring keep the plain colour as their outline while their fill gets the extra
    // digits. A look not listed here becomes a plain rectangle.
    if (look == "panel") p["shape"] = "round";
    else if (look == "card") p["shape"] = "card";
    else if (look == "burst" || look == "glow") p["shape"] = "circle";
    else if (look == "glass") p["fill"] = fill + "40", p["shape"] = "round";
    else if (look == "frame") p["fill"] = fill + "00", p["outline"] = fill, p["shape"] = "rect";
    else if (look == "ring") p["fill"] = fill + "00", p["outline"] = fill, p["shape"] = "circle";
    else p["shape"] = "rect";
    return p;
}

// Drawings that every sprite of a kind shares, by the start and end of the sprites' names.
struct SharedArt {
    const char* prefix;
    const char* suffix;
    const char* file;
};
constexpr SharedArt kSharedArt[] = {
    {"ui/button_", "", "art/ui/button.svg"},
    {"ui/sheet_", "", "art/ui/sheet.svg"},
};

// A pad look's heroes share its folder's crest, and their lights the pad's own LED drawing.
std::string padLookArt(const std::string& name) {
    for (const std::string& folder : padLookFolders())
        if (name.starts_with(folder)) return name.ends_with("_led") ? "art/pad/led.svg" : "art/" + folder + "crest.svg";
    return "";
}

// The looks' folders: a drawing without one serves every look, tinted by the look's colour.
std::string withoutLook(const std::string& name) {
    for (const std::string& look : lookFolders())
        if (auto at = name.find("/" + look); at != std::string::npos)
            return name.substr(0, at + 1) + name.substr(at + 1 + look.size());
    return name;
}

}  // namespace

AssetList::AssetList(std::filesystem::path assets) : assets_(std::move(assets)) {
    const std::filesystem::path handWritten = assets_ / "sounds.json";
    std::ifstream in(handWritten);
    if (!in) return;
    json sounds;
    try {
        sounds = json::parse(in);
    } catch (const json::exception& e) {
        throw std::runtime_error(handWritten.string() + ": " + e.what());
    }
    if (!sounds.is_object()) throw std::runtime_error(handWritten.string() + ": the file holds one JSON object of asset names");
    for (auto& [name, _] : sounds.items()) handWrittenSounds_.insert(name);
}

bool AssetList::hasArt(const std::string& file) const {
    // With the error code, a path that cannot be examined counts as no drawing instead of
    // throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(assets_ / file, ec);
}

std::string AssetList::artFor(const std::string& name) const {
    for (const std::string& candidate : {"art/" + name + ".svg", "art/" + withoutLook(name) + ".svg"})
        if (hasArt(candidate)) return candidate;
    // A drawing named after the sprite's folder serves every sprite in it ("effects/ring/Modern1"
    // is art/effects/ring.svg in Modern1's colours).
    if (auto slash = name.rfind('/'); slash != std::string::npos && name.find('/') != slash)
        if (std::string folder = "art/" + name.substr(0, slash) + ".svg"; hasArt(folder)) return folder;
    if (std::string pad = padLookArt(name); !pad.empty() && hasArt(pad)) return pad;
    for (const SharedArt& shared : kSharedArt)
        if (name.starts_with(shared.prefix) && name.ends_with(shared.suffix) && hasArt(shared.file)) return shared.file;
    return "";
}

const std::string& AssetList::add(const std::string& name, const json& entry) {
    // emplace leaves an existing entry alone, so asking again for the same sprite is harmless, but
    // one name cannot stand for two pictures.
    auto [it, fresh] = sprites_.emplace(name, entry);
    if (!fresh && it->second != entry) throw std::logic_error("sprite " + name + " described twice, differently");
    return it->first;
}

const std::string& AssetList::sprite(const std::string& name, const std::string& fill, const std::string& label, int width,
                                     int height, const std::string& shape) {
    // Large pictures are made at half size and drawn scaled up: the window holds every picture
    // it shows in memory, and the drawings' soft shading loses little.
    if (std::max(width, height) > 300) width /= 2, height /= 2;
    // Both sides are halved together, so 600 by 200 becomes 300 by 100 and keeps its proportions.
    // The placeholder's keys stay even when a drawing is found, since the drawing is filled from
    // the same colours and label.
    json entry = placeholder(shape, fill, label, width, height);
    if (std::string art = artFor(name); !art.empty()) entry["art"] = art;
    return add(name, entry);
}

const std::string& AssetList::card(const std::string& name, const std::string& id, const std::string& kind, int width, int height,
                                   const std::string& emblem, const std::string& emblemFill) {
    std::string lower = kind;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string art = hasArt("art/cards/" + lower + ".svg") ? "art/cards/" + lower + ".svg" : "art/cards/other.svg";
    if (!hasArt(art)) return add(name, placeholder("card", style::kindColour(kind), id + "\n" + kind, width, height));
    json entry = placeholder("card", style::kindColour(kind), spoken(id), width, height);
    entry["art"] = art;
    if (!emblem.empty()) entry["emblem"] = emblem, entry["emblemFill"] = emblemFill;
    return add(name, entry);
}

// The size is part of the name, so sheets of one size share an entry and other sizes get their
// own. The name keeps the full size even where sprite halves the picture: 400 by 200 is stored as
// 200 by 100.
const std::string& AssetList::sheet(int width, int height) {
    return sprite("ui/sheet_" + std::to_string(width) + "x" + std::to_string(height), "#1c2433", "", width, height, "panel");
}

const std::string& AssetList::phrase(const std::string& name, const std::string& words) { return sound(name, {{"say", words}}); }

const std::string& AssetList::phrase(const std::string& name, const std::string& words, const json& score) {
    return sound(name, {{"say", words}, {"score", score}});
}

namespace {
// Peak levels of the generated tones: a beep stands about level with the voices (-19.5 dBFS of
// speech), a loop some 18 dB under them.
constexpr double kBeepVolume = 0.15;
constexpr double kLoopVolume = 0.03;
}  // namespace

// Rests stand only between pulses, so three of 0.2 s last 3 * 0.2 + 2 * 0.1 = 0.8 s. At least one
// pulse is needed, because readTones refuses an empty list.
const std::string& AssetList::tone(const std::string& name, double hertz, double seconds, int pulses) {
    json segments = json::array();
    for (int i = 0; i < pulses; ++i) {
        if (i) segments.push_back({{"hz", 0}, {"seconds", seconds / 2}});
        segments.push_back({{"hz", hertz}, {"seconds", seconds}, {"wave", "square"}, {"volume", kBeepVolume}});
    }
    return sound(name, {{"tone", segments}});
}

const std::string& AssetList::toneSegments(const std::string& name, const json& segments) { return sound(name, {{"tone", segments}}); }

// Here the last pulse has its rest too: two of 3 s last 2 * 4.5 = 9 s. A hum fades for a sixth of
// its pulse and readToneSegment allows fades up to 2 s, so its pulses can be at most 12 s long.
const std::string& AssetList::hum(const std::string& name, double hertz, double seconds, int pulses, bool square) {
    json segments = json::array();
    for (int i = 0; i < pulses; ++i) {
        json pulse = {{"hz", hertz}, {"seconds", seconds}, {"wave", square ? "square" : "hum"}, {"volume", kLoopVolume}};
        // A hum swells in and out; a beep keeps its edges, just without a click.
        if (!square) pulse["fade"] = seconds / 6;
        segments.push_back(pulse);
        segments.push_back({{"hz", 0}, {"seconds", seconds / 2}});
    }
    return sound(name, {{"tone", segments}});
}

const std::string& AssetList::sound(const std::string& name, json entry) {
    if (auto handWritten = handWrittenSounds_.find(name); handWritten != handWrittenSounds_.end()) return *handWritten;
    auto [it, fresh] = sounds_.emplace(name, entry);
    if (!fresh && it->second != entry) throw std::logic_error("clip " + name + " described twice, differently");
    return it->first;
}

json AssetList::spritesJson() const {
    // Starting from an object makes an empty list come out as {} and not null. Entries follow in
    // name order.
    json j = json::object();
    for (auto& [k, v] : sprites_) j[k] = v;
    return j;
}

json AssetList::soundsJson() const {
    json j = json::object();
    for (auto& [k, v] : sounds_) j[k] = v;
    return j;
}

// A blank goes before a capital that follows a small letter or digit, and before the first digit
// of a number, so "M16A4" becomes "M 16 A 4" while runs of capitals stay together.
std::string spoken(const std::string& id) {
    std::string out;
    auto space = [&] {
        // Keeps blanks from leading or doubling when an underscore and a change of case meet.
        if (!out.empty() && out.back() != ' ') out += ' ';
    };
    for (std::size_t i = 0; i < id.size(); ++i) {
        char c = id[i];
        if (c == '_') {
            space();
            continue;
        }
        // The casts matter: these functions are undefined for negative char values.
        bool upper = std::isupper(static_cast<unsigned char>(c));
        bool digit = std::isdigit(static_cast<unsigned char>(c));
        bool prevDigit = i > 0 && std::isdigit(static_cast<unsigned char>(id[i - 1]));
        bool prevLower = i > 0 && std::islower(static_cast<unsigned char>(id[i - 1]));
        if ((upper && (prevLower || prevDigit)) || (digit && !prevDigit)) space();
        out += c;
    }
    return out;
}

}  // namespace scenegen
