// The window's pointer, at canvas points: taps through hit testing, drags that scroll a
// scroll view or move a slider, and the letterbox that maps window pixels to the canvas.
#include <gtest/gtest.h>

#include "backend/render/letterbox.h"
#include "backend/sdl/pointer_bridge.h"
#include "platform/ui/slider.h"
#include "support/fixture.h"

namespace vantor::test {
namespace {

// A 400x300 list view at (100, 100) holding 900 pixels of content; its first row is a button.
const char* kList = R"({
  "name": "List",
  "objects": [
    { "name": "Tapped", "active": false },
    { "name": "Volume", "rect": [600, 100, 400, 50], "components": [ { "type": "Slider", "min": 0, "max": 2, "value": 1 } ] },
    { "name": "View", "rect": [100, 100, 400, 300],
      "components": [ { "type": "Image", "color": [0, 0, 0, 1] }, { "type": "ScrollView" } ],
      "children": [ { "name": "Content", "rect": [0, 0, 400, 900], "children": [
          { "name": "Row", "rect": [0, 0, 400, 100],
            "components": [ { "type": "Image" },
                            { "type": "Button", "onClick": [ { "target": "Tapped", "call": "SetActive", "arg": true } ] } ] } ] } ] }
  ]
})";

struct Gesture {
    const char* what;
    std::vector<std::pair<float, float>> path;  // press at the first point, move through the rest, release at the last
    // The content's local y after the gesture: 0 at the top, negative once scrolled up, and no
    // lower than 300 - 900 = -600, where the content's end meets the view's.
    float contentY;
    bool tapped;
};

TEST(PointerBridgeTest, DragsScrollWithinTheViewAndTapsClick) {
    // The view covers y 100 to 400 and the row starts at 100 to 200. Dragging from 150 to 50
    // carries the row up to 0 to 100, so the release is still on it, yet the drag has cancelled
    // the click. Dragging from 380 to -900 asks for -1280 and is held at -600.
    const std::vector<Gesture> table{
        {"a tap on the row", {{300, 150}}, 0, true},
        {"a wobble under the drag threshold is still a tap", {{300, 150}, {305, 155}, {300, 150}}, 0, true},
        {"a drag up by 100", {{300, 350}, {300, 300}, {300, 250}}, -100, false},
        {"a drag that begins and ends on the row clicks nothing", {{300, 150}, {300, 100}, {300, 50}}, -100, false},
        {"a drag far up stops at the content's end", {{300, 380}, {300, -900}}, -600, false},
        {"a drag down at the top does not move", {{300, 150}, {300, 390}}, 0, false},
        {"a horizontal drag of a vertical view does not move", {{150, 150}, {450, 150}}, 0, false},
    };
    for (const Gesture& g : table) {
        // A new world for each gesture, so neither the scroll position nor an activated Tapped
        // carries over to the next.
        TestWorld tw;
        tw.load(kList);
        PointerBridge bridge(tw.world);
        // The whole gesture goes in during the single step below. The lambda refers to this
        // iteration's bridge and gesture, so it must not run after they are gone.
        tw.world.inputStep = [&] {
            bridge.press(g.path.front().first, g.path.front().second);
            // Starts at 1 because the press used the first point. A path of one point makes no
            // move and is released where it was pressed.
            for (std::size_t i = 1; i < g.path.size(); ++i) bridge.move(g.path[i].first, g.path[i].second);
            bridge.release(g.path.back().first, g.path.back().second);
        };
        tw.step();
        EXPECT_FLOAT_EQ(tw.world.find("View/Content")->transform().localPosition().y, g.contentY) << g.what;
        EXPECT_EQ(tw.world.find("Tapped")->activeSelf(), g.tapped) << g.what;
    }
}

TEST(PointerBridgeTest, APressAndDragOnASliderSetItsValueFromWhereThePointerIs) {
    struct Case {
        const char* what;
        std::vector<std::pair<float, float>> path;
        float value;
    };
    // The slider spans x 600 to 1000 for values 0 to 2, so x 900 gives 300 / 400 * 2 = 1.5 and x
    // 610 gives 0.05. At x 1500 the pointer has left the slider but still drives it, held at 2. A
    // press at y 200 is below its 100 to 150 and leaves the initial 1.
    for (const Case& c : std::vector<Case>{{"a press three quarters along", {{900, 125}}, 1.5f},
                                           {"a drag to the left end", {{900, 125}, {700, 130}, {610, 125}}, 0.05f},
                                           {"a drag past the right end stops at the maximum", {{700, 125}, {1500, 125}}, 2.f},
                                           {"a press beside the slider leaves it", {{900, 200}}, 1.f}}) {
        TestWorld tw;
        tw.load(kList);
        PointerBridge bridge(tw.world);
        tw.world.inputStep = [&] {
            bridge.press(c.path.front().first, c.path.front().second);
            for (std::size_t i = 1; i < c.path.size(); ++i) bridge.move(c.path[i].first, c.path[i].second);
            bridge.release(c.path.back().first, c.path.back().second);
        };
        tw.step();
        EXPECT_NEAR(tw.world.find("Volume")->getComponent<Slider>()->value(), c.value, 1e-4) << c.what;
    }
}

TEST(LetterboxTest, FitsTheCanvasAndMapsBack) {
    struct Case {
        int w, h;
        float canvasWidth;
        float scale, offsetX, offsetY;
    };
    for (const Case& c : std::vector<Case>{{1920, 1080, 1920, 1, 0, 0},
                                           {960, 600, 1920, 0.5f, 0, 30},
                                           {1000, 270, 1920, 0.25f, 260, 0},
                                           {1440, 1080, 1440, 1, 0, 0},     // a 4:3 canvas on a 4:3 screen
                                           {1260, 540, 2520, 0.5f, 0, 0},    // a 21:9 one on a 21:9 screen
                                           {1000, 270, 2520, 0.25f, 185, 0}}) {  // wider than 21:9: bars again
        // The smaller of the two ratios wins, against a canvas 1080 high. For 960x600, 960 / 1920
        // = 0.5 is below 600 / 1080, so the picture is 540 high and the spare 60 is split into
        // bars of 30.
        Letterbox box = Letterbox::fit(c.w, c.h, c.canvasWidth);
        EXPECT_FLOAT_EQ(box.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(box.offsetX, c.offsetX) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(box.offsetY, c.offsetY) << c.w << "x" << c.h;
        float ox, oy, cx, cy;
        // In the 1440 wide canvas x 1500 lies past the right edge, so this round trip also needs
        // both mappings to leave points outside the canvas unclamped.
        box.canvasToOutput().apply(1500, 200, ox, oy);
        box.toCanvas(ox, oy, cx, cy);
        EXPECT_NEAR(cx, 1500, 1e-3);
        EXPECT_NEAR(cy, 200, 1e-3);
        // With a bar the corner maps to a negative coordinate, such as (0 - 30) / 0.5 = -60;
        // without one it maps to (0, 0), which must count as inside.
        box.toCanvas(0, 0, cx, cy);
        EXPECT_EQ(box.insideCanvas(cx, cy), c.offsetX == 0 && c.offsetY == 0) << "the output's corner is on a bar";
    }
}

}  // namespace
}  // namespace vantor::test
