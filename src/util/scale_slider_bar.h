#pragma once
#include "platform/component.h"
#include "platform/ui/slider.h"

namespace vantor::util {

// Every frame, scales its own object to (v, v, 0) from the slider's value v.
class ScaleSliderBar : public Component {
public:
    ScaleSliderBar();

    Ref<Slider> ScaleSlider;

    void Update() override;

private:
    float ScaleSliderNumer = 0;  // the value read on the latest tick
};

}  // namespace vantor::util
