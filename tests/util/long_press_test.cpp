#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/ui/button.h"
#include "util_rig.h"

namespace vantor {
namespace {

using test::TestWorld;
using test::timesOf;
using Times = std::vector<std::string>;

constexpr const char* kPlain = "LongPressButton";
constexpr const char* kWithClick = "LongPressButtonAndPutButton";

// A button whose own click plays Sounds/Own, with the long-press component under test: its
// long press plays Sounds/Long and, with a click action of its own, its click Sounds/Short.
std::string pressScene(const std::string& type, double hold, bool interactable) {
    std::string clicks = type == kWithClick ? R"(, "onClick": [ { "target": "Sounds/Short", "component": "AudioSource", "call": "Play" } ])" : "";
    return R"({ "name": "Press", "objects": [
        { "name": "Sounds", "children": [
            { "name": "Long", "components": [ { "type": "AudioSource" } ] },
            { "name": "Short", "components": [ { "type": "AudioSource" } ] },
            { "name": "Own", "components": [ { "type": "AudioSource" } ] } ] },
        { "name": "Pad", "rect": [0, 0, 200, 200], "components": [
            { "type": "Image" },
            { "type": "Button", "interactable": )" + std::string(interactable ? "true" : "false") + R"(,
              "onClick": [ { "target": "Sounds/Own", "component": "AudioSource", "call": "Play" } ] },
            { "type": ")" + type + R"(", "holdDuration": )" + std::to_string(hold) + R"(,
              "onLongPress": [ { "target": "Sounds/Long", "component": "AudioSource", "call": "Play" } ])" + clicks + R"( } ] } ] })";
}

struct Event {
    double at;
    const char* what;  // down, up (a click follows it), on, off (interactable), clock+, clock-
};

struct PressCase {
    const char* name;
    const char* type;
    double hold;
    bool interactable;
    std::vector<Event> events;
    Times longAt;   // onLongPress ran
    Times shortAt;  // the component's own onClick ran
    Times ownAt;    // the button's own click actions ran
};

const PressCase kPresses[] = {
    // LongPressButton: idle -> held -> (fired) -> idle
    {"released before the hold", kPlain, 0.5, true, {{0, "down"}, {0.45, "up"}}, {}, {}, {"0.450"}},
    {"held past the hold fires once while down", kPlain, 0.5, true, {{0, "down"}, {0.7, "up"}}, {"0.500"}, {}, {"0.700"}},
    {"holding on runs nothing more", kPlain, 0.5, true, {{0, "down"}, {3, "up"}}, {"0.500"}, {}, {"3.000"}},
    {"hold of one second, pressed at 0.05 s", kPlain, 1, true, {{0.05, "down"}, {2, "up"}}, {"1.050"}, {}, {"2.000"}},
    // 0.3 as a 32-bit float lies just above 0.3: the check at 0.3 s is short of it.
    {"low end of the range comes from a later check", kPlain, 0.3, true, {{0, "down"}, {1, "up"}}, {"0.400"}, {}, {"1.000"}},
    {"not interactable runs nothing", kPlain, 0.5, false, {{0, "down"}, {0.7, "up"}}, {}, {}, {}},
    {"two long presses", kPlain, 0.5, true, {{0, "down"}, {0.7, "up"}, {1, "down"}, {1.7, "up"}}, {"0.500", "1.500"}, {}, {"0.700", "1.700"}},
    // The first press's routine, still waiting, measures from the second press: the first
    // routine to reach the hold fires and the other sees the press is long and ends.
    {"second press within 0.1 s of the release fires once", kPlain, 0.5, true,
     {{0, "down"}, {0.225, "up"}, {0.25, "down"}, {1, "up"}}, {"0.750"}, {}, {"0.225", "1.000"}},
    // LongPressButtonAndPutButton: the long mark lasts until the next press.
    {"short press runs the click", kWithClick, 0.5, true, {{0, "down"}, {0.2, "up"}}, {}, {"0.200"}, {"0.200"}},
    {"long press swallows the click after it", kWithClick, 0.5, true, {{0, "down"}, {0.7, "up"}}, {"0.500"}, {}, {"0.700"}},
    {"next press clears the long mark", kWithClick, 0.5, true, {{0, "down"}, {0.7, "up"}, {1, "down"}, {1.1, "up"}},
     {"0.500"}, {"1.100"}, {"0.700", "1.100"}},
    {"not interactable: short press runs nothing", kWithClick, 0.5, false, {{0, "down"}, {0.2, "up"}}, {}, {}, {}},
    {"not interactable: a long press still swallows the click", kWithClick, 0.5, false,
     {{0, "down"}, {0.6, "on"}, {0.7, "up"}}, {}, {}, {"0.700"}},
    // Its routines do not stop at a long press: the first press's routine fires again.
    {"second press within 0.1 s of the release can fire twice", kWithClick, 0.5, true,
     {{0, "down"}, {0.225, "up"}, {0.25, "down"}, {1, "up"}}, {"0.750", "0.800"}, {"0.225"}, {"0.225", "1.000"}},
    // The device's clock moving during a hold changes nothing: the hold is on the frame clock.
    {"clock set forward during a hold", kPlain, 0.5, true, {{0, "down"}, {0.2, "clock+"}, {0.7, "up"}}, {"0.500"}, {}, {"0.700"}},
    {"clock set back during a hold", kPlain, 0.5, true, {{0, "down"}, {0.2, "clock-"}, {0.7, "up"}}, {"0.500"}, {}, {"0.700"}},
    {"clock set forward before a short press ends", kWithClick, 0.5, true, {{0, "down"}, {0.1, "clock+"}, {0.3, "up"}},
     {}, {"0.300"}, {"0.300"}},
    {"clock set back during a long hold", kWithClick, 0.5, true, {{0, "down"}, {0.3, "clock-"}, {0.7, "up"}}, {"0.500"}, {}, {"0.700"}},
};

