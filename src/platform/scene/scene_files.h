#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/world.h"

namespace vantor {

class AssetCatalog;

// Scenes on disk. A scene is found by name first beside the scene file loaded last, then in the
// build's list; a build index counts in the scenes.json beside the loaded file, else the build's.
// The scene on screen, asked for again by its name, is read again from the file it came from.
class SceneFiles : public SceneSource {
public:
    SceneFiles(std::filesystem::path buildDir, const AssetCatalog* assets);

    bool loadByName(World& world, const std::string& name) override;
    bool loadByIndex(World& world, int index) override;
    // Loads a scene file directly; on failure fills `errors` (every problem) and changes nothing.
    // Anything but a regular file, and a file over kSceneFileLimit, is refused unread.
    bool loadFile(World& world, const std::filesystem::path& file, std::vector<std::string>* errors = nullptr);

    // The names of a scenes.json list; empty (with `error` set) when it cannot be read.
    static std::vector<std::string> readList(const std::filesystem::path& file, std::string* error);
    static bool validSceneName(const std::string& name);

    // The file the scene on screen was read from (absolute), empty before the first load.
    const std::filesystem::path& activeFile() const { return activeFile_; }

private:
    std::optional<std::filesystem::path> locate(const std::string& name) const;
    std::filesystem::path buildDir_;
    std::filesystem::path loadedDir_;
    std::filesystem::path activeFile_;  // the file of the scene on screen
    const AssetCatalog* assets_;
};

}  // namespace vantor
