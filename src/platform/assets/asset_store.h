#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/assets/animation_controller.h"
#include "platform/assets/asset_names.h"

namespace simdjson::dom {
class parser;
}

namespace vantor {

class Log;

// The shipped assets (manifests of sprites and sounds, animation controllers) with an optional
// user pack layered on top: a pack file adds an asset of its name or replaces the shipped one.
class AssetStore : public AssetCatalog, public AnimationLibrary {
public:
    // `root` holds sprites.json, sounds.json and anim/; `generated` holds the built art and
    // voices (sprites/NAME.png, sounds/NAME.wav); `pack` is the user's folder, if any.
    AssetStore(std::filesystem::path root, std::filesystem::path generated, std::optional<std::filesystem::path> pack, Log& log);

    // Reads the pack's folder again: files that came after the store was made join it (a page
    // receives most of its files after the title is up).
    void rescanPack();

    bool hasSprite(const std::string& name) const override { return sprites_.count(name) > 0; }
    bool hasClip(const std::string& name) const override { return clips_.count(name) > 0; }
    bool hasController(const std::string& name) const override;
    const AnimationController* find(const std::string& name) override;

    // The file that holds an asset's data, if there is one on disk.
    std::optional<std::filesystem::path> spriteFile(const std::string& name) const;
    std::optional<std::filesystem::path> clipFile(const std::string& name) const;
    // Where an asset's data may be read, best first: the pack's file, then the shipped one, so a
    // pack file that does not decode can give way to the shipped asset.
    struct Source {
        std::filesystem::path file;
        bool fromPack = false;
    };
    std::vector<Source> spriteSources(const std::string& name) const;
    std::vector<Source> clipSources(const std::string& name) const;
    // Every shipped and pack asset by name, beside the file its manifest entry names (empty when
    // the data is built, or only a pack has it).
    const std::map<std::string, std::string>& sprites() const { return sprites_; }
    const std::map<std::string, std::string>& clips() const { return clips_; }

    static bool validAssetName(const std::string& name);
    // The manifests of one kind ("sprites" or "sounds"), in reading order: ROOT/KIND.json, then
    // every ROOT/manifests/*.KIND.json by file name, so generated lists add to the hand-written one.
    static std::vector<std::filesystem::path> manifestFiles(const std::filesystem::path& root, const std::string& kind);

private:
    std::optional<std::filesystem::path> shippedSpriteFile(const std::string& name) const;
    std::optional<std::filesystem::path> shippedClipFile(const std::string& name) const;
    // Where a shipped asset's data belongs, whether or not the file is there.
    std::optional<std::filesystem::path> shippedSpritePath(const std::string& name) const;
    std::optional<std::filesystem::path> shippedClipPath(const std::string& name) const;
    void readManifest(simdjson::dom::parser& parser, const std::filesystem::path& file, std::map<std::string, std::string>& out);
    void scanPack(const std::filesystem::path& dir, std::map<std::string, std::filesystem::path>& out, bool sounds);
    std::filesystem::path root_, generated_;
    std::optional<std::filesystem::path> pack_;
    Log& log_;
    std::map<std::string, std::string> sprites_, clips_;  // name -> the file its manifest entry names, or empty
    std::map<std::string, std::filesystem::path> packSprites_, packClips_;
    std::set<std::string> packOnlySprites_, packOnlyClips_;  // names no shipped manifest has
    std::map<std::string, std::unique_ptr<AnimationController>> controllers_;
};

}  // namespace vantor