TEST(LongPress, StateTables) {
    for (const PressCase& c : kPresses) {
        TestWorld tw;
        FixedWallClock clock;
        clock.micros = 1'700'000'000'000'000;
        tw.world.setWallClock(&clock);
        tw.load(pressScene(c.type, c.hold, c.interactable));
        Object& pad = *tw.world.find("Pad");
        std::vector<test::Step> steps;
        for (const Event& e : c.events)
            steps.push_back({e.at, [&, what = std::string(e.what)] {
                                 if (what == "down") tw.world.input().down(pad);
                                 if (what == "up") tw.world.input().up(pad);
                                 if (what == "on" || what == "off") pad.getComponent<Button>()->setInteractable(what == "on");
                                 if (what == "clock+") clock.micros += 3600LL * kMicrosPerSecond;
                                 if (what == "clock-") clock.micros -= 3600LL * kMicrosPerSecond;
                             }});
        test::play(tw, steps, 4);
        EXPECT_EQ(timesOf(tw, "sound.play Sounds/Long"), c.longAt) << c.name;
        EXPECT_EQ(timesOf(tw, "sound.play Sounds/Short"), c.shortAt) << c.name;
        EXPECT_EQ(timesOf(tw, "sound.play Sounds/Own"), c.ownAt) << c.name;
        EXPECT_TRUE(tw.logs().empty()) << c.name;
    }
}

TEST(LongPress, RoutinesEndAfterTheRelease) {
    for (const char* type : {kPlain, kWithClick}) {
        TestWorld tw;
        tw.load(pressScene(type, 0.5, true));
        Object& pad = *tw.world.find("Pad");
        test::play(tw, {{0, [&] { tw.world.input().down(pad); }}, {0.2, [&] { tw.world.input().up(pad); }}}, 0.3);
        EXPECT_EQ(tw.world.pendingRoutines(), 0u) << type;
    }
}

TEST(LongPress, BringsItsButtonAlong) {
    for (const char* type : {kPlain, kWithClick}) {
        TestWorld tw;
        tw.load(R"({ "name": "P", "objects": [ { "name": "Pad", "components": [ { "type": "Image" }, { "type": ")" +
                std::string(type) + R"(" } ] } ] })");
        EXPECT_NE(tw.world.find("Pad")->getComponent<Button>(), nullptr) << type;
    }
}

}  // namespace
}  // namespace vantor
