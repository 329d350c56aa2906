#pragma once
#include <string>
#include <vector>

namespace vantor {

class World;

// A text as it is drawn on an output: its words, the font's pixel size (its em, as the label
// font is opened) and the box its label's rectangle takes, all in output pixels. What the page's
// tests read to hold every text to the smallest print a phone's player reads.
struct DrawnText {
    std::string text;
    float pixelSize;
    float left, top, right, bottom;
};

// Every text label the world's next picture draws on an output of that size, in drawing order.
std::vector<DrawnText> drawnTexts(const World& world, int outputWidth, int outputHeight);

}  // namespace vantor
