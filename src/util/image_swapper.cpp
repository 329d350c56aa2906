/*
 * Start hooks SwapSprite to the button's click; the copy goes one way, and this object's own image
 * is left unchanged.
 */
#include "util/image_swapper.h"

#include "platform/registry.h"
#include "platform/ui/image.h"

namespace vantor::util {

void ImageSwapper::Start() {
    if (myButton.exists()) myButton->onClick().addListener(*this, [this] { SwapSprite(); });
}

void ImageSwapper::SwapSprite() {
    const Image* own = object().getComponent<Image>();
    // Without an own image, a sprite in it or a live button, the button's picture stays as it is.
    if (!own || own->sprite().none() || !myButton.exists()) return;
    if (Image* shown = myButton->object().getComponent<Image>()) shown->setSprite(own->sprite());
}

VANTOR_COMPONENT(ImageSwapper) { bind.field("myButton", &ImageSwapper::myButton); }

}  // namespace vantor::util
