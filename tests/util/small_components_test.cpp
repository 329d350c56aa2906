/*
 * Checks small scene components one at a time, mostly by the trace of what they changed. Each test
 * builds its own world from JSON, then calls an operation by name or lets frames run. Work done at
 * start or on every frame needs tw.step() first, while a named operation can be called straight
 * after the load. Loading leaves one scene.load line, so a test that looks at the whole trace
 * either counts that line or clears the trace beforehand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/input.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite_renderer.h"
#include "util_rig.h"

namespace vantor {
namespace {

using test::activeSelf;
using test::call;
using test::eventsOf;
using test::TestWorld;
using Events = std::vector<std::string>;

std::string scene(const std::string& objects) { return R"({ "name": "S", "objects": [ )" + objects + " ] }"; }

// --- ImageSwapper

TEST(ImageSwapper, CopiesItsPictureOntoTheButtonOnEveryClick) {
    struct Case {
        // Pasted into the JSON as it stands, so a sprite name carries its own quotes and null
        // stays a JSON null.
        const char* ownSprite;
        Events traced;
    };
    // With no picture of its own the swapper is expected to write nothing, so the button keeps
    // "plain" and is not blanked.
    const Case cases[] = {{R"("hero_face")", {"image.sprite Swap hero_face"}}, {"null", {}}};
    for (const Case& c : cases) {
        TestWorld tw;
        tw.load(scene(R"({ "name": "Swap", "rect": [0, 0, 100, 100], "components": [ { "type": "Image", "sprite": "plain" },
                             { "type": "Button", "onClick": [ { "target": "Badge", "call": "SetActive", "arg": true } ] } ] },
                         { "name": "Badge", "active": false },
                         { "name": "Source", "components": [ { "type": "Image", "sprite": )" +
                      std::string(c.ownSprite) + R"( }, { "type": "ImageSwapper", "myButton": { "ref": "Swap" } } ] })"));
        // One frame runs first, so that the components have started by the time of the click.
        tw.step();
        tw.world.input().click(*tw.world.find("Swap"));
        EXPECT_EQ(eventsOf(tw, "image.sprite"), c.traced) << c.ownSprite;
        EXPECT_TRUE(activeSelf(tw, "Badge")) << "the scene's own click actions still run";
    }
}

// --- RandomList and RandomSoundPlayer

std::string randomScene(int shown, int count) {
    // Builds count objects named O0, O1 and so on, the first shown of them active, and a
    // controller whose list refers to them all. For example, randomScene(1, 3) starts with O0
    // showing and O1 and O2 hidden. A count of 0 gives an empty list.
    std::string objects, refs;
    for (int i = 0; i < count; ++i) {
        std::string name = "O" + std::to_string(i);
        // The comma after each object is valid JSON because Ctl always follows. The references
        // have nothing after them, so they take a comma in front of every entry but the first.
        objects += R"({ "name": ")" + name + R"(", "active": )" + (i < shown ? "true" : "false") + " },";
        refs += std::string(i ? "," : "") + R"({ "ref": ")" + name + R"(" })";
    }
    return scene(objects + R"({ "name": "Ctl", "components": [ { "type": "RandomList", "ListRandom": [ )" + refs + " ] } ] }");
}

TEST(RandomList, LeavesExactlyOneObjectShowing) {
    // Starting with none, one or all showing proves that a call clears whatever it finds, not just
    // the object it picked last.
    for (int shown : {0, 1, 3}) {
        TestWorld tw;
        tw.load(randomScene(shown, 3));
        std::vector<int> picks(3);
        // Thirty rounds make the check on the picks dependable: if picks are even, a given entry
        // is missed every time with a chance of (2/3)^30, about 5 in a million.
        for (int round = 0; round < 30; ++round) {
            call(tw, "Ctl", "RandomList", "RandomImpact");
            int showing = 0;
            for (int i = 0; i < 3; ++i)
                if (activeSelf(tw, "O" + std::to_string(i))) ++showing, ++picks[i];
            // Stops the test at the first bad round, because each later round starts from the
            // state this one left.
            ASSERT_EQ(showing, 1) << shown << " showing at first, round " << round;
        }
        for (int i = 0; i < 3; ++i) EXPECT_GT(picks[i], 0) << "every entry can be picked";
    }
}

TEST(RandomList, OneObjectIsHiddenAndShownAgainOnEveryCall) {
    TestWorld tw;
    tw.load(randomScene(1, 1));
    // The list is hidden before the pick is shown, so even the only entry goes off and on again.
    // Two calls therefore give four lines; skipping an entry that already shows would give none.
    call(tw, "Ctl", "RandomList", "RandomImpact");
    call(tw, "Ctl", "RandomList", "RandomImpact");
    EXPECT_EQ(eventsOf(tw, "object.active"),
              (Events{"object.active O0 false", "object.active O0 true", "object.active O0 false", "object.active O0 true"}));
}

TEST(RandomList, EmptyListDoesNothing) {
    TestWorld tw;
    tw.load(randomScene(0, 0));
    call(tw, "Ctl", "RandomList", "RandomImpact");
    EXPECT_EQ(tw.trace.lines.size(), 1u);  // scene.load
}

TEST(RandomSoundPlayer, PlaysOnePickedSoundFromItsStartAndStopsNoOther) {
    TestWorld tw;
    tw.load(scene(R"({ "name": "Sounds", "children": [ { "name": "S0", "components": [ { "type": "AudioSource" } ] },
                                                      { "name": "S1", "components": [ { "type": "AudioSource" } ] } ] },
                     { "name": "Ctl", "components": [ { "type": "RandomSoundPlayer",
                         "SoundOn": [ { "ref": "Sounds/S0" }, { "ref": "Sounds/S1" } ] } ] })"));
    // With even picks, the chance that one of the two sounds is never drawn in twenty calls is 2 *
    // 0.5^20, about 2 in a million.
    for (int i = 0; i < 20; ++i) call(tw, "Ctl", "RandomSoundPlayer", "PlayRandomSound");
    auto plays = tw.lines("sound.play");
    // Twenty lines for twenty calls also means that a sound picked twice running is played anew
    // each time.
    EXPECT_EQ(plays.size(), 20u);
    EXPECT_FALSE(tw.lines("sound.play Sounds/S0").empty());
    EXPECT_FALSE(tw.lines("sound.play Sounds/S1").empty());
    EXPECT_TRUE(tw.lines("sound.stop").empty());
}

TEST(RandomSoundPlayer, NoSoundsPlaysNothingAndSaysNothing) {
    TestWorld tw;
    // The list is left out of the JSON altogether, so this covers the field's default. The one
    // line left is scene.load.
    tw.load(scene(R"({ "name": "Ctl", "components": [ { "type": "RandomSoundPlayer" } ] })"));
    call(tw, "Ctl", "RandomSoundPlayer", "PlayRandomSound");
    EXPECT_EQ(tw.trace.lines.size(), 1u);
}

// --- ResetChildren

void expectNear(Vec3 a, Vec3 b, const char* what) {
    // Positions pass through the parent's turn and scale, and the scene gives its quaternion to
    // seven digits, so an exact comparison would fail on rounding.
    EXPECT_NEAR(a.x, b.x, 1e-4) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4) << what;
}

// Deck is turned 90 degrees about z and scaled by 2. Card's local (10, 0, 0) is scaled to (20, 0,
// 0), turned to (0, 20, 0) and moved by (100, 50, 0), which puts it at (100, 70, 0) in the world.
const char* const kResetScene = R"({ "name": "S", "objects": [
    { "name": "Deck", "position": [100, 50, 0], "rotation": [0, 0, 0.7071068, 0.7071068], "scale": [2, 2, 1],
      "components": [ { "type": "ResetChildren" } ],
      "children": [ { "name": "Card", "position": [10, 0, 0], "scale": [0.5, 0.5, 1] },
                    { "name": "Gone", "position": [20, 0, 0] } ] } ] })";

TEST(ResetChildren, PutsChildrenBackInWorldSpaceEvenAfterTheParentMoved) {
    TestWorld tw;
    tw.load(kResetScene);
    tw.step();  // starts: records the children
    Transform& card = tw.world.find("Deck/Card")->transform();
    const Vec3 worldPosition = card.position();
    const Quat worldRotation = card.rotation();
    expectNear(worldPosition, {100, 70, 0}, "recorded where the scene put it");

    card.setLocalPosition({-40, 3, 0});
    card.setLocalRotation(fromZAngle(1.0f));
    card.setLocalScale({3, 3, 3});
    Transform& deck = tw.world.find("Deck")->transform();
    // Deck moves to the origin and loses its turn but keeps its scale of 2. To stand at world
    // (100, 70, 0) again, Card now needs local (50, 35, 0); putting back its old local (10, 0, 0)
    // would land it at (20, 0, 0).
    deck.setLocalPosition({0, 0, 0});
    deck.setLocalRotation({});
    call(tw, "Deck", "ResetChildren", "ResetAllChildren");

    expectNear(card.position(), worldPosition, "world position");
    EXPECT_NEAR(zAngle(card.rotation()), zAngle(worldRotation), 1e-4);
    // Scale is checked as the local value, unlike position and rotation. Exact comparison works
    // because 0.5 and 1 have exact float values.
    EXPECT_EQ(card.localScale(), (Vec3{0.5f, 0.5f, 1}));
    expectNear(card.localPosition(), {50, 35, 0}, "not its old place relative to the parent");
}

TEST(ResetChildren, SkipsDestroyedChildrenAndIgnoresLaterOnes) {
    TestWorld tw;
    tw.load(kResetScene);
    tw.step();
    // Gone was recorded at the start and Late is added after it, so the record and the present
    // children differ in both directions when the reset runs.
    tw.world.destroy(*tw.world.find("Deck/Gone"));
    Object& late = tw.world.find("Deck")->addChild("Late");
    late.transform().setLocalPosition({5, 5, 5});
    tw.world.find("Deck/Card")->transform().setLocalScale({9, 9, 9});
    // Drops the lines from loading and from the changes above, leaving only what the reset itself
    // writes.
    tw.trace.lines.clear();
    call(tw, "Deck", "ResetChildren", "ResetAllChildren");
    EXPECT_EQ(eventsOf(tw, "transform.scale"), (Events{"transform.scale Deck/Card 0.500 0.500 1.000"}));
    EXPECT_TRUE(tw.lines("Deck/Late").empty());
    EXPECT_TRUE(tw.logs().empty());
}

TEST(ResetChildren, BeforeItStartsThereIsNothingToReset) {
    TestWorld tw;
    tw.load(kResetScene);
    // No frame has run, so no child is recorded yet. Card's changed scale gives a mistaken reset
    // something to write, which the empty trace then rules out.
    tw.world.find("Deck/Card")->transform().setLocalScale({9, 9, 9});
    tw.trace.lines.clear();
    call(tw, "Deck", "ResetChildren", "ResetAllChildren");
    EXPECT_TRUE(tw.trace.lines.empty());
}

// --- ScaleSliderBar

TEST(ScaleSliderBar, WritesTheSliderValueAsVVZeroOnEveryFrame) {
    TestWorld tw;
    tw.load(scene(R"({ "name": "Knob", "components": [ { "type": "Slider", "value": 0.5 } ] },
                     { "name": "Device", "components": [ { "type": "ScaleSliderBar", "ScaleSlider": { "ref": "Knob" } } ] })"));
    Transform& device = tw.world.find("Device")->transform();
    for (int frame = 0; frame < 3; ++frame) {
        tw.step();
        EXPECT_EQ(device.localScale(), (Vec3{0.5f, 0.5f, 0})) << frame;
        device.setLocalScale({1, 1, 1});  // put back in the next tick although the slider did not move
    }
    // The frames above left scale lines of their own, so the check below takes the last one.
    tw.world.find("Knob")->getComponent<Slider>()->SetValue(0.75f);
    tw.step();
    EXPECT_EQ(eventsOf(tw, "transform.scale Device").back(), "transform.scale Device 0.750 0.750 0.000");
}

// --- SetOrderInLayer

TEST(SetOrderInLayer, SetsTheDrawOrderOrWarnsOnEveryCall) {
    TestWorld tw;
    tw.load(scene(R"({ "name": "Back", "components": [ { "type": "SpriteRenderer" } ] }, { "name": "Plain" },
                     { "name": "ToBack", "components": [ { "type": "SetOrderInLayer", "targetObject": { "ref": "Back" }, "orderInLayer": 5 } ] },
                     { "name": "ToPlain", "components": [ { "type": "SetOrderInLayer", "targetObject": { "ref": "Plain" }, "orderInLayer": 5 } ] },
                     { "name": "ToNone", "components": [ { "type": "SetOrderInLayer", "targetObject": null } ] })"));
    // ToPlain is called twice to show that the warning is repeated and not given once only. ToNone
    // has no target and stays silent, so four calls leave one order change and two warnings.
    for (const char* path : {"ToBack", "ToPlain", "ToPlain", "ToNone"}) call(tw, path, "SetOrderInLayer", "SetOrder");
    EXPECT_EQ(eventsOf(tw, ""), (Events{"scene.load S", "sprite.order Back 5", "log.warning \"ไม่มี SpriteRenderer ใน Object ที่เลือก\"",
                                        "log.warning \"ไม่มี SpriteRenderer ใน Object ที่เลือก\""}));
}

// --- ButtonAnimManager

TEST(ButtonAnimManager, AlternatesStatesAndSounds) {
    struct Case {
        const char* flag;
        std::vector<Events> perCall;
    };
    // A click plays the state, starts its sound and then stops the other one. The stop is traced
    // even on the first click, when the other sound has never played.
    const Events first{"anim.play Fx \"Glow\"", "sound.play Sounds/On", "sound.stop Sounds/Off"};
    const Events second{"anim.play Fx \"Fade\"", "sound.play Sounds/Off", "sound.stop Sounds/On"};
    // The flag picks the half that comes first; after that the clicks alternate.
    const Case cases[] = {{"true", {first, second, first}}, {"false", {second, first}}};
    for (const Case& c : cases) {
        TestWorld tw;
        tw.load(scene(R"({ "name": "Fx", "components": [ { "type": "Animator" } ] },
                         { "name": "Sounds", "children": [ { "name": "On", "components": [ { "type": "AudioSource" } ] },
                                                          { "name": "Off", "components": [ { "type": "AudioSource" } ] } ] },
                         { "name": "Ctl", "components": [ { "type": "ButtonAnimManager", "animator": { "ref": "Fx" },
                             "animation1": "Glow", "animation2": "Fade", "Sound1": { "ref": "Sounds/On" }, "Sound2": { "ref": "Sounds/Off" },
                             "isFirstAnimation": )" +
                      std::string(c.flag) + " } ] }"));
        for (const Events& expected : c.perCall) {
            // Cleared before each click, so that each expected list covers one call alone.
            tw.trace.lines.clear();
            call(tw, "Ctl", "ButtonAnimManager", "OnButtonClick");
            EXPECT_EQ(eventsOf(tw, ""), expected) << c.flag;
        }
    }
}

// --- ButtonOnclick

TEST(ButtonOnclick, RunsTheTargetsClickActionsWhateverItsState) {
    TestWorld tw;
    // Target is not interactable and sits under a hidden parent, so a real click could not reach
    // it. The forwarder is expected to run its actions all the same, in their listed order.
    tw.load(scene(R"({ "name": "Hidden", "active": false, "children": [ { "name": "Target", "components": [ { "type": "Button", "interactable": false,
                         "onClick": [ { "target": "Beep", "component": "AudioSource", "call": "Play" },
                                      { "target": "Badge", "call": "SetActive", "arg": true } ] } ] } ] },
                     { "name": "Beep", "components": [ { "type": "AudioSource" } ] }, { "name": "Badge", "active": false },
                     { "name": "Forward", "components": [ { "type": "ButtonOnclick", "targetButton": { "ref": "Hidden/Target" } } ] },
                     { "name": "Nowhere", "components": [ { "type": "ButtonOnclick", "targetButton": null } ] })"));
    call(tw, "Forward", "ButtonOnclick", "TriggerButtonOnClick");
    // Without a target the call does nothing and logs nothing, which is why the list below ends
    // with the Badge line.
    call(tw, "Nowhere", "ButtonOnclick", "TriggerButtonOnClick");
    EXPECT_EQ(eventsOf(tw, ""), (Events{"scene.load S", "sound.play Beep", "object.active Badge true"}));
}

}  // namespace
}  // namespace vantor
