#pragma once
#include "platform/component.h"
#include "platform/ui/button.h"

namespace vantor {

// Reloads the active scene when its button is clicked.
class SceneLoader : public Component {
public:
    Ref<Button> LoadSceneButton;

    void Start() override;
    void ReloadCurrentScene();
};

}  // namespace vantor
