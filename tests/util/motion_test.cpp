// Tweens and bursts: what they show at each frame of the virtual clock, that they rest (and ask
// for no frame) once done, and what hiding and showing again do to them.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/image.h"
#include "util_rig.h"

namespace vantor {
namespace {

using test::TestWorld;

std::string scene(const std::string& objects) { return R"({ "name": "S", "objects": [ )" + objects + " ] }"; }

// The path must name an object that has an Image, as neither lookup is checked.
float alphaOf(TestWorld& tw, const std::string& path) { return tw.world.find(path)->getComponent<Image>()->color().a; }
Vec3 positionOf(TestWorld& tw, const std::string& path) { return tw.world.find(path)->transform().localPosition(); }

// A hidden object with one motion, shown at 1 s.
struct Shown {
    // `motion` is the JSON of one component and `children` a JSON list of objects without its
    // brackets. The frame at 1 s runs before the object is shown, so the motion counts its time
    // from exactly 1 s and has had no frame of its own when the constructor returns.
    explicit Shown(const std::string& motion, const std::string& children = "") {
        tw.load(scene(R"({ "name": "Fx", "active": false, "rect": [0, 0, 100, 100],
                          "components": [ { "type": "Image", "color": [1, 1, 1, 1] }, )" +
                      motion + R"( ], "children": [ )" + children + " ] }"));
        tw.runUntil(1.0);
        tw.world.find("Fx")->SetActive(true);
    }
    TestWorld tw;
};

TEST(Tween, ShowsItsValueAtEachFrameFromTheTimeItWasShown) {
    struct Case {
        const char* fields;
        std::vector<std::pair<double, float>> alphaAt;  // seconds after the showing, alpha
    };
    // With the delay of 0.5 s, 1.25 s after the showing is 0.75 s into the tween, so alpha is
    // 0.75. inQuad squares the progress: 0.5 gives 0.25. With yoyo the second pass runs backwards,
    // so 1.25 s gives 0.75 and the tween rests at 0. Zero loops means no end: 7.25 s is a quarter
    // into the eighth pass. pulse peaks at half time and is back at its start value at the end.
    const Case cases[] = {
        {R"("from": [0], "to": [1], "delay": 0.5, "duration": 1)", {{0, 0}, {0.5, 0}, {1.0, 0.5}, {1.25, 0.75}, {1.5, 1}, {3, 1}}},
        {R"("from": [0], "to": [1], "duration": 1, "ease": "inQuad")", {{0.5, 0.25}, {1, 1}}},
        {R"("from": [0], "to": [1], "duration": 1, "loops": 2, "yoyo": true)", {{0.25, 0.25}, {1.25, 0.75}, {1.75, 0.25}, {2, 0}, {5, 0}}},
        {R"("from": [0], "to": [1], "duration": 1, "loops": 0)", {{0.5, 0.5}, {7.25, 0.25}}},
        {R"("from": [0], "to": [1], "duration": 1, "ease": "pulse")", {{0.5, 1}, {1, 0}}},
    };
    for (const Case& c : cases) {
        Shown s(R"({ "type": "Tween", "property": "alpha", )" + std::string(c.fields) + " }");
        // The times in a case must rise, since the world can't run backwards.
        for (auto [after, alpha] : c.alphaAt) {
            s.tw.runUntil(1.0 + after);
            EXPECT_NEAR(alphaOf(s.tw, "Fx"), alpha, 1e-4) << c.fields << " at " << after << " s";
        }
        // One showing traces one play line, however many loops it runs.
        EXPECT_EQ(s.tw.lines("tween.play Fx \"alpha\"").size(), 1u) << c.fields;
    }
}

TEST(Tween, MovesItsTargetsTransformAndRestsThereWhenHidden) {
    TestWorld tw;
    tw.load(scene(R"({ "name": "Stage", "rect": [0, 0, 100, 100] },
                     { "name": "Fx", "active": false,
                       "components": [ { "type": "Tween", "target": { "ref": "Stage" }, "property": "position",
                                         "from": [0, 0, 0], "to": [40, 20, 0], "duration": 0.7, "ease": "shake" },
                                       { "type": "Tween", "target": { "ref": "Stage" }, "property": "rotation", "to": [90], "duration": 2 } ] })"));
    tw.world.find("Fx")->SetActive(true);
    tw.runUntil(0.025);  // a quarter of the first of its seven swings of 0.1 s
    // The swing is at its peak here, so only the fading shows: 0.025 of 0.7 s is 1/28 gone, which
    // leaves about 38.57 of 40 and 19.29 of 20.
    EXPECT_NEAR(positionOf(tw, "Stage").x, 40 * (1 - 1.0 / 28), 0.05);
    EXPECT_NEAR(positionOf(tw, "Stage").y, 20 * (1 - 1.0 / 28), 0.05);
    tw.runUntil(1.0);
    // The z of a quaternion is the sine of half the angle: 45 degrees gives sin(pi/8). The tween
    // has no "from", and this value shows that it set out from 0.
    EXPECT_NEAR(tw.world.find("Stage")->transform().localRotation().z, std::sin(3.14159265 / 8), 1e-4) << "45 degrees at half time";
    // The shake was over at 0.7 s, but the rotation has another second to go, so hiding has to
    // carry it straight to 90 degrees.
    tw.world.find("Fx")->SetActive(false);
    EXPECT_NEAR(positionOf(tw, "Stage").x, 0, 1e-4) << "a shake ends where it began";
    EXPECT_NEAR(tw.world.find("Stage")->transform().localRotation().z, std::sin(3.14159265 / 4), 1e-4) << "hidden mid-way: the end value";
}

// Shown at 1 s, the tween waits until 1.5 s and moves until 2.5 s. The three checks fall in the
// wait, in the movement and on the last frame, which must already leave nothing due.
TEST(Motion, AsksForFramesOnlyWhileItMoves) {
    Shown s(R"({ "type": "Tween", "from": [1], "to": [0], "delay": 0.5, "duration": 1 })");
    World& w = s.tw.world;
    s.tw.step();
    EXPECT_EQ(w.nextWorkTime(), secondsToMicros(1.5)) << "waiting for its start, it wakes the window then";
    s.tw.runUntil(1.6);
    EXPECT_EQ(w.nextWorkTime(), w.now()) << "moving: every frame";
    s.tw.runUntil(2.5);
    EXPECT_EQ(w.nextWorkTime(), kNever) << "done: at rest";
    EXPECT_EQ(alphaOf(s.tw, "Fx"), 0.f);
}

TEST(Motion, ShownAgainStartsOverAndAnUnknownEaseIsAWarning) {
    Shown s(R"({ "type": "Tween", "from": [0], "to": [1], "duration": 1, "ease": "wobbly" })");
    // The trace quotes the log text, so the quotes around the ease's name appear with backslashes.
    EXPECT_EQ(s.tw.lines("log.warning \"Fx: no ease \\\"wobbly\\\"; it moves linearly\"").size(), 1u) << s.tw.logs().size();
    s.tw.runUntil(1.5);
    EXPECT_NEAR(alphaOf(s.tw, "Fx"), 0.5f, 1e-4);
    s.tw.world.find("Fx")->SetActive(false);
    // Hiding at half way jumps to the end value at once, and showing again sets the start value at
    // once; neither waits for a frame. The second run counts from 1.5 s, so 1.75 s gives 0.25.
    EXPECT_EQ(alphaOf(s.tw, "Fx"), 1.f);
    s.tw.world.find("Fx")->SetActive(true);
    EXPECT_EQ(alphaOf(s.tw, "Fx"), 0.f);
    s.tw.runUntil(1.75);
    EXPECT_NEAR(alphaOf(s.tw, "Fx"), 0.25f, 1e-4);
    EXPECT_EQ(s.tw.lines("tween.play Fx").size(), 2u);
}

TEST(Burst, LaysItsChildrenOutOnAGrowingCircleAndFadesThem) {
    std::string ray = R"({ "name": "R0", "components": [ { "type": "Image" } ] }, { "name": "R1", "components": [ { "type": "Image" } ] },
                         { "name": "R2", "components": [ { "type": "Image" } ] }, { "name": "R3", "components": [ { "type": "Image" } ] })";
    Shown s(R"({ "type": "Burst", "fromRadius": 100, "toRadius": 500, "duration": 2, "fromAlpha": 1, "toAlpha": 0 })", ray);
    // The rays start at alpha 0 although fromAlpha is 1: that value applies only once a frame has
    // moved them.
    EXPECT_EQ(alphaOf(s.tw, "Fx/R0"), 0.f) << "not shown before it flies";
    s.tw.runUntil(2.0);
    struct Expect {
        const char* ray;
        float x, y;
    };
    // One second is half the flight, so the radius is 100 + 400 / 2 = 300 and alpha 0.5. Four
    // children stand 90 degrees apart in their order, the first on the positive x axis and the
    // next on the positive y axis.
    for (const Expect& e : {Expect{"Fx/R0", 300, 0}, Expect{"Fx/R1", 0, 300}, Expect{"Fx/R2", -300, 0}, Expect{"Fx/R3", 0, -300}}) {
        EXPECT_NEAR(positionOf(s.tw, e.ray).x, e.x, 1e-3) << e.ray;
        EXPECT_NEAR(positionOf(s.tw, e.ray).y, e.y, 1e-3) << e.ray;
        EXPECT_NEAR(alphaOf(s.tw, e.ray), 0.5f, 1e-4) << e.ray;
    }
    // R1 flies out at 90 degrees and is turned by the same angle, so its quaternion's z is the
    // sine of 45 degrees.
    EXPECT_NEAR(s.tw.world.find("Fx/R1")->transform().localRotation().z, std::sin(3.14159265 / 4), 1e-4) << "faces its way out";
    EXPECT_EQ(s.tw.lines("burst.play Fx 4").size(), 1u);
    s.tw.runUntil(3.0);
    EXPECT_EQ(alphaOf(s.tw, "Fx/R0"), 0.f) << "faded out at its end";
    EXPECT_EQ(s.tw.world.nextWorkTime(), kNever);
}

}  // namespace
}  // namespace vantor
