/*
 * Turns the run's scene options into one file path and hands it to the scene loader; failures come
 * back as false with the reasons in the error list.
 */
#include "app/start_scene.h"

#include "app/paths.h"
#include "platform/scene/scene_files.h"

namespace vantor {

bool loadStartScene(World& world, SceneFiles& scenes, const Options& o, std::vector<std::string>& errors) {
    if (o.sceneFile) return scenes.loadFile(world, *o.sceneFile, &errors);
    std::filesystem::path file;
    if (o.scene) {
        // A name that fails the check leaves the path empty, so it is not joined to the folder and
        // ends in the error below.
        if (SceneFiles::validSceneName(*o.scene)) file = assetRoot() / "scenes" / (*o.scene + ".json");
    } else {
        std::string listError;
        auto names = SceneFiles::readList(assetRoot() / "scenes" / "scenes.json", &listError);
        if (!names.empty()) file = assetRoot() / "scenes" / (names.front() + ".json");
        else errors.push_back(listError.empty() ? "the build's scene list is empty" : listError);
    }
    if (!file.empty()) return scenes.loadFile(world, file, &errors);
    if (errors.empty()) errors.push_back("no scene named " + o.scene.value_or(""));
    return false;
}

}  // namespace vantor
