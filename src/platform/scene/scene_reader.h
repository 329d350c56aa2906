#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/ui/canvas_shape.h"

namespace vantor {

class AssetCatalog;
class World;

// The outcome of reading one scene file: either every problem found, one line each naming the
// file, the object path and the field, or the built roots, not yet part of any world.
struct SceneBuild {
    std::string name;
    CanvasWidths widths;  // the fixed 1920 unless the scene lets its canvas follow the screen
    std::vector<std::unique_ptr<Object>> roots;
    std::vector<std::string> errors;
    bool ok() const { return errors.empty(); }
};

// Reads and checks a whole scene before building anything: unknown types and fields, values of
// the wrong kind, references naming no object or several, required references left unset,
// unknown assets. Nothing is built unless everything checks. The text is let go once it is
// parsed, before any object is made, so the objects can reuse its memory.
SceneBuild readScene(World& world, std::string text, const std::string& fileLabel, const AssetCatalog* assets);

}  // namespace vantor
