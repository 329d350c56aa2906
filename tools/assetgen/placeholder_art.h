#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "colors.h"

namespace assetgen {

// A placeholder picture described in the sprite manifest:
//   { "shape": "rect" | "round" | "circle" | "card", "size": [w, h], "fill": "#rrggbb[aa]",
//     "outline": "#rrggbb[aa]", "label": "text, \n between lines", "text": "#rrggbb[aa]",
//     "art": "art/NAME.svg", "emblem": "art/NAME.svg", "emblemFill": "#rrggbb" }
// Every key is optional: a white 256x256 rectangle without a label is the least. With "art" the
// picture is that SVG (under assets/) rendered at the size, its slots filled from the other keys;
// an "emblem" drawing, in its own colour, goes where the drawing has an {{emblem X Y SIZE}} slot.
struct ArtSpec {
    std::string shape = "rect";
    int width = 256, height = 256;
    Rgba fill{255, 255, 255, 255};
    std::optional<Rgba> outline;
    std::string label;
    Rgba text{0, 0, 0, 255};
    std::string art;
    std::string emblem;     // a drawing under assets/ set into the art's emblem slot
    Rgba emblemFill{255, 255, 255, 255};
    std::string emblemSvg;  // the emblem drawing's text, read by whoever renders the art
};

// Reads a sprite entry; nothing, with the reason, when it is not a placeholder description.
std::optional<ArtSpec> readArtSpec(const nlohmann::json& entry, std::string& why);

// Draws the picture and writes it as PNG; false with the reason when it cannot.
bool drawPlaceholder(const ArtSpec& spec, const std::filesystem::path& file, const std::string& fontFile, std::string& why);

}  // namespace assetgen
