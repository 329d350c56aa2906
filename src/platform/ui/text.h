#pragma once
#include <string>

#include "platform/component.h"
#include "platform/math.h"

namespace vantor {

// A text label drawn inside its object's rectangle.
class Text : public Component {
public:
    std::string text;
    float size = 36;
    Color color{0, 0, 0, 1};
    std::string align = "center";  // left, center or right
};

// Lets a drag move its first child (the content) inside its rectangle.
class ScrollView : public Component {
public:
    bool horizontal = false;
    bool vertical = true;
    void scrollBy(float dx, float dy);
};

}  // namespace vantor
