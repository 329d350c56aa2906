#pragma once
#include <map>
#include <string>

#include "scene_node.h"

namespace scenegen {

// The sprites and clips a generated scene names, each with what the asset generator needs to
// make a default: a placeholder picture or a phrase to speak.
class AssetList {
public:
    // A placeholder picture: a rounded panel of a colour with a label, drawn at a size.
    const std::string& sprite(const std::string& name, const std::string& fill, const std::string& label = "",
                              int width = 256, int height = 256, const std::string& shape = "panel");
    // A panel drawn at the size it is shown, so its rounded corners keep their radius.
    const std::string& sheet(int width, int height);
    const std::string& phrase(const std::string& name, const std::string& words);
    const std::string& tone(const std::string& name, double hertz, double seconds, int pulses = 1);

    json spritesJson() const;
    json soundsJson() const;

private:
    std::map<std::string, json> sprites_, sounds_;
};

// "Modern3AllyK_Sound" -> "Modern 3 Ally K": how a card's name is read out.
std::string spoken(const std::string& id);

}  // namespace scenegen
