/*
 * Forwards bound operations to the world's scene requests, by name or by build index.
 */
#include "shell/load_main_scene.h"

#include "platform/registry.h"
#include "platform/world.h"

namespace vantor {

void LoadMainScene::LoadSceneByName(std::string sceneName) { world().requestScene(sceneName); }

void LoadMainScene::LoadSceneByIndex(int sceneIndex) { world().requestScene(sceneIndex); }

// Goes through the by-name request, so it depends on the active scene name being one that can be
// loaded.
void LoadMainScene::ReloadCurrentScene() { world().requestScene(world().activeSceneName()); }

VANTOR_COMPONENT(LoadMainScene) {
    bind.op("LoadSceneByName", &LoadMainScene::LoadSceneByName)
        .op("LoadSceneByIndex", &LoadMainScene::LoadSceneByIndex)
        .op("ReloadCurrentScene", &LoadMainScene::ReloadCurrentScene);
}

}  // namespace vantor
