#pragma once
#include <string>

namespace vantor {

// Asset names held by fields: a sprite or a clip, by name; an empty name means none.
struct Sprite {
    std::string name;
    bool none() const { return name.empty(); }
    friend bool operator==(const Sprite&, const Sprite&) = default;
};
struct Clip {
    std::string name;
    bool none() const { return name.empty(); }
    friend bool operator==(const Clip&, const Clip&) = default;
};

struct ControllerAsset {
    std::string name;
    bool none() const { return name.empty(); }
};

// What the scene reader asks of the asset store: does a name exist.
class AssetCatalog {
public:
    virtual ~AssetCatalog() = default;
    virtual bool hasSprite(const std::string& name) const = 0;
    virtual bool hasClip(const std::string& name) const = 0;
    virtual bool hasController(const std::string& name) const = 0;
};

}  // namespace vantor
