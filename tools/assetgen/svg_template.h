#pragma once
#include <optional>
#include <string>
#include <vector>

#include "placeholder_art.h"

typedef struct _TTF_Font TTF_Font;

namespace assetgen {

// How wide a line of the label type is: the face the SVG templates name for their labels, so a
// label is sized to its box before the SVG renderer sets it.
class TypeMeasure {
public:
    explicit TypeMeasure(const std::string& fontFile);
    ~TypeMeasure();
    TypeMeasure(const TypeMeasure&) = delete;
    TypeMeasure& operator=(const TypeMeasure&) = delete;
    bool ok() const { return font_ != nullptr; }
    // The width of the line set at 1 unit, in units.
    double widthPerUnit(const std::string& line) const;

private:
    TTF_Font* font_ = nullptr;
};

// Fills an SVG template's slots from a sprite entry, so one drawing serves many sprites:
//   {{fill}} {{fill:light}} {{fill:dark}} {{fill:deep}} {{fill:alpha}}   the entry's fill
//   {{text}} ... and {{outline}} ...                   the same for its text and outline colours
//   {{label X Y W H}}   the label as <text> elements, one a line, centred in the box and as large
//                       as fits (a one-line label with blanks may be set on two lines if that
//                       makes it larger); the template's enclosing group gives font and colour.
//   {{emblem X Y SIZE}} the entry's emblem drawing (its text in emblemSvg), in its emblemFill,
//                       in a SIZE square at X, Y; nothing when the entry has no emblem.
// Nothing, with the reason, when the template names a slot there is none of.
std::optional<std::string> fillTemplate(const std::string& svg, const ArtSpec& spec, const TypeMeasure& type, std::string& why);

// The label's lines and their size in a box: exposed for the tests.
struct LabelLayout {
    std::vector<std::string> lines;
    double size = 0;
};
LabelLayout fitLabel(const std::string& label, double width, double height, const TypeMeasure& type);

}  // namespace assetgen
