#pragma once
#include "platform/component.h"
#include "platform/ui/button.h"

namespace vantor::util {

// Copies the picture of the image on its own object onto myButton's image on every click.
class ImageSwapper : public Component {
public:
    Ref<Button> myButton;

    void Start() override;

private:
    void SwapSprite();
};

}  // namespace vantor::util
