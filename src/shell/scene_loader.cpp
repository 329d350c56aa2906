/*
 * Start hooks the button's click to the reload, which requests the active scene again by its own
 * name; the reload is also bound as an operation.
 */
#include "shell/scene_loader.h"

#include "platform/registry.h"
#include "platform/world.h"

namespace vantor {

void SceneLoader::Start() {
    LoadSceneButton->onClick().addListener(*this, [this] { ReloadCurrentScene(); });
}

void SceneLoader::ReloadCurrentScene() { world().requestScene(world().activeSceneName()); }

VANTOR_COMPONENT(SceneLoader) {
    bind.op("ReloadCurrentScene", &SceneLoader::ReloadCurrentScene).field("LoadSceneButton", &SceneLoader::LoadSceneButton);
}

}  // namespace vantor
