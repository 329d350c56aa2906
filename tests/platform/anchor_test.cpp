// Rectangles anchored to the edges of a canvas whose width follows the screen's shape: where each
// anchor puts a rectangle, a stage that shrinks its content to fit, how the reader takes anchors,
// canvas widths and fits, and that hit testing finds a control where it is drawn.
#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/scene/scene_reader.h"
#include "platform/ui/anchor.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "support/fixture.h"

namespace vantor {
namespace {

// A 200x100 rectangle written at (100, 50) on the 1920x1080 canvas, and where its left edge and
// width end up on canvases 1440 (4:3), 1920 (16:9) and 2520 (21:9) wide.
struct Landing {
    const char* anchor;  // nullptr: none written
    float x1440, x1920, x2520;
    float w1440, w2520;
};
constexpr Landing kLandings[] = {
    {nullptr, -140, 100, 400, 200, 200},     // kept about the centre, as every rect written before anchors
    {"center", -140, 100, 400, 200, 200},
    {"left", 100, 100, 100, 200, 200},
    {"top-left", 100, 100, 100, 200, 200},
    {"bottom-left", 100, 100, 100, 200, 200},
    {"right", -380, 100, 700, 200, 200},
    {"top-right", -380, 100, 700, 200, 200},
    {"bottom-right", -380, 100, 700, 200, 200},
    {"top", -140, 100, 400, 200, 200},
    {"left-right", 100, 100, 100, -280, 800},  // stretched across by the canvas's growth
    {"fill", 100, 100, 100, -280, 800},
};

// The anchor key goes straight after the rect, so it has to bring its own leading comma. An empty
// second argument leaves the canvas widths out of the scene.
std::string sceneWith(const std::string& anchorKey, const std::string& top = R"("canvasWidth": [1440, 2520], )") {
    return R"({"name": "S", )" + top + R"("objects": [{"name": "Box", "rect": [100, 50, 200, 100])" + anchorKey +
           R"(, "components": [{"type": "Image"}]}]})";
}

TEST(AnchorTest, EachAnchorPlacesItsRectangleOnCanvasesOfEveryWidth) {
    for (const Landing& c : kLandings) {
        test::TestWorld tw;
        tw.load(sceneWith(c.anchor ? std::string(R"(, "anchor": ")") + c.anchor + "\"" : ""));
        const Object& box = *tw.world.find("Box");
        struct Screen {
            int w, h;
            float x, width;
        };
        // The last two screens test the scaling and the limit. 800x600 has the shape of 1440x1080
        // and lands the same way; 2560x1080 would need a canvas 2560 wide and is held at the
        // scene's greatest width, 2520.
        for (Screen s : {Screen{1440, 1080, c.x1440, c.w1440}, Screen{1920, 1080, c.x1920, 200}, Screen{2520, 1080, c.x2520, c.w2520},
                         Screen{800, 600, c.x1440, c.w1440}, Screen{2560, 1080, c.x2520, c.w2520}}) {
            tw.world.canvas().setScreen(s.w, s.h);
            Placement p = placementOf(box);
            const char* name = c.anchor ? c.anchor : "(none)";
            EXPECT_FLOAT_EQ(p.toCanvas.e, s.x) << name << " on " << s.w << "x" << s.h;
            EXPECT_FLOAT_EQ(p.toCanvas.f, 50) << name << " on " << s.w << "x" << s.h << ": the height never changes";
            EXPECT_FLOAT_EQ(p.width, s.width) << name << " on " << s.w << "x" << s.h;
        }
    }
}

TEST(AnchorTest, ASceneWithoutCanvasWidthsKeepsTheFixedCanvasWhateverItsAnchors) {
    test::TestWorld tw;
    tw.load(sceneWith(R"(, "anchor": "right")", ""));
    // A wide screen would move a right-anchored rectangle by 600 if the canvas could grow. Here
    // both the width and the left edge must stay as written.
    tw.world.canvas().setScreen(2520, 1080);
    EXPECT_FLOAT_EQ(tw.world.canvas().width(), 1920);
    EXPECT_FLOAT_EQ(placementOf(*tw.world.find("Box")).toCanvas.e, 100);
}

TEST(AnchorTest, ChildrenFollowTheirParentsGrowthNotTheCanvas) {
    // A panel stretched across the canvas holds a right-anchored control and a centred one; a
    // left-anchored column holds a control without an anchor, which stays put in it.
    test::TestWorld tw;
    // On the 2520 canvas the bar grows by 600: its right-anchored child moves by all of that, 1800
    // to 2400, and its centred child by half, 910 to 1210. The column keeps its width, so the
    // button inside has no growth to follow and stays at 20.
    tw.load(R"({"name": "S", "canvasWidth": [1440, 2520], "objects": [
        {"name": "Bar", "rect": [0, 900, 1920, 180], "anchor": "left-right", "children": [
            {"name": "End", "rect": [1800, 20, 100, 100], "anchor": [1, 0, 1, 0]},
            {"name": "Mid", "rect": [910, 20, 100, 100]}]},
        {"name": "Column", "rect": [0, 0, 300, 1080], "anchor": "left", "children": [
            {"name": "Button", "rect": [20, 72, 260, 118]}]},
        {"name": "Loose", "children": [{"name": "Inside", "rect": [1800, 0, 100, 100], "anchor": "right"}]}]})");
    tw.world.canvas().setScreen(2520, 1080);
    auto x = [&](const char* path) { return placementOf(*tw.world.find(path)).toCanvas.e; };
    EXPECT_FLOAT_EQ(x("Bar/End"), 2400);
    EXPECT_FLOAT_EQ(x("Bar/Mid"), 1210);
    EXPECT_FLOAT_EQ(x("Column/Button"), 20);
    EXPECT_FLOAT_EQ(x("Loose/Inside"), 2400) << "an object without a rect spans its parent, growth and all";
    EXPECT_FLOAT_EQ(placementOf(*tw.world.find("Bar")).width, 2520);
}

