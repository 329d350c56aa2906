/*
 * Checks components that show their object after a delay, with simulated frames at 120 a second
 * and the traced times as the result. One table covers the operations with fixed delays, and
 * scenarios cover overlapping calls and hides in between. Further tests cover the delay taken from
 * myFloat, a show on an object already active, and an operation that a scene may not bind. A show
 * on a visible object leaves no line, so the object has to be hidden first for a later show to be
 * seen.
 */
#include <gtest/gtest.h>

#include "platform/scene/scene_reader.h"
#include "util/timed_show.h"
#include "util_rig.h"

namespace vantor {
namespace {

using test::call;
using test::play;
using test::TestWorld;
using test::timesOf;
using Times = std::vector<std::string>;

// The expected time is not worked out from the operation's name: Cre_obj_605S is due at 6.500. A
// delay that meets a frame exactly uses that frame, as 0.025 does with frame 3.
struct Delay {
    const char* type;
    const char* op;
    const char* shownAt;  // frame time at 120 fps of the first frame at or past the delay
};

// Every operation in its own hidden object, all called in frame 0.
const Delay kShowDelays[] = {
    {"CreateObj", "Cre_obj_0_01", "0.017"},     {"CreateObj", "Cre_obj_0_025", "0.025"},
    {"CreateObj", "Cre_obj_05", "0.500"},       {"CreateObj", "Cre_obj_05S", "0.500"},
    {"CreateObj", "Cre_obj_0_5", "0.500"},      {"CreateObj", "Cre_obj", "3.000"},
    {"CreateObj", "Cre_obj_3", "3.000"},        {"CreateObj", "Cre_obj_3_5", "3.500"},
    {"CreateObj", "Cre_obj_4_5", "4.500"},      {"CreateObj", "Cre_obj_5S", "5.000"},
    {"CreateObj", "Cre_PoweredLever", "0.167"}, {"CreateObj", "Cre_obj7", "7.000"},
    {"CreateObj", "Cre_obj_1S", "1.000"},       {"CreateObj", "Cre_obj_1_5S", "1.500"},
    {"CreateObj", "Cre_obj_1_8S", "1.800"},     {"CreateObj", "Cre_obj_2_5S", "2.500"},
    {"CreateObj", "Cre_obj_3S", "3.000"},       {"CreateObj", "Cre_obj_4S", "4.000"},
    {"CreateObj", "Cre_obj_5_5S", "5.500"},     {"CreateObj", "Cre_obj_7S", "7.000"},
    {"CreateObj", "Cre_obj_9S", "9.000"},       {"CreateObj", "Cre_obj_605S", "6.500"},
    {"CreateObj", "Cre_obj_15S", "15.000"},     {"CreateObj", "Cre_obj_2S", "2.000"},
    {"CreateObj_01S", "Cre_obj1S", "0.100"},    {"CreateObj_025S", "Cre_obj1S", "0.250"},
    {"CreateObj_1S", "Cre_obj1S", "1.000"},
};

// The fields text follows the type directly, so it must begin with a comma when it is not empty.
std::string hiddenObjectWith(const std::string& name, const std::string& type, const std::string& fields = "") {
    return R"({ "name": ")" + name + R"(", "active": false, "components": [ { "type": ")" + type + "\"" + fields + " } ] }";
}

TEST(TimedShow, EachOperationShowsItsObjectAfterItsOwnDelay) {
    TestWorld tw;
    std::string objects;
    for (const Delay& d : kShowDelays)
        objects += (objects.empty() ? "" : ",") + hiddenObjectWith(std::string(d.type) + "-" + d.op, d.type);
    tw.load(R"({ "name": "Shows", "objects": [ )" + objects + " ] }");
    tw.step();
    // Every object is inactive here, so the delays have to run on hidden objects.
    for (const Delay& d : kShowDelays) call(tw, std::string(d.type) + "-" + d.op, d.type, d.op);
    // Runs past the longest delay in the table, 15 seconds.
    tw.runUntil(16);
    for (const Delay& d : kShowDelays)
        EXPECT_EQ(timesOf(tw, std::string("object.active ") + d.type + "-" + d.op + " true"), Times{d.shownAt}) << d.op;
}

TEST(TimedShow, DelayCountsFromTheFrameOfTheCall) {
    TestWorld tw;
    // The call falls on frame 6. The due time of 0.210 is 25.2 frames in, so the show waits for
    // frame 26, and 26/120 is 0.217.
    tw.load(R"({ "name": "S", "objects": [ )" + hiddenObjectWith("Lever", "CreateObj") + " ] }");
    // Called in the frame at 0.050: 0.16 s later is 0.210, between the frames at 0.208 and 0.217.
    play(tw, {{0.05, [&] { call(tw, "Lever", "CreateObj", "Cre_PoweredLever"); }}}, 1);
    EXPECT_EQ(timesOf(tw, "object.active Lever true"), Times{"0.217"});
}

struct ShowScenario {
    const char* name;
    std::vector<std::pair<double, const char*>> calls;  // time, operation (or "hide")
    // Holds visible changes only, so it can be shorter than the list of calls.
    Times shownAt;
};

// Pending shows are independent: none cancels or moves another, and hiding the object cancels
// none of them.
const ShowScenario kPendingShows[] = {
    {"second call a second later changes nothing visible", {{0, "Cre_obj_3"}, {1, "Cre_obj_3"}}, {"3.000"}},
    {"second call still fires after a hide", {{0, "Cre_obj_3"}, {1, "Cre_obj_3"}, {3.5, "hide"}}, {"3.000", "4.000"}},
    {"a shorter later call fires first", {{0, "Cre_obj_5S"}, {1, "Cre_obj_1S"}, {2.5, "hide"}}, {"2.000", "5.000"}},
    {"hiding between call and show cancels nothing", {{0, "Cre_obj_2S"}, {1, "hide"}}, {"2.000"}},
};

TEST(TimedShow, PendingShowsFireIndependently) {
    // The first two rows make the same calls. The second show is due at 4 and leaves no line while
    // Panel is visible, but the hide at 3.5 brings it out as "4.000". In the third row the call at
    // 1 fires at 2, and the hide at 2.5 lets the older call be seen at 5.
    for (const ShowScenario& s : kPendingShows) {
        TestWorld tw;
        tw.load(R"({ "name": "S", "objects": [ )" + hiddenObjectWith("Panel", "CreateObj") + " ] }");
        std::vector<test::Step> steps;
        for (auto& [at, op] : s.calls)
            steps.push_back({at, [&tw, op = std::string(op)] {
                                 // "hide" sets the flag directly, past the component, to prove
                                 // that pending shows do not depend on who changed it.
                                 if (op == "hide") tw.world.find("Panel")->SetActive(false);
                                 else call(tw, "Panel", "CreateObj", op);
                             }});
        play(tw, steps, 10);
        EXPECT_EQ(timesOf(tw, "object.active Panel true"), s.shownAt) << s.name;
    }
}

TEST(TimedShow, ShowOnAnActiveObjectChangesNothing) {
    TestWorld tw;
    tw.load(R"({ "name": "S", "objects": [ { "name": "Panel", "components": [ { "type": "CreateObj_1S" } ] } ] })");
    // Runs one second past the due time, so the empty trace cannot mean that the show was still to
    // come.
    play(tw, {{0, [&] { call(tw, "Panel", "CreateObj_1S", "Cre_obj1S"); }}}, 2);
    EXPECT_TRUE(tw.lines("object.active").empty());
    EXPECT_TRUE(test::activeSelf(tw, "Panel"));
}

TEST(TimedShow, MyFloatIsReadWhenTheOperationIsCalled) {
    TestWorld tw;
    tw.load(R"({ "name": "S", "objects": [ )" + hiddenObjectWith("Panel", "CreateObj", R"(, "myFloat": 2)") + " ] }");
    // Gives direct access to the component, so the field can be changed between two calls.
    auto& show = test::componentOf<util::CreateObj>(tw, "Panel", "CreateObj");
    // The first call reads 2 and is due at 2, whatever is written at 0.5. The hide at 2.5 makes
    // room for a second visible show, and the call at 3 reads 5 and is due at 8.
    play(tw,
         {{0, [&] { call(tw, "Panel", "CreateObj", "Cre_obj_S"); }},
          {0.5, [&] { show.myFloat = 5; }},  // does not move the pending show
          {2.5, [&] { tw.world.find("Panel")->SetActive(false); }},
          {3, [&] { call(tw, "Panel", "CreateObj", "Cre_obj_S"); }}},
         9);
    EXPECT_EQ(timesOf(tw, "object.active Panel true"), (Times{"2.000", "8.000"}));
}

TEST(TimedShow, MyFloatLeftUnsetShowsInTheNextFrame) {
    TestWorld tw;
    tw.load(R"({ "name": "S", "objects": [ )" + hiddenObjectWith("Panel", "CreateObj") + " ] }");
    // Even with no delay set, the show does not happen inside the call: the call is made in frame
    // 60 at 0.500 and the change comes in frame 61, at 61/120 or 0.508.
    play(tw, {{0.5, [&] { call(tw, "Panel", "CreateObj", "Cre_obj_S"); }}}, 1);
    EXPECT_EQ(timesOf(tw, "object.active Panel true"), Times{"0.508"});
}

TEST(TimedShow, ShowDummyIsNotBindableFromAScene) {
    TestWorld tw;
    // Reads the scene directly, because the failed build is the result wanted here. The rest of
    // the scene has to stay valid, so that the ShowDummy binding is what makes the build fail.
    SceneBuild build = readScene(tw.world, R"({ "name": "S", "objects": [
        { "name": "Panel", "components": [ { "type": "CreateObj" }, { "type": "Button", "onClick": [
            { "target": "Panel", "component": "CreateObj", "call": "ShowDummy" } ] } ] } ] })",
                                 "s.json", nullptr);
    EXPECT_FALSE(build.ok());
}

}  // namespace
}  // namespace vantor
