/*
 * Checks components that hide an object after a delay, by running simulated time at 120 frames a
 * second and comparing the times in the trace. One table gives each operation its expected time,
 * and another plays overlapping calls on a single object. Times are compared as whole lists of
 * three-decimal strings, so a missing, extra or late change fails. Setting a flag to its present
 * value leaves no line, so some scenarios switch the object back just to make a later change
 * visible.
 */
#include <gtest/gtest.h>

#include "util_rig.h"

namespace vantor {
namespace {

using test::call;
using test::play;
using test::TestWorld;
using test::timesOf;
using Times = std::vector<std::string>;

// Type and operation together name the object of a row, because Des_obj1S appears under two types.
struct Delay {
    const char* type;
    const char* op;
    const char* hiddenAt;  // frame time at 120 fps of the first frame at or past the delay
};

// The times follow what the operations do, not what their names suggest: Des_obj_1_08S is due at
// 1.500. A delay that falls between frames shows at the next one, so 0.01 s passes frame 1 (0.008)
// and lands on frame 2 (0.017).
const Delay kHideDelays[] = {
    {"DestroyObj", "Des_obj_0_01", "0.017"},     {"DestroyObj", "Des_obj_1", "1.000"},
    {"DestroyObj", "Des_obj_05S", "0.500"},      {"DestroyObj", "Des_obj_0_5", "0.500"},
    {"DestroyObj", "Des_obj_5_S", "5.000"},      {"DestroyObj", "Des_obj", "3.000"},
    {"DestroyObj", "Des_obj_3", "3.000"},        {"DestroyObj", "Des_4_obj", "4.000"},
    {"DestroyObj", "Des_4_2_Second", "4.200"},   {"DestroyObj", "Des_4_5obj", "4.500"},
    {"DestroyObj", "Des_5_Second", "5.000"},     {"DestroyObj", "Des_PoweredLever", "0.167"},
    {"DestroyObj", "Des_obj7", "7.000"},         {"DestroyObj", "Des_obj_11_S", "11.000"},
    {"DestroyObj", "Des_obj_01S", "0.100"},      {"DestroyObj", "Des_obj_1_5S", "1.500"},
    {"DestroyObj", "Des_obj_1_08S", "1.500"},    {"DestroyObj", "Des_obj_075S", "0.750"},
    {"DestroyObj", "Des_obj_1S", "1.000"},       {"DestroyObj", "Des_obj_2_5S", "2.500"},
    {"DestroyObj", "Des_obj_3S", "3.000"},       {"DestroyObj", "Des_obj_4_S", "4.000"},
    {"DestroyObj", "Des_obj_9_S", "9.000"},      {"DestroyObj", "Des_obj_10_S", "10.000"},
    {"DestroyObj", "Des_obj_8_S", "8.000"},      {"DestroyObj", "Des_obj_18_S", "18.000"},
    {"DestroyObj_025S", "Des_obj1S", "0.250"},   {"DestroyObj_1S", "Des_obj1S", "1.000"},
};

std::string objectWith(const std::string& name, const std::string& components, bool active = true) {
    // The components text is pasted between the brackets as it stands: several entries need their
    // own commas, and an empty string gives an object with no components.
    return R"({ "name": ")" + name + R"(", "active": )" + (active ? "true" : "false") + R"(, "components": [ )" + components + " ] }";
}
std::string scene(const std::string& objects) { return R"({ "name": "S", "objects": [ )" + objects + " ] }"; }

TEST(TimedRemoval, EachOperationHidesItsObjectAfterItsOwnDelay) {
    TestWorld tw;
    std::string objects;
    for (const Delay& d : kHideDelays)
        objects += (objects.empty() ? "" : ",") + objectWith(std::string(d.type) + "-" + d.op, R"({ "type": ")" + std::string(d.type) + "\" }");
    tw.load(scene(objects));
    // Brings the world to its frame at 0.000, so the calls below count from zero.
    tw.step();
    for (const Delay& d : kHideDelays) call(tw, std::string(d.type) + "-" + d.op, d.type, d.op);
    // Runs past the longest delay in the table, 18 seconds.
    tw.runUntil(19);
    // The space before false ends the object's name, so Des_obj does not also match the lines of
    // Des_obj_3.
    for (const Delay& d : kHideDelays)
        EXPECT_EQ(timesOf(tw, std::string("object.active ") + d.type + "-" + d.op + " false"), Times{d.hiddenAt}) << d.op;
}

TEST(TimedRemoval, ActivateMeShowsAtOnceInEveryClass) {
    for (const char* type : {"DestroyObj", "DestroyObj_025S", "DestroyObj_1S"}) {
        TestWorld tw;
        tw.load(scene(objectWith("Panel", R"({ "type": ")" + std::string(type) + "\" }", false)));
        // Panel starts hidden, so the operation has to work on an inactive object, and its line
        // must carry the time of the call itself.
        play(tw, {{0.5, [&] { call(tw, "Panel", type, "ActivateMe"); }}}, 1);
        EXPECT_EQ(timesOf(tw, "object.active Panel true"), Times{"0.500"}) << type;
    }
}

