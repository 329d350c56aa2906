/*
 * Checks components that show one list of objects and hide another: the order of their steps, and
 * how they treat null lists and entries without an object. A scene is assembled from a component
 * type and a JSON fragment, ListImpact is called on Ctl, and the traced events are compared with
 * the expected ones. The pairwise types interleave shows and hides, while the checked type
 * finishes its shows first, so the shared table holds two expectations per case.
 */
#include <gtest/gtest.h>

#include "platform/scene/scene_reader.h"
#include "util_rig.h"

namespace vantor {
namespace {

using test::call;
using test::eventsOf;
using test::TestWorld;
using Events = std::vector<std::string>;

// ShowAndHideUIList and UIShowAndHideGroup are one behaviour under two names.
const char* const kPairwise[] = {"ShowAndHideUIList", "UIShowAndHideGroup"};
constexpr const char* kChecked = "UIShowAndHideList";

// A and B hidden, C and D shown; the component under test sits on Ctl.
std::string pairScene(const std::string& type, const std::string& lists) {
    // An empty fragment also drops the comma before it, so both fields are missing from the JSON,
    // which is a different case from giving them as null.
    return R"({ "name": "L", "objects": [
        { "name": "A", "active": false }, { "name": "B", "active": false }, { "name": "C" }, { "name": "D" },
        { "name": "Ctl", "components": [ { "type": ")" + type + "\"" + (lists.empty() ? "" : ", " + lists) + R"( } ] } ] })";
}

struct PairCase {
    const char* name;
    const char* lists;
    Events pairwise;      // ShowAndHideUIList, UIShowAndHideGroup: show i, hide j for every (i, j)
    Events showThenHide;  // UIShowAndHideList: all shows, then all hides
};

// A line is expected where an object's state changes, not for each call. In the first case the
// pairs run (A,C), (A,D), (B,C), (B,D): A is shown and C hidden, then D hidden, then B shown, and
// the last pair changes nothing. With an empty list there are no pairs, so the pairwise types do
// nothing, while the checked type still handles its other list.
const PairCase kPairCases[] = {
    {"order of steps", R"("List_Show": [ { "ref": "A" }, { "ref": "B" } ], "List_Hide": [ { "ref": "C" }, { "ref": "D" } ])",
     {"object.active A true", "object.active C false", "object.active D false", "object.active B true"},
     {"object.active A true", "object.active B true", "object.active C false", "object.active D false"}},
    {"empty hide list", R"("List_Show": [ { "ref": "A" } ], "List_Hide": [])", {}, {"object.active A true"}},
    {"empty show list", R"("List_Show": [], "List_Hide": [ { "ref": "C" } ])", {}, {"object.active C false"}},
    {"both lists left out", "", {}, {}},
    {"object in both lists", R"("List_Show": [ { "ref": "A" } ], "List_Hide": [ { "ref": "A" }, { "ref": "C" } ])",
     {"object.active A true", "object.active A false", "object.active A true", "object.active C false"},  // ends shown
     {"object.active A true", "object.active A false", "object.active C false"}},                        // ends hidden
};

TEST(ListPairs, SideBySide) {
    for (const PairCase& c : kPairCases) {
        const std::string lists = c.lists;
        for (const char* type : kPairwise) {
            // Each type gets a fresh world, because objects already switched by an earlier run
            // would leave no events to compare.
            TestWorld tw;
            tw.load(pairScene(type, lists));
            call(tw, "Ctl", type, "ListImpact");
            EXPECT_EQ(eventsOf(tw, "object.active"), c.pairwise) << c.name << " / " << type;
        }
        TestWorld tw;
        tw.load(pairScene(kChecked, lists));
        call(tw, "Ctl", kChecked, "ListImpact");
        EXPECT_EQ(eventsOf(tw, "object.active"), c.showThenHide) << c.name << " / " << kChecked;
    }
}

TEST(ListPairs, AbsentListWarnsOnEveryCallAndChangesNothing) {
    for (const char* lists : {R"("List_Show": null, "List_Hide": [ { "ref": "C" } ])", R"("List_Show": [ { "ref": "A" } ], "List_Hide": null)"}) {
        TestWorld tw;
        tw.load(pairScene(kChecked, lists));
        call(tw, "Ctl", kChecked, "ListImpact");
        call(tw, "Ctl", kChecked, "ListImpact");
        EXPECT_EQ(eventsOf(tw, " log."), (Events{"log.warning \"หนึ่งในรายการเป็น null ใน NeoModern5ShowAndHideList\"",
                                                  "log.warning \"หนึ่งในรายการเป็น null ใน NeoModern5ShowAndHideList\""}))
            << lists;
        // The list that was given is not applied either: C stays shown in the first case and A
        // hidden in the second.
        EXPECT_TRUE(tw.lines("object.active").empty()) << lists;
    }
}

TEST(ListPairs, CheckedListsPassOverEntriesWithoutAnObject) {
    TestWorld tw;
    tw.load(pairScene(kChecked, R"("List_Show": [ null, { "ref": "A" }, { "ref": "B" } ], "List_Hide": [ { "ref": "C" }, null, { "ref": "D" } ])"));
    // B is destroyed after loading, so its entry was valid in the scene but has no object by the
    // time of the call. It must be passed over silently, just like the null entries.
    tw.world.destroy(*tw.world.find("B"));
    call(tw, "Ctl", kChecked, "ListImpact");
    EXPECT_EQ(eventsOf(tw, "object.active"), (Events{"object.active A true", "object.active C false", "object.active D false"}));
    EXPECT_TRUE(tw.logs().empty());
}

// Only the checked component accepts an absent list or an entry without an object from a scene.
TEST(ListPairs, PairwiseListsMustBeGivenInTheScene) {
    for (const char* type : kPairwise)
        for (const char* lists : {R"("List_Show": null, "List_Hide": [])", R"("List_Show": [ null ], "List_Hide": [])"}) {
            TestWorld tw;
            // readScene is called directly because TestWorld::load would report the expected
            // errors as test failures.
            EXPECT_FALSE(readScene(tw.world, pairScene(type, lists), "l.json", nullptr).ok()) << type << " " << lists;
        }
}

}  // namespace
}  // namespace vantor
