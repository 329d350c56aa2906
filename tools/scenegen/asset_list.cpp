#include "asset_list.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <stdexcept>

namespace scenegen {

namespace {

// The asset generator's placeholder kinds, from the looks the layout asks for.
json placeholder(const std::string& look, const std::string& fill, const std::string& label, int w, int h) {
    json p = {{"size", {w, h}}, {"fill", fill}};
    if (!label.empty()) {
        p["label"] = label;
        // Light type on dark fills, dark type on light ones.
        auto channel = [&](int i) { return std::stoi(fill.substr(1 + 2 * i, 2), nullptr, 16); };
        double luma = 0.299 * channel(0) + 0.587 * channel(1) + 0.114 * channel(2);
        p["text"] = luma < 140 ? "#f4f4f4" : "#141414";
    }
    if (look == "panel") p["shape"] = "round";
    else if (look == "card") p["shape"] = "card";
    else if (look == "burst" || look == "glow") p["shape"] = "circle";
    else if (look == "glass") p["fill"] = fill + "40", p["shape"] = "round";
    else if (look == "frame") p["fill"] = fill + "00", p["outline"] = fill, p["shape"] = "rect";
    else if (look == "ring") p["fill"] = fill + "00", p["outline"] = fill, p["shape"] = "circle";
    else p["shape"] = "rect";
    return p;
}

}  // namespace

const std::string& AssetList::sprite(const std::string& name, const std::string& fill, const std::string& label, int width,
                                     int height, const std::string& shape) {
    // Large pictures are made at half size and drawn scaled up: a placeholder loses nothing, and
    // the window holds every picture in memory.
    if (std::max(width, height) > 300) width /= 2, height /= 2;
    json entry = placeholder(shape, fill, label, width, height);
    auto [it, fresh] = sprites_.emplace(name, entry);
    if (!fresh && it->second != entry) throw std::logic_error("sprite " + name + " described twice, differently");
    return it->first;
}

const std::string& AssetList::sheet(int width, int height) {
    return sprite("ui/sheet_" + std::to_string(width) + "x" + std::to_string(height), "#1c2433", "", width, height, "panel");
}

const std::string& AssetList::phrase(const std::string& name, const std::string& words) {
    json entry = {{"say", words}};
    auto [it, fresh] = sounds_.emplace(name, entry);
    if (!fresh && it->second != entry) throw std::logic_error("clip " + name + " described twice, differently");
    return it->first;
}

const std::string& AssetList::tone(const std::string& name, double hertz, double seconds, int pulses) {
    // Pulses of the tone with rests between, as beeps are.
    json segments = json::array();
    for (int i = 0; i < pulses; ++i) {
        if (i) segments.push_back({{"hz", 0}, {"seconds", seconds / 2}});
        segments.push_back({{"hz", hertz}, {"seconds", seconds}, {"wave", "square"}, {"volume", 0.4}});
    }
    json entry = {{"tone", segments}};
    auto [it, fresh] = sounds_.emplace(name, entry);
    if (!fresh && it->second != entry) throw std::logic_error("clip " + name + " described twice, differently");
    return it->first;
}

json AssetList::spritesJson() const {
    json j = json::object();
    for (auto& [k, v] : sprites_) j[k] = v;
    return j;
}

json AssetList::soundsJson() const {
    json j = json::object();
    for (auto& [k, v] : sounds_) j[k] = v;
    return j;
}

std::string spoken(const std::string& id) {
    std::string out;
    auto space = [&] {
        if (!out.empty() && out.back() != ' ') out += ' ';
    };
    for (std::size_t i = 0; i < id.size(); ++i) {
        char c = id[i];
        if (c == '_') {
            space();
            continue;
        }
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