struct RemovalScenario {
    const char* name;
    std::vector<std::pair<double, const char*>> calls;  // time, operation ("show": set active from outside)
    Times hiddenAt;
    Times shownAt;
};

// Each timed call runs a routine of its own: nothing cancels, replaces or restarts another.
const RemovalScenario kPendingRemovals[] = {
    {"ActivateMe does not cancel a pending removal", {{0, "Des_obj_3"}, {1, "ActivateMe"}}, {"3.000"}, {}},
    {"a later shorter removal comes first, the earlier still fires",
     {{0, "Des_obj_3"}, {0, "Des_obj_1"}, {2, "ActivateMe"}}, {"1.000", "3.000"}, {"2.000"}},
    {"showing from outside cancels nothing", {{0, "Des_obj_1"}, {0.5, "show"}}, {"1.000"}, {}},
    {"a removal called while hidden still fires", {{0, "Des_obj_0_5"}, {0.6, "Des_obj_1"}, {0.8, "show"}},
     {"0.500", "1.600"}, {"0.800"}},
};

TEST(TimedRemoval, PendingRemovalsFireIndependently) {
    // In the second row the object hides at 1, is shown at 2 and hides again at 3, when the first
    // call comes due. In the first row ActivateMe finds the object still showing, so no show is
    // expected. In the last row a call at 0.6 is due at 1.6, and the show at 0.8 is what lets that
    // hide be seen.
    for (const RemovalScenario& s : kPendingRemovals) {
        TestWorld tw;
        tw.load(scene(objectWith("Panel", R"({ "type": "DestroyObj" })")));
        std::vector<test::Step> steps;
        // Each step keeps its own copy of the operation name but only a reference to the world, so
        // the steps must run before tw goes out of scope.
        for (auto& [at, op] : s.calls)
            steps.push_back({at, [&tw, op = std::string(op)] {
                                 if (op == "show") tw.world.find("Panel")->SetActive(true);
                                 else call(tw, "Panel", "DestroyObj", op);
                             }});
        play(tw, steps, 10);
        EXPECT_EQ(timesOf(tw, "object.active Panel false"), s.hiddenAt) << s.name;
        EXPECT_EQ(timesOf(tw, "object.active Panel true"), s.shownAt) << s.name;
    }
}

TEST(TimedRemoval, ShowAndHideOnOneObjectDoNotCancelEachOther) {
    TestWorld tw;
    tw.load(scene(objectWith("Panel", R"({ "type": "DestroyObj" }, { "type": "CreateObj" })")));
    play(tw,
         {{0, [&] {
               // The show is due at 3 and would leave no line on a visible object; the hide at 1
               // makes it visible in the trace.
               call(tw, "Panel", "CreateObj", "Cre_obj_3");
               call(tw, "Panel", "DestroyObj", "Des_obj_1");
           }}},
         5);
    EXPECT_EQ(timesOf(tw, "object.active Panel false"), Times{"1.000"});
    EXPECT_EQ(timesOf(tw, "object.active Panel true"), Times{"3.000"});
}

// --- AwakeUI: hides UI four seconds after it wakes, once per component.

TEST(AwakeUI, HidesItsTargetFourSecondsAfterWakingAndOnlyOnce) {
    TestWorld tw;
    tw.load(scene(objectWith("Timer", R"({ "type": "AwakeUI", "UI": { "ref": "Notice" } })") + "," +
                  objectWith("Notice", "")));
    // Notice is shown again after its hide at 4, then Timer is switched off and on. A wait
    // restarted at 7 would hide Notice at 11, so the run goes on to 15 to rule that out.
    play(tw,
         {{5, [&] { tw.world.find("Notice")->SetActive(true); }},
          {6, [&] { tw.world.find("Timer")->SetActive(false); }},
          {7, [&] { tw.world.find("Timer")->SetActive(true); }}},
         15);
    EXPECT_EQ(timesOf(tw, "object.active Notice false"), Times{"4.000"});
    EXPECT_TRUE(test::activeSelf(tw, "Notice"));
}

TEST(AwakeUI, WakesWhenItsObjectIsFirstShown) {
    TestWorld tw;
    tw.load(scene(objectWith("Timer", R"({ "type": "AwakeUI", "UI": { "ref": "Timer" } })", false)));
    // Timer is inactive when loaded, so the four seconds count from 2, when it is first shown, and
    // not from the load.
    play(tw, {{2, [&] { tw.world.find("Timer")->SetActive(true); }}}, 10);
    EXPECT_EQ(timesOf(tw, "object.active Timer false"), Times{"6.000"});
}

TEST(AwakeUI, TargetDestroyedBeforeTheWaitEndsIsLeftAlone) {
    TestWorld tw;
    tw.load(scene(objectWith("Timer", R"({ "type": "AwakeUI", "UI": { "ref": "Notice" } })") + "," +
                  objectWith("Notice", "")));
    // Notice is gone at 1 and the wait ends at 4, so running to 5 covers the moment when the
    // missing target is met.
    play(tw, {{1, [&] { tw.world.destroy(*tw.world.find("Notice")); }}}, 5);
    EXPECT_TRUE(tw.logs().empty());
    EXPECT_TRUE(tw.lines("object.active").empty());
}

}  // namespace
}  // namespace vantor
