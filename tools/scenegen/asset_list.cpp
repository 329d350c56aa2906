#include "asset_list.h"

#include <cctype>
#include <stdexcept>

namespace scenegen {

const std::string& AssetList::sprite(const std::string& name, const std::string& fill, const std::string& label, int width,
                                     int height, const std::string& shape) {
    json entry = {{"placeholder", {{"shape", shape}, {"fill", fill}, {"label", label}, {"size", {width, height}}}}};
    auto [it, fresh] = sprites_.emplace(name, entry);
    if (!fresh && it->second != entry) throw std::logic_error("sprite " + name + " described twice, differently");
    return it->first;
}

const std::string& AssetList::phrase(const std::string& name, const std::string& words) {
    json entry = {{"phrase", words}};
    auto [it, fresh] = sounds_.emplace(name, entry);
    if (!fresh && it->second != entry) throw std::logic_error("clip " + name + " described twice, differently");
    return it->first;
}

const std::string& AssetList::tone(const std::string& name, double hertz, double seconds, int pulses) {
    json entry = {{"tone", {{"hertz", hertz}, {"seconds", seconds}, {"pulses", pulses}}}};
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
