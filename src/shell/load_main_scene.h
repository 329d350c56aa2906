#pragma once
#include <string>

#include "platform/component.h"

namespace vantor {

// Scene loading bound to buttons: by name, by build index, or the active scene again.
class LoadMainScene : public Component {
public:
    void LoadSceneByName(std::string sceneName);
    void LoadSceneByIndex(int sceneIndex);
    void ReloadCurrentScene();
};

}  // namespace vantor