TEST(AnchorTest, AStageThatShrinksToFitDrawsItsContentSmallerOnlyWhereItIsNarrowerThanWritten) {
    // The stage spans what lies between a 300 wide column on the left and a 450 wide one on the
    // right: 1170 at 16:9, 690 at 4:3, 1770 at 21:9. Its device keeps its written size inside.
    test::TestWorld tw;
    tw.load(R"({"name": "S", "canvasWidth": [1440, 2520], "objects": [
        {"name": "Stage", "rect": [300, 0, 1170, 920], "anchor": "left-right", "shrinkToFit": true, "children": [
            {"name": "Device", "rect": [35, 80, 1100, 760], "components": [{"type": "Image"}]}]}]})");
    struct Case {
        int w;
        float scale, left, top;
    };
    // At 1440 the stage is 1170 - 480 = 690 wide, so its content is drawn at about 0.59 of its
    // size. The device's left edge becomes 300 + 35k, about 320.6. Vertically the content shrinks
    // about the stage's middle at 460, which puts the top at 460 - 380k, about 235.9.
    const float k = 690.f / 1170;
    // At 2520 the stage is 1770 wide, but the scale stays at 1. The spare 600 is split evenly, so
    // the device starts at 300 + 300 + 35 = 635.
    for (Case c : {Case{1920, 1, 335, 80}, Case{2520, 1, 635, 80}, Case{1440, k, 300 + 35 * k, 460 - 380 * k}}) {
        tw.world.canvas().setScreen(c.w, 1080);
        Placement p = placementOf(*tw.world.find("Stage/Device"));
        EXPECT_NEAR(p.toCanvas.a, c.scale, 1e-5) << c.w;
        EXPECT_NEAR(p.toCanvas.e, c.left, 1e-3) << c.w;
        EXPECT_NEAR(p.toCanvas.f, c.top, 1e-3) << c.w;
        // The width stays in the device's own units; the shrinking shows only in the transform's
        // scale.
        EXPECT_FLOAT_EQ(p.width, 1100) << c.w;
        float middleX = c.left + 550 * c.scale, middleY = c.top + 380 * c.scale;
        EXPECT_EQ(tw.world.input().hitTest(middleX, middleY), tw.world.find("Stage/Device")) << c.w;
    }
    // Still on the 1440 canvas from the loop's last case. The point lies inside the stage, but
    // left of and above the shrunk device, and the stage has no image of its own to be hit.
    EXPECT_EQ(tw.world.input().hitTest(301, 100), nullptr) << "the shrunk device left the stage's corner bare";
}

