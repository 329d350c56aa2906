/*
 * Checks what one World::step does and in which order, from input through ticks, delayed calls and
 * routines to animation, and with it the lifecycle, handles, traces, pointer input and animators.
 * Small probe components write their calls to one shared list, while engine events are read back
 * as trace lines from the test world. A test sets up objects, often steps once so that first-time
 * calls are out of the way, clears the list, then acts and compares whole lists, so an extra call
 * fails as surely as a missing one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "platform/animation/animator.h"
#include "platform/assets/animation_controller.h"
#include "platform/input.h"
#include "platform/registry.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "support/fixture.h"

namespace vantor {
namespace {

// Global, so it outlives each test's world and would carry notes over when tests share a run.
// FrameTest empties it in SetUp; a test outside that fixture that reads it has to clear it first.
std::vector<std::string> g_events;

// Notes every engine call it receives, to show the order of a frame's steps and the lifecycle.
class Probe : public Component {
public:
    // Ticking and animating are both asked for on construction, so a Probe takes part in the two
    // steps without further setup.
    Probe() {
        enableTick();
        enableAnimation();
    }
    void Awake() override { note("awake"); }
    void OnEnable() override { note("enable"); }
    void Start() override { note("start"); }
    void Update() override { note("tick"); }
    void OnDisable() override { note("disable"); }
    // Silent unless animateNotes is set, so that tests about ticks and lifecycle need not list an
    // animate note for their frames.
    void Animate(Micros) override {
        if (animateNotes) note("animate");
    }
    unsigned pointerEvents() const override { return kPointerClick; }
    void OnPointerClick() override { note("click"); }
    void Delayed() { note("delayed"); }
    // The wait of zero still gives up control: the note comes when the routine step resumes it,
    // not inside the call to Waiting().
    Routine Waiting() {
        co_await wait(0);
        note("routine");
    }
    void note(const std::string& what) { g_events.push_back(object().name() + ":" + what); }
    bool animateNotes = false;
};

// Binds the method to its text name, which is how Invoke("Delayed", 0) reaches it.
VANTOR_COMPONENT(Probe) { bind.hiddenOp("Delayed", &Probe::Delayed); }

// Ticks through a loop of its own type (enableTick<Self>), where Probe ticks through the virtual one.
class DirectProbe : public Component {
public:
    DirectProbe() { enableTick<DirectProbe>(); }
    void Update() override {
        // Noted before the throw, so a failing tick still shows in the list.
        g_events.push_back(object().name() + ":direct");
        if (fail) throw std::runtime_error("tick failed");
        if (during) during();  // last: it may destroy this component
    }
    bool fail = false;
    std::function<void()> during;
};

// Inherits the ticking but not the loop, which would call DirectProbe::Update.
class DerivedProbe : public DirectProbe {
public:
    void Update() override { g_events.push_back(object().name() + ":derived"); }
};

// The test world is made anew for each test, but the list is not part of the fixture and has to be
// emptied by hand.
struct FrameTest : ::testing::Test {
    void SetUp() override { g_events.clear(); }
    test::TestWorld tw;
};

TEST_F(FrameTest, StepsRunInOrderInputTicksDelayedCallsRoutinesAnimation) {
    Object& a = tw.world.createRoot("A");
    a.addComponent<Image>();
    Probe& p = a.addComponent<Probe>();
    // Takes awake, enable, start and the first tick out of the way; the step measured below then
    // holds one note for each stage.
    tw.step();
    p.Invoke("Delayed", 0);
    p.Waiting();
    p.animateNotes = true;
    // The click is made from inside the step, through the input hook, so its place before the tick
    // is the engine's order and not the test's.
    tw.world.inputStep = [&] { tw.world.input().click(a); };
    g_events.clear();
    tw.step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"A:click", "A:tick", "A:delayed", "A:routine", "A:animate"}));
}

TEST_F(FrameTest, LifecycleComesOnceAndInOrder) {
    Object& parent = tw.world.createRoot("P");
    parent.SetActive(false);
    Object& child = parent.addChild("C");
    child.addComponent<Probe>();
    tw.step();
    EXPECT_TRUE(g_events.empty()) << "nothing wakes under an inactive parent";
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.SetActive(true);
    // Awake and enable run inside SetActive itself, before any step; start waits for the next step
    // and comes right before the first tick.
    EXPECT_EQ(g_events, (std::vector<std::string>{"C:awake", "C:enable"}));
    tw.step();
    tw.step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"C:awake", "C:enable", "C:start", "C:tick", "C:tick"}));

    g_events.clear();
    parent.SetActive(false);
    tw.step();
    parent.SetActive(true);
    tw.step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"C:disable", "C:enable", "C:tick"})) << "no second wake or start";
}

TEST_F(FrameTest, TicksComeInCreationOrderWhicheverLoopEachTypeTicksThrough) {
    for (const char* name : {"A", "B", "C", "D", "E", "F"}) tw.world.createRoot(name);
    tw.world.find("A")->addComponent<DirectProbe>();
    tw.world.find("B")->addComponent<Probe>();
    // C goes on failing in the second step as well, and its note there shows that a throw does not
    // take a component off the tick list.
    tw.world.find("C")->addComponent<DirectProbe>().fail = true;
    tw.world.find("D")->addComponent<DerivedProbe>();
    tw.world.find("E")->addComponent<DirectProbe>();
    tw.world.find("F")->addComponent<DirectProbe>();
    // E is switched off before its first step and returns later, to show that its place in the
    // order is kept while it is inactive.
    tw.world.find("E")->SetActive(false);
    tw.step();
    EXPECT_EQ(tw.logs(), std::vector<std::string>{"0.000 log.error \"tick failed\""}) << "one failure, the rest tick";
    g_events.clear();
    tw.world.destroy(*tw.world.find("B"));
    tw.world.find("E")->SetActive(true);
    tw.world.find("A")->addComponent<Probe>();  // a later one ticks after all made before it
    // Destroying B and adding a Probe to A write lifecycle notes at once; they are dropped here so
    // that only the step's own notes remain.
    g_events.clear();
    tw.step();
    // The order is that of the components' creation, not of their objects or of when they became
    // active: E is back between D and F, while A's second component ticks last although A is the
    // first object. Its start comes before all the ticks.
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"A:start", "A:direct", "C:direct", "D:derived", "E:direct", "F:direct", "A:tick"}));
}

TEST_F(FrameTest, WhatStartsOrStopsTickingInTheTickStepChangesTheListOnlyAfterTheStep) {
    // B's tick unloads the scene, so A to D die in the middle of the step, and makes N,
    // whose component is new to the list while the step still walks it.
    for (const char* name : {"A", "B", "C", "D"}) tw.world.createRoot(name).addComponent<DirectProbe>();
    // Runs from within B's own tick, after B's note is written.
    tw.world.find("B")->getComponent<DirectProbe>()->during = [&] {
        World& world = tw.world;  // read now: this closure dies with B
        world.unloadScene();
        world.createRoot("N").addComponent<DirectProbe>();
    };
    tw.step();
    // C and D were on the list when the step began but are dead before their turn, and N, made
    // during the step, waits for the next one.
    EXPECT_EQ(g_events, (std::vector<std::string>{"A:direct", "B:direct"}));
    g_events.clear();
    tw.step();
    tw.step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"N:direct", "N:direct"}));
    EXPECT_TRUE(tw.logs().empty());
}

TEST_F(FrameTest, DestroyedObjectsHandlesTestFalseAndUsingThemIsAnErrorLine) {
    Object& a = tw.world.createRoot("A");
    Object& b = a.addChild("B");
    Probe& probe = b.addComponent<Probe>();
    ObjectRef ref = b.handle();
    Handle<Probe> comp = probe.handle<Probe>();
    EXPECT_TRUE(ref.exists());
    // Outside a step the destruction takes effect at once, and it takes the child B and its
    // component along with A.
    tw.world.destroy(a);
    EXPECT_FALSE(ref.exists());
    EXPECT_FALSE(comp.exists());
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_THROW(ref->SetActive(false), DeadReference);
    EXPECT_FALSE(ObjectRef().exists());
    LifeToken token;  // alive, but a handle made from it with no target is unset
    EXPECT_FALSE(ObjectRef(nullptr, token).exists());
    EXPECT_THROW(*ObjectRef(nullptr, token), DeadReference);
    // True although A is destroyed: exists() goes by the token's life and a target that is set,
    // and does not look at the object itself.
    EXPECT_TRUE(ObjectRef(&a, token).exists());

    // A dead reference inside an action is reported, not followed.
    Object& c = tw.world.createRoot("C");
    c.addComponent<Image>();
    Button& button = c.addComponent<Button>();
    // The listener holds its own copy of the dead handle. Using it throws inside the click, and
    // the step turns the exception into one error line instead of letting it reach the test.
    button.onClick().addListener([ref] { ref->SetActive(true); });
    tw.world.inputStep = [&] { tw.world.input().click(c); };
    tw.step();
    EXPECT_EQ(tw.logs(), std::vector<std::string>{"0.000 log.error \"use of a destroyed reference\""});
}

TEST_F(FrameTest, AHandleStaysDeadWhenWhatItPointedAtIsGoneAndItsPlaceReused) {
    ObjectRef old = tw.world.createRoot("Old").handle();
    Handle<Probe> oldProbe = old->addComponent<Probe>().handle<Probe>();
    tw.world.destroy(*old);
    std::vector<ObjectRef> fresh;
    // A hundred new objects give the freed places every chance to be taken again; a handle that
    // went by address alone could then come back to life.
    for (int i = 0; i < 100; ++i) fresh.push_back(tw.world.createRoot("New" + std::to_string(i)).handle());
    EXPECT_FALSE(old.exists());
    EXPECT_FALSE(oldProbe.exists());
    // Converting a dead handle to the base type must not revive it.
    EXPECT_EQ(oldProbe.as<Component>().get(), nullptr);
    for (auto& h : fresh) EXPECT_TRUE(h.exists());
}

// The scale's compare reads the float after it (the rotation's x) in the same load; that lane
// must not count, and NaN and signed zeros must compare as floats do.
TEST_F(FrameTest, ASameScaleIsNotTracedAndAnyOtherIs) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Vec3 from, to;
        Quat rotation;
        bool traced;
    } cases[] = {
        {{1, 1, 1}, {1, 1, 1}, {}, false},
        {{1, 1, 1}, {1, 1, 1}, {0.5f, 0, 0, 0.5f}, false},
        {{0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {nan, 0, 0, 1}, false},
        {{0, 0, 0}, {-0.f, 0, -0.f}, {}, false},
        {{1, 1, 1}, {2, 1, 1}, {}, true},
        {{1, 1, 1}, {1, 2, 1}, {}, true},
        {{1, 1, 0}, {1, 1, 0.25f}, {0.25f, 0, 0, 1}, true},
        {{nan, 1, 1}, {nan, 1, 1}, {}, true},
    };
    Transform& t = tw.world.createRoot("T").transform();
    for (const Case& c : cases) {
        t.loadLocal({}, c.rotation, c.from);
        // Counted after loadLocal, and compared as a difference, because all the cases share one
        // world and its lines pile up. An equal scale, such as 0 against -0, adds none; NaN
        // differs even from itself, so that case adds one.
        std::size_t before = tw.lines("transform.scale").size();
        t.setLocalScale(c.to);
        EXPECT_EQ(tw.lines("transform.scale").size() - before, c.traced ? 1u : 0u) << c.to.x << " " << c.to.y << " " << c.to.z;
    }
}

// A trace line's values are text made only for a trace that is written.
TEST(Trace, ValuesAreMadeOnlyWhenATraceIsWritten) {
    World world;
    Object& o = world.createRoot("O");
    int made = 0;
    // Counts its own calls, so the test can see whether the text was made and not just whether it
    // was written.
    auto values = [&] { return ++made, std::string("1.000"); };
    world.emitWith("transform.scale", o, values);
    EXPECT_EQ(made, 0);
    MemoryTrace trace;
    world.setTraceSink(&trace);
    world.emitWith("transform.scale", o, values);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(trace.lines, std::vector<std::string>{"0.000 transform.scale O 1.000"});
}

// A tick's scale change tests whether any world writes a trace before reaching its own world:
// worlds that come and go, or set their trace twice, never hide a traced world's lines.
TEST(Trace, AScaleChangeIsTracedWhileItsWorldWritesATraceWhateverOtherWorldsDo) {
    MemoryTrace trace;
    World traced;
    traced.setTraceSink(&trace);
    {
        MemoryTrace elsewhere;
        World other;
        other.setTraceSink(&elsewhere);
        // One world sets its trace repeatedly, clears it, sets it again and then goes away with it
        // still set. A tally of tracing worlds that counted calls, or missed the world's end,
        // would drift here and could hide T's line below.
        other.setTraceSink(&elsewhere);
        other.setTraceSink(nullptr);
        other.setTraceSink(&elsewhere);
    }
    World untraced;
    // Another world is tracing at this point, but U's own is not, so this change must leave no
    // line in that trace.
    untraced.createRoot("U").transform().setLocalScale({2, 2, 2});
    traced.createRoot("T").transform().setLocalScale({2, 2, 2});
    EXPECT_EQ(trace.lines, std::vector<std::string>{"0.000 transform.scale T 2.000 2.000 2.000"});
}

TEST_F(FrameTest, DestructionRequestedInAStepHappensAtItsEnd) {
    Object& a = tw.world.createRoot("A");
    a.addComponent<Probe>();
    Object& b = tw.world.createRoot("B");
    b.addComponent<Probe>();
    tw.step();
    g_events.clear();
    // Asks for the destruction from inside the input step, the first stage of the frame.
    tw.world.inputStep = [&] {
        tw.world.destroy(b);
        EXPECT_TRUE(tw.world.find("B")) << "still there during the input step";
    };
    tw.step();
    EXPECT_EQ(tw.world.find("B"), nullptr);
    // B is disabled and gone before the ticks begin, so it has no tick in this frame: the end
    // meant is that of the input step, not of the whole frame.
    EXPECT_EQ(g_events, (std::vector<std::string>{"B:disable", "A:tick"}));
    EXPECT_EQ(tw.lines("object.destroy"), std::vector<std::string>{"0.008 object.destroy B"});
}

TEST_F(FrameTest, ActionListRunsEntriesInOrderThenListenersAndOwnedListenersDieWithTheirOwner) {
    tw.load(R"({"name": "S", "objects": [
        {"name": "X", "active": false},
        {"name": "Btn", "components": [{"type": "Image"}, {"type": "Button", "onClick": [
            {"target": "X", "call": "SetActive", "arg": true},
            {"target": "X", "call": "SetActive", "arg": false},
            {"target": "X", "call": "SetActive", "arg": true}]}]}]})");
    Object& btn = *tw.world.find("Btn");
    Object& owner = tw.world.createRoot("Owner");
    Probe& p = owner.addComponent<Probe>();
    // Tied to the probe p, so the listener goes when p does, without being removed by hand.
    btn.getComponent<Button>()->onClick().addListener(p, [&] { g_events.push_back("listener"); });
    tw.world.inputStep = [&] { tw.world.input().click(btn); };
    tw.step();
    // X starts inactive, so true, false, true are three real changes and leave three lines in the
    // order of the entries.
    EXPECT_EQ(tw.lines("object.active X"),
              (std::vector<std::string>{"0.000 object.active X true", "0.000 object.active X false", "0.000 object.active X true"}));
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "listener"), 1);
    tw.world.destroy(owner);
    // The input hook is still set and clicks the button again; the count stays at one because the
    // owner is gone.
    tw.step();
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "listener"), 1);
}

// A press list runs as the pointer lands, before and without any click; a click list waits for
// the release; neither runs while the button is not interactable. The held object is known from
// the press to the release.
TEST_F(FrameTest, APressListRunsOnThePointerDownAndAClickListOnTheRelease) {
    tw.load(R"({"name": "S", "objects": [
        {"name": "Pressed", "active": false}, {"name": "Clicked", "active": false},
        {"name": "Btn", "rect": [0, 0, 100, 100], "components": [{"type": "Image"}, {"type": "Button",
            "onPress": [{"target": "Pressed", "call": "SetActive", "arg": true}],
            "onClick": [{"target": "Clicked", "call": "SetActive", "arg": true}]}]}]})");
    Object& btn = *tw.world.find("Btn");
    PointerInput& input = tw.world.input();
    // Pointer calls made straight on the input act at once, so no step is needed before the
    // checks.
    input.downAt(50, 50);
    EXPECT_TRUE(tw.world.find("Pressed")->activeSelf());
    EXPECT_FALSE(tw.world.find("Clicked")->activeSelf());
    EXPECT_EQ(input.pressed(), &btn);
    input.upAt(50, 50);
    EXPECT_TRUE(tw.world.find("Clicked")->activeSelf());
    EXPECT_EQ(input.pressed(), nullptr);

    // Switched off again, so that a press list run by the disabled button would show.
    tw.world.find("Pressed")->SetActive(false);
    btn.getComponent<Button>()->setInteractable(false);
    input.downAt(50, 50);
    EXPECT_FALSE(tw.world.find("Pressed")->activeSelf());
    // Ends the hold without a release, after which no object may be left as the pressed one.
    input.cancel();
    EXPECT_EQ(input.pressed(), nullptr);
}

// Run on its own, as ctest runs every test, this sees the life table before anything is made.
TEST(Handles, AnUnsetHandleTestsDeadEvenBeforeAnythingIsMade) {
    EXPECT_FALSE(ObjectRef().exists());
    EXPECT_EQ(Handle<Component>().get(), nullptr);
    EXPECT_THROW(*ObjectRef(), DeadReference);
    World world;
    // Making the first object must not bring unset handles to life, so they are tested again after
    // it.
    ObjectRef made = world.createRoot("A").handle();
    EXPECT_TRUE(made.exists());
    EXPECT_FALSE(ObjectRef().exists());
}

// Child rects are placed relative to their parent: Glass at 0, 0 lies exactly over Card, from 100
// to 300 both ways. Turned has its centre at 1200, 550, so a quarter turn makes it span 1150 to
// 1250 across and 350 to 750 down. Hidden covers the whole area as the last child and would win
// every case if inactive objects counted.
TEST(HitTest, TopmostTouchableImageWinsAndTouchOffPassesThrough) {
    test::TestWorld tw;
    tw.load(R"({"name": "S", "objects": [
        {"name": "Back", "rect": [0, 0, 1920, 1080], "components": [{"type": "Image"}], "children": [
            {"name": "Card", "rect": [100, 100, 200, 200], "components": [{"type": "Image"}], "children": [
                {"name": "Glass", "rect": [0, 0, 200, 200], "components": [{"type": "Image", "touch": false}]}]},
            {"name": "Turned", "rect": [1000, 500, 400, 100], "rotation": [0, 0, 0.7071068, 0.7071068],
             "components": [{"type": "Image"}]},
            {"name": "Hidden", "active": false, "rect": [0, 0, 1920, 1080], "components": [{"type": "Image"}]}]}]})");
    PointerInput& in = tw.world.input();
    struct Case {
        float x, y;
        const char* expected;
    } cases[] = {
        {150, 150, "Back/Card"},     // the glass above the card lets the touch through
        {50, 50, "Back"},            // outside the card
        {1200, 400, "Back/Turned"},  // turned a quarter about its centre: now 100 wide, 400 tall
        {1350, 550, "Back"},         // inside the unturned rect, outside the turned one
    };
    for (auto& c : cases) {
        Object* hit = in.hitTest(c.x, c.y);
        ASSERT_TRUE(hit) << c.x << "," << c.y;
        EXPECT_EQ(hit->path(), c.expected) << c.x << "," << c.y;
    }
}

// Every controller name finds the one controller the test gives it.
struct OneController : AnimationLibrary {
    AnimationController c;
    // Never null, so the controller name set on an animator can be any text.
    const AnimationController* find(const std::string&) override { return &c; }
};

TEST(AnimatorTest, PlayAndTriggerAreTracedAndFollowTheController) {
    test::TestWorld tw;
    OneController lib;
    std::string error;
    auto c = parseController(R"({"default": "Default", "states": {
        "Default": {"tracks": [{"property": "alpha", "keys": [[0, 0.2]]}]},
        "Lit": {"tracks": [{"property": "alpha", "keys": [[0, 1], [0.5, 0]]}], "exit": {"to": "Default", "after": 0.5}}},
        "triggers": [{"trigger": "IsTouchTrigger", "from": "Default", "to": "Lit"}]})", error);
    ASSERT_TRUE(c) << error;
    lib.c = *c;
    tw.world.setAnimations(&lib);
    Object& led = tw.world.createRoot("Led");
    Image& img = led.addComponent<Image>();
    Animator& anim = led.addComponent<Animator>();
    anim.controller_.name = "led";
    tw.step();
    EXPECT_FLOAT_EQ(img.color().a, 0.2f);
    anim.Play("Default");
    anim.SetTrigger("IsTouchTrigger");
    EXPECT_EQ(anim.currentState(), "Lit");
    tw.runUntil(0.25);
    // Lit fades from 1 to 0 over 0.5 s, which gives 0.5 at the halfway point. The tolerance leaves
    // room for one step: about 0.008 s changes alpha by about 0.016.
    EXPECT_NEAR(img.color().a, 0.5f, 0.02f);
    tw.runUntil(0.5);
    EXPECT_EQ(anim.currentState(), "Default");
    anim.SetTrigger("IsTouchTrigger");
    anim.SetTrigger("NoSuchTrigger");
    // Calls are traced, not changes of state: entering Default at the start and returning to it
    // through the exit leave no line, while the unknown trigger leaves one although no transition
    // has that name.
    EXPECT_EQ(tw.lines("anim."), (std::vector<std::string>{"0.000 anim.play Led \"Default\"", "0.000 anim.trigger Led \"IsTouchTrigger\"",
                                                           "0.500 anim.trigger Led \"IsTouchTrigger\"",
                                                           "0.500 anim.trigger Led \"NoSuchTrigger\""}));
}

TEST(AnimatorTest, AnActiveTrackSwitchesItsChildAsTheSceneWouldWakingItsComponents) {
    test::TestWorld tw;
    OneController lib;
    std::string error;
    auto c = parseController(R"({"default": "Default", "states": {
        "Default": {"tracks": [{"target": "Show", "property": "active", "keys": [[0, false]]}]},
        "On": {"tracks": [{"target": "Show", "property": "active", "keys": [[0, true]]}]}},
        "triggers": [{"trigger": "Go", "to": "On"}]})", error);
    ASSERT_TRUE(c) << error;
    lib.c = *c;
    tw.world.setAnimations(&lib);
    Object& owner = tw.world.createRoot("Owner");
    Animator& anim = owner.addComponent<Animator>();
    anim.controller_.name = "show";
    Object& show = owner.addChild("Show");
    show.addComponent<Probe>();
    // Matches what the Default track asks for, so the first step finds nothing to change; the one
    // "false" line expected below stands for both.
    show.SetActive(false);
    tw.step();
    g_events.clear();
    anim.SetTrigger("Go");
    EXPECT_TRUE(show.activeSelf());
    // The switch happens inside SetTrigger, with no step between. There is no second awake, since
    // the probe woke before the list was cleared.
    EXPECT_EQ(g_events, (std::vector<std::string>{"Show:enable"}));
    EXPECT_EQ(tw.lines("object.active"), (std::vector<std::string>{"0.000 object.active Owner/Show false", "0.000 object.active Owner/Show true"}));
    anim.Play("Default");
    EXPECT_FALSE(show.activeSelf());
    EXPECT_EQ(g_events.back(), "Show:disable");
}

TEST(AnimatorTest, AControllerWhoseNamesAreNotTextIsRefusedWithWhy) {
    const std::string states = R"("states": {"Default": {}, "Lit": {}})";
    struct Case {
        std::string text;
        std::string why;
    };
    // Each case spoils a single name, with a list or a number where text belongs, and keeps the
    // states valid, so the message can only come from that name.
    const Case cases[] = {
        {"{" + states + R"(, "default": ["Lit"]})", "default is not a state's name"},
        {"{" + states + R"(, "triggers": [{"trigger": "T", "from": [0], "to": "Lit"}]})", "a trigger is {\"trigger\", \"from\", \"to\"}"},
        {"{" + states + R"(, "triggers": [{"trigger": "T", "to": 1}]})", "a trigger is {\"trigger\", \"from\", \"to\"}"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parseController(c.text, error)) << c.text;
        EXPECT_EQ(error, c.why) << c.text;
    }
    std::string error;
    // The same states with proper names are accepted, and a trigger may leave out "from".
    auto fine = parseController("{" + states + R"(, "default": "Lit", "triggers": [{"trigger": "T", "to": "Default"}]})", error);
    ASSERT_TRUE(fine) << error;
    EXPECT_EQ(fine->defaultState, "Lit");
}

}  // namespace
}  // namespace vantor
