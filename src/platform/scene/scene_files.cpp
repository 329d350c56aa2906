/*
 * Finds scene files by name or by build index and swaps their scenes into the world. Both look-ups
 * end in loadFile, which has readScene read and check the whole file before it unloads the old
 * scene, so a failed load leaves the old one standing. A load that succeeds also records the file
 * and its folder, and later look-ups start from those.
 */
#include "platform/scene/scene_files.h"

#include <nlohmann/json.hpp>

#include "platform/input_file.h"
#include "platform/scene/scene_reader.h"

namespace vantor {

namespace fs = std::filesystem;

SceneFiles::SceneFiles(fs::path buildDir, const AssetCatalog* assets) : buildDir_(std::move(buildDir)), assets_(assets) {}

// A scene name becomes a file name in locate, so separators of either slant and the bare names .
// and .. are refused. A dot inside a name, as in level.2, passes.
bool SceneFiles::validSceneName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == ' ' || c == '\0') return false;
    return true;
}

std::vector<std::string> SceneFiles::readList(const fs::path& file, std::string* error) {
    std::string text, why;
    if (!readInputFile(file, kSceneFileLimit, text, why)) {
        if (error) *error = file.string() + ": " + why;
        return {};
    }
    // With exceptions switched off, broken JSON comes back as a discarded value, which is no array
    // and so ends in the error below.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    std::vector<std::string> names;
    if (doc.is_array())
        for (auto& n : doc)
            if (n.is_string() && validSceneName(n.get<std::string>())) names.push_back(n.get<std::string>());
    if ((!doc.is_array() || names.size() != doc.size()) && error) *error = file.string() + ": must be a list of scene names";
    return names;
}

std::optional<fs::path> SceneFiles::locate(const std::string& name) const {
    if (!validSceneName(name)) return std::nullopt;
    // loadedDir_ is empty until a load has succeeded and is skipped until then.
    for (const fs::path& dir : {loadedDir_, buildDir_}) {
        if (dir.empty()) continue;
        fs::path p = dir / (name + ".json");
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

bool SceneFiles::loadByName(World& world, const std::string& name) {
    if (name.empty()) {
        world.log().error("cannot load a scene by name: the name is empty");
        return false;
    }
    // The scene on screen came from a file: reloading it reads that file again, whatever the
    // file is called and wherever it lies.
    if (name == world.activeSceneName() && !activeFile_.empty()) return loadFile(world, activeFile_);
    auto file = locate(name);
    if (!file) {
        world.log().error("no scene named " + name);
        return false;
    }
    return loadFile(world, *file);
}

bool SceneFiles::loadByIndex(World& world, int index) {
    fs::path list = !loadedDir_.empty() && fs::exists(loadedDir_ / "scenes.json") ? loadedDir_ / "scenes.json" : buildDir_ / "scenes.json";
    std::string error;
    auto names = readList(list, &error);
    if (index < 0 || index >= static_cast<int>(names.size())) {
        world.log().error("no scene at build index " + std::to_string(index) + (error.empty() ? "" : " (" + error + ")"));
        return false;
    }
    return loadByName(world, names[index]);
}

bool SceneFiles::loadFile(World& world, const fs::path& file, std::vector<std::string>* errors) {
    std::vector<std::string> local;
    auto& problems = errors ? *errors : local;
    std::string text, why;
    if (!readInputFile(file, kSceneFileLimit, text, why)) {
        problems.push_back(file.string() + ": " + why);
    } else {
        SceneBuild build = readScene(world, std::move(text), file.string(), assets_);
        if (build.ok()) {
            world.unloadScene();
            std::error_code ec;
            // Kept as an absolute path so that a later reload does not depend on the current
            // directory.
            activeFile_ = fs::absolute(file, ec);
            if (ec) activeFile_ = file;
            loadedDir_ = activeFile_.parent_path();
            world.setActiveSceneName(build.name);
            world.canvas().setWidths(build.widths);
            world.emit("scene.load", build.name);
            // Every root is adopted before the first is activated, so none becomes active while
            // others are still outside the world. The handles are taken first because the move
            // leaves r empty.
            std::vector<ObjectRef> roots;
            for (auto& r : build.roots) {
                roots.push_back(r->handle());
                world.adoptRoot(std::move(r));
            }
            // Earlier roots are already active when a later one's turn comes, so its object is
            // checked again.
            for (auto& r : roots)
                if (r.exists()) world.activate(*r);
            return true;
        }
        problems = std::move(build.errors);
    }
    // Problems go to the log only when no caller collects them.
    if (!errors)
        for (auto& p : problems) world.log().error(p);
    return false;
}

}  // namespace vantor