TEST(AnchorTest, HitTestingFindsAnAnchoredControlWhereItIsDrawn) {
    test::TestWorld tw;
    tw.load(sceneWith(R"(, "anchor": "right")"));
    tw.world.canvas().setScreen(2520, 1080);
    const Object* box = tw.world.find("Box");
    // The box now spans 700 to 900 across and 50 to 150 down, so this point is inside it and the
    // next one is not.
    EXPECT_EQ(tw.world.input().hitTest(750, 100), box);
    EXPECT_EQ(tw.world.input().hitTest(150, 100), nullptr) << "where it stood on the 1920 canvas";
    // The scene is not loaded again, so the hit test has to follow the current canvas rather than
    // positions kept from loading.
    tw.world.canvas().setScreen(1920, 1080);
    EXPECT_EQ(tw.world.input().hitTest(150, 100), box);
}

TEST(AnchorTest, TheReaderTakesNamesAndSharesAndRefusesWhatIsNoAnchor) {
    struct Case {
        std::string key;  // what follows the rect
        std::string top;
        // Needs to be only a part of the error message, so the wording around it may change.
        std::string problem;  // empty: loads
    };
    const std::string widths = R"("canvasWidth": [1440, 2520], )";
    // An anchor is a name or four shares. The first share may not exceed the third, which is why
    // 0.6 with 0.4 is refused although both lie between 0 and 1. Two equal canvas widths are
    // accepted; a reversed pair is not.
    const std::vector<Case> cases = {
        {R"(, "anchor": "bottom-right")", widths, ""},
        {R"(, "anchor": [0, 0.25, 1, 0.75])", widths, ""},
        {"", R"("canvasWidth": [1920, 1920], )", ""},
        {R"(, "anchor": "middle")", widths, "Box: anchor: \"middle\" is no anchor"},
        {R"(, "anchor": [0.6, 0, 0.4, 0])", widths, "Box: anchor: each share from 0 to 1"},
        {R"(, "anchor": [0, 0, 1.5, 0])", widths, "Box: anchor: each share from 0 to 1"},
        {R"(, "anchor": [0, 0, 1])", widths, "Box: anchor: must be 4 numbers"},
        {R"(, "anchor": true)", widths, "Box: anchor: must be 4 numbers"},
        {"", R"("canvasWidth": [2520, 1440], )", "canvasWidth: the least width first"},
        {"", R"("canvasWidth": [100, 2520], )", "canvasWidth: the least width first, both from 540 to 4320"},
        {"", R"("canvasWidth": 1920, )", "canvasWidth: must be 2 numbers"},
        {R"(, "shrinkToFit": true)", widths, ""},
        {R"(, "shrinkToFit": 1)", widths, "Box: shrinkToFit: must be true or false"},
    };
    for (const Case& c : cases) {
        test::TestWorld tw;
        SceneBuild b = readScene(tw.world, sceneWith(c.key, c.top), "test.json", nullptr);
        if (c.problem.empty()) {
            EXPECT_TRUE(b.ok()) << c.key << c.top << ": " << (b.errors.empty() ? "" : b.errors.front());
            continue;
        }
        // Exactly one error is expected, so a bad value must not set off a second complaint. The
        // assert also keeps front() from being called on an empty list.
        ASSERT_EQ(b.errors.size(), 1u) << c.key << c.top;
        EXPECT_NE(b.errors.front().find(c.problem), std::string::npos) << b.errors.front();
    }
    // Both keys act on a rectangle, so an object without one gets an error instead of having the
    // key ignored.
    test::TestWorld tw;
    SceneBuild noRect = readScene(tw.world, R"({"name": "S", "objects": [{"name": "N", "anchor": "left"}]})", "test.json", nullptr);
    ASSERT_EQ(noRect.errors.size(), 1u);
    EXPECT_NE(noRect.errors.front().find("N: anchor: anchors a rect: the object has none"), std::string::npos) << noRect.errors.front();
    SceneBuild noFit = readScene(tw.world, R"({"name": "S", "objects": [{"name": "N", "shrinkToFit": true}]})", "test.json", nullptr);
    ASSERT_EQ(noFit.errors.size(), 1u);
    EXPECT_NE(noFit.errors.front().find("N: shrinkToFit: fits a rect: the object has none"), std::string::npos) << noFit.errors.front();
    EXPECT_EQ(readScene(tw.world, sceneWith(""), "test.json", nullptr).widths, (CanvasWidths{1440, 2520}));
    EXPECT_EQ(readScene(tw.world, sceneWith("", ""), "test.json", nullptr).widths, CanvasWidths{}) << "the fixed 1920 when unnamed";
}

}  // namespace
}  // namespace vantor
