#include "util/scale_slider_bar.h"

#include "platform/registry.h"
#include "platform/world.h"

namespace vantor::util {

// Beside Update, so the tick loop this instantiates calls it inline.
ScaleSliderBar::ScaleSliderBar() { enableTick<ScaleSliderBar>(); }

void ScaleSliderBar::Update() {
    Slider* slider = ScaleSlider.get();
    if (!slider) return;
    ScaleSliderNumer = slider->value();
    // The depth is flattened to 0 on purpose: the scenes draw these objects flat.
    transform().setLocalScale({ScaleSliderNumer, ScaleSliderNumer, 0});
}

VANTOR_COMPONENT(ScaleSliderBar) { bind.field("ScaleSlider", &ScaleSliderBar::ScaleSlider); }

}  // namespace vantor::util
