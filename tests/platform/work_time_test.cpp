#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/assets/animation_controller.h"
#include "platform/ui/image.h"
#include "support/fixture.h"

namespace vantor {
namespace {

// A light that holds, fades, flips its sprite and falls back to its rest state on its own.
constexpr const char* kLightController = R"({"default": "Rest", "states": {
    "Rest": {"tracks": [{"property": "alpha", "keys": [[0, 0.2]]}]},
    "Hold": {"tracks": [{"property": "alpha", "keys": [[0, 1], [0.3, 1], [0.6, 0]]},
                        {"property": "sprite", "keys": [[0, "ui/led"], [0.4, "ui/button"]]}]},
    "Blink": {"tracks": [{"property": "alpha", "keys": [[0, 1]]}], "exit": {"to": "Rest", "after": 0.25}}},
    "triggers": [{"trigger": "Hold", "from": "*", "to": "Hold"}, {"trigger": "Blink", "from": "*", "to": "Blink"}]})";

struct Library : AnimationLibrary {
    AnimationController controller;
    const AnimationController* find(const std::string&) override { return &controller; }
};

// Sets a trigger on an animator after a wait, as the crest pad's light routines do.
class Cue : public Component {
public:
    Routine After(double seconds, std::string trigger) {
        co_await wait(seconds);
        object().getComponent<Animator>()->SetTrigger(trigger);
    }
};

// A world with one animated light and what drives it: a routine, a delayed call, a start.
struct Lit {
    test::TestWorld tw;
    Library lib;
    Image* image = nullptr;
    Animator* anim = nullptr;

    Lit() {
        std::string error;
        auto c = parseController(kLightController, error);
        EXPECT_TRUE(c) << error;
        if (c) lib.controller = *c;
        tw.world.setAnimations(&lib);
        Object& led = tw.world.createRoot("Led");
        image = &led.addComponent<Image>();
        anim = &led.addComponent<Animator>();
        anim->controller_.name = "light";
        Cue& cue = led.addComponent<Cue>();
        tw.step();
        cue.After(0.5, "Hold");
        cue.After(1.75, "Blink");
        tw.world.schedule(secondsToMicros(2.5), {}, [this] { anim->SetTrigger("Hold"); });
    }
    std::string picture() const {
        return image->sprite().name + " " + std::to_string(image->color().a);
    }
};

TEST(NextWorkTimeTest, NamesTheEarliestPendingWork) {
    test::TestWorld tw;
    EXPECT_EQ(tw.world.nextWorkTime(), kNever) << "an empty world";
    Lit lit;
    lit.tw.runUntil(0.1);
    EXPECT_EQ(lit.tw.world.nextWorkTime(), 500000) << "the light rests; the routine's wait is next";
    lit.tw.runUntil(0.5);
    EXPECT_EQ(lit.tw.world.nextWorkTime(), 500000 + 300000) << "holding: the fade begins at 0.3 s into the state";
    lit.tw.runUntil(0.85);
    EXPECT_EQ(lit.tw.world.nextWorkTime(), lit.tw.world.now()) << "fading: every frame";
    lit.tw.runUntil(1.2);
    EXPECT_EQ(lit.tw.world.nextWorkTime(), 1750000) << "faded out, the sprite flipped: the second cue is next";
    lit.tw.runUntil(1.8);
    EXPECT_EQ(lit.tw.world.nextWorkTime(), 1750000 + 250000) << "blinking: the exit back to rest";
    lit.tw.runUntil(2.1);
    EXPECT_EQ(lit.tw.world.nextWorkTime(), 2500000) << "the delayed call";
    lit.tw.world.find("Led")->SetActive(false);
    lit.tw.runUntil(3.5);
    EXPECT_EQ(lit.tw.world.nextWorkTime(), kNever) << "a hidden light moves nothing and nothing else is pending";
}

TEST(NextWorkTimeTest, ACallOrComponentStartingThisFrameNeedsTheNextFrame) {
    test::TestWorld tw;
    Object& root = tw.world.createRoot("Root");
    tw.step();
    root.addComponent<Cue>();
    EXPECT_LE(tw.world.nextWorkTime(), tw.world.now()) << "a new component starts in the next frame";
    tw.step();
    EXPECT_EQ(tw.world.nextWorkTime(), kNever);
    tw.world.schedule(0, {}, [] {});
    EXPECT_LE(tw.world.nextWorkTime(), tw.world.now());
}

// The promise a sleeping window relies on: running only the frames at or past the next work
// time gives, in every frame it runs, the picture of a world that runs every frame, and every
// frame it leaves out would have drawn the same picture as the frame before.
TEST(NextWorkTimeTest, FramesLeftOutWouldHaveDrawnNothingNew) {
    Lit everyFrame, onlyWhenDue;
    std::string shown = onlyWhenDue.picture();
    int ran = 0, total = 0;
    while (everyFrame.tw.nextFrameTime() <= secondsToMicros(4)) {
        Micros t = everyFrame.tw.nextFrameTime();
        everyFrame.tw.step();
        ++total;
        if (t >= onlyWhenDue.tw.world.nextWorkTime()) {
            onlyWhenDue.tw.world.runFrame(t);
            ++ran;
            shown = onlyWhenDue.picture();
        }
        ASSERT_EQ(everyFrame.picture(), shown) << "at " << microsToSeconds(t) << " s";
    }
    EXPECT_EQ(onlyWhenDue.tw.lines("anim."), everyFrame.tw.lines("anim."));
    EXPECT_LT(ran, total / 3) << "a resting light needs few frames";
}

}  // namespace
}  // namespace vantor
