#pragma once
#include "platform/component.h"

namespace vantor {

// A value between min and max; values set from code are clamped into the range.
class Slider : public Component {
public:
    float value() const { return value_; }
    void SetValue(float v);
    float min() const { return min_; }
    float max() const { return max_; }

    float value_ = 0;
    float min_ = 0;
    float max_ = 1;
};

}  // namespace vantor
