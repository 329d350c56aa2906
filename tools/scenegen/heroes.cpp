/*
 * Turns a hero group's name into a colour and an emblem shape, and those into a tinted, glowing
 * sprite or colour fractions. The name's prefix picks the family and the number after it picks the
 * table entry or the hue, so a name gives the same look on every run. An unknown prefix throws.
 */
#include "heroes.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace scenegen {

namespace {

constexpr const char* kShapes[] = {"star", "flame", "wave", "moon", "leaf", "bolt", "claws", "gear", "wing", "compass"};
// Modern1 to Modern9, then the lead.
constexpr const char* kPadColours[] = {"#ffc030", "#ff6a28", "#40b0f0", "#8a78e0", "#60c848",
                                       "#f0d830", "#f04858", "#a0a8b8", "#40d8c8", "#e03030"};

int numberAfter(const std::string& group, const std::string& prefix) { return std::stoi(group.substr(prefix.size())); }

// A saturated colour of a hue (degrees) at a lightness, as hex.
std::string hueColour(double hue, double lightness) {
    // The usual HSL to RGB formula with saturation fixed at 0.75; the offsets 0, 8 and 4 give red,
    // green and blue. NeoModern1 has hue 236 at lightness 0.55, which comes out as #3642e2.
    auto channel = [&](double n) {
        double k = std::fmod(n + hue / 30, 12);
        double a = 0.75 * std::min(lightness, 1 - lightness);
        double v = lightness - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
        return static_cast<int>(std::lround(v * 255));
    };
    char out[8];
    std::snprintf(out, sizeof out, "#%02x%02x%02x", channel(0), channel(8), channel(4));
    return out;
}

}  // namespace

HeroLook heroLook(const std::string& group) {
    if (group == "Vantor") return {kPadColours[9], kShapes[9]};
    if (group.starts_with("NeoModern")) {
        int n = numberAfter(group, "NeoModern");
        return {hueColour(200 + 36.0 * n, 0.55), kShapes[(n - 1) % 10]};
    }
    // The number must be 1 to 9, since the tenth entry of both tables is the lead's.
    if (group.starts_with("Modern")) {
        int n = numberAfter(group, "Modern");
        return {kPadColours[n - 1], kShapes[n - 1]};
    }
    // Hues repeat after 15 numbers (24 times 15 is 360), but 15 is odd, so the repeat falls on the
    // other lightness.
    if (group.starts_with("Classic")) {
        int n = numberAfter(group, "Classic");
        return {hueColour(24.0 * n + 10, n % 2 ? 0.5 : 0.62), kShapes[(n + 4) % 10]};
    }
    throw std::logic_error("no hero group " + group);
}

bool isHeroGroup(const std::string& group) {
    return group == "Vantor" || group.starts_with("Modern") || group.starts_with("NeoModern") || group.starts_with("Classic");
}

const std::string& emblemSprite(AssetList& assets, const std::string& group) {
    HeroLook look = heroLook(group);
    return assets.sprite("emblems/" + look.emblemShape + "/" + group, look.colour, "", 256, 256, "glow");
}

// Expects # and six hex digits: #ffc030 gives 1, 0.753 and 0.188.
Rgb rgbOf(const std::string& hex) {
    auto channel = [&](int i) { return static_cast<float>(std::stoi(hex.substr(1 + 2 * i, 2), nullptr, 16)) / 255.f; };
    return {channel(0), channel(1), channel(2)};
}

}  // namespace scenegen
