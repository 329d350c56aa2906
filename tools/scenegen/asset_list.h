#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "scene_node.h"

namespace scenegen {

// The sprites and clips a generated scene names, each with what the asset generator needs to
// make a default: a drawing (an SVG under ASSETS/art/) or a placeholder shape, or a phrase to speak.
class AssetList {
public:
    // Drawings are looked up under ASSETS/art/. A clip that ASSETS/sounds.json names is that
    // file's: the scenes still name it, but the generated manifest leaves it out, so the
    // hand-written entry (other words, another voice, a file) is the one the build makes.
    explicit AssetList(std::filesystem::path assets);

    // A picture of a colour with a label, drawn at a size: from its drawing when there is one
    // (art/NAME.svg, the same without the look's folder, or a drawing its folder shares), else a
    // placeholder shape (a rounded panel unless the look says otherwise).
    const std::string& sprite(const std::string& name, const std::string& fill, const std::string& label = "",
                              int width = 256, int height = 256, const std::string& shape = "panel");
    // A card face: its kind's drawing (art/cards/KIND.svg, else art/cards/other.svg) with the
    // card's readable name, tinted by the kind's colour.
    // With an emblem (a drawing under ASSETS/) and its colour, the face carries the card's hero.
    const std::string& card(const std::string& name, const std::string& id, const std::string& kind, int width, int height,
                            const std::string& emblem = "", const std::string& emblemFill = "");
    // A panel drawn at the size it is shown, so its rounded corners keep their radius.
    const std::string& sheet(int width, int height);
    const std::string& phrase(const std::string& name, const std::string& words);
    // Words with tones laid over them: notes of the asset generator's "score".
    const std::string& phrase(const std::string& name, const std::string& words, const json& score);
    // Beeps: pulses of a band-limited square with rests between, about as loud as the voices.
    const std::string& tone(const std::string& name, double hertz, double seconds, int pulses = 1);
    // A loop: pulses of a soft hum, each followed by its rest so the loop wraps in silence, well
    // under the voices that play over it. A beeping loop keeps the beep's square, as softly.
    const std::string& hum(const std::string& name, double hertz, double seconds, int pulses, bool square = false);

    // A short sound as its tone segments say (hz, seconds, wave, volume, fade each).
    const std::string& toneSegments(const std::string& name, const json& segments);

    json spritesJson() const;
    json soundsJson() const;

private:
    const std::string& add(const std::string& name, const json& entry);
    std::string artFor(const std::string& name) const;
    bool hasArt(const std::string& file) const;
    const std::string& sound(const std::string& name, json entry);

    std::filesystem::path assets_;
    std::map<std::string, json> sprites_, sounds_;
    std::set<std::string> handWrittenSounds_;
};

// "Modern3AllyK_Sound" -> "Modern 3 Ally K": how a card's name is read out.
std::string spoken(const std::string& id);

}  // namespace scenegen
