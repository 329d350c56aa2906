#pragma once
#include <string>

// Where the main scene's parts lie on the 1920x1080 canvas every rect is written for, and how
// the canvas takes other screens' shapes: 1080 tall always, 1440 (4:3) to 2520 (21:9) wide. The
// menu keeps to the left edge, the deck to the right, the controls bar stretches between them
// under the stage, and the stage between them keeps its devices centred (drawn smaller only
// where the screen is narrower than 16:9). The numbers are data: tools/scenegen/screen_layout.json,
// built into the generator and checked as it is read.
namespace scenegen {

struct ScreenLayout {
    float canvasW, canvasH, leastWidth, mostWidth;
    // 48 dp on a 2400x1080 phone, where one canvas pixel is one screen pixel.
    float touchTarget;
    // The smallest print a player reads, in canvas pixels (a font's pixel size): 12 CSS px on a
    // phone 390 CSS px tall, where the canvas's 1080 rows take those 390. The devices' own
    // controls take devicePrint, the same print at the devices' smallest size.
    float print, devicePrint, smallestDeviceScale;
    float menuW;
    std::string menuAnchor, badgeAnchor;
    float stageH;
    std::string stageAnchor, controlsAnchor, swipeAnchor, sliderAnchor;
    float deckX, deckY, deckW, deckH;
    std::string deckAnchor;
    float bar;  // the deck's header and footer
    int perPage;
    float tileW, tileH, tileGap, pageTitleH;
    int tabColumns;
    float tabW, tabH, tabGap, tabTop;
};

// The layout as the data file gives it. A file that breaks a rule (a control under the touch
// target, print under the smallest, tabs wider than the narrowest canvas, an unknown anchor)
// stops the generator with the file, the entry and the rule.
const ScreenLayout& screenLayout();

// Reads and checks a layout file's text; `file` names it in every problem.
ScreenLayout readScreenLayout(const std::string& text, const std::string& file);

}  // namespace scenegen
