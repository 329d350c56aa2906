/*
 * Runs the components that show and hide groups of objects, and checks which objects end up active
 * and in what order they changed. A test loads a JSON scene into a fresh TestWorld, calls
 * operations by name, then reads back either the active flags or the trace. Setting a flag to the
 * value it already has leaves no trace line, so the expected event lists hold real changes only.
 */
#include <gtest/gtest.h>

#include "util_rig.h"

namespace vantor {
namespace {

using test::activeSelf;
using test::call;
using test::eventsOf;
using test::TestWorld;
using Events = std::vector<std::string>;

// Four objects A to D (B and D hidden at first) and a controller object the components sit on.
std::string groupsScene(const std::string& controller) {
    return R"({ "name": "G", "objects": [
        { "name": "A" }, { "name": "B", "active": false }, { "name": "C" }, { "name": "D", "active": false },
        { "name": "Ctl", "components": [ )" + controller + R"( ] } ] })";
}

// Gives one character for each object in the fixed order A to D: its letter if its own flag is
// set, otherwise a dash. The freshly loaded scene reads "A-C-".
std::string flags(TestWorld& tw) {
    std::string out;
    for (const char* name : {"A", "B", "C", "D"}) out += activeSelf(tw, name) ? name : "-";
    return out;
}

TEST(ButtonShowHideManager, AlternatesTheTwoGroups) {
    struct Case {
        const char* name;
        const char* fields;
        std::vector<std::string> flagsAfterEachCall;
    };
    // The last row depends on the order inside a call. B is in both groups, so the first call
    // shows A and B, then hides B: "A-C-". The second shows B, then hides A and B: "--C-". C is in
    // neither group and keeps its flag.
    const Case cases[] = {
        {"default flag: first group first", R"("SceneObjects1": [ { "ref": "A" }, { "ref": "B" } ], "SceneObjects2": [ { "ref": "C" } ])",
         {"AB--", "--C-", "AB--"}},
        {"flag set false: second group first",
         R"("SceneObjects1": [ { "ref": "A" }, { "ref": "B" } ], "SceneObjects2": [ { "ref": "C" } ], "isFirstAnimation": false)",
         {"--C-", "AB--", "--C-"}},
        {"empty first array: the first call only hides", R"("SceneObjects2": [ { "ref": "A" }, { "ref": "C" } ])",
         {"----", "A-C-", "----"}},
        {"an object in both groups ends hidden", R"("SceneObjects1": [ { "ref": "A" }, { "ref": "B" } ], "SceneObjects2": [ { "ref": "B" } ])",
         {"A-C-", "--C-", "A-C-"}},
    };
    for (const Case& c : cases) {
        TestWorld tw;
        tw.load(groupsScene(R"({ "type": "ButtonShowHideManager", )" + std::string(c.fields) + " }"));
        std::vector<std::string> seen;
        for (std::size_t i = 0; i < c.flagsAfterEachCall.size(); ++i) {
            call(tw, "Ctl", "ButtonShowHideManager", "OnButtonClick");
            seen.push_back(flags(tw));
        }
        EXPECT_EQ(seen, c.flagsAfterEachCall) << c.name;
    }
}

TEST(ButtonShowHideManager, ShowsBeforeItHides) {
    TestWorld tw;
    tw.load(groupsScene(R"({ "type": "ButtonShowHideManager", "SceneObjects1": [ { "ref": "B" }, { "ref": "D" } ],
                             "SceneObjects2": [ { "ref": "A" }, { "ref": "C" } ] })"));
    // B and D start hidden, A and C shown, so all four writes are changes and the trace holds the
    // full order, which the final flags could not tell.
    call(tw, "Ctl", "ButtonShowHideManager", "OnButtonClick");
    EXPECT_EQ(eventsOf(tw, "object.active"),
              (Events{"object.active B true", "object.active D true", "object.active A false", "object.active C false"}));
}

TEST(HideAndShowUI, HidesAndShowsItsOwnObjectWhateverItsFlag) {
    TestWorld tw;
    tw.load(groupsScene(R"({ "type": "HideAndShowUI" })"));
    // Five calls give three lines, because the second HideUI and the second ShowUI change nothing.
    // ShowUI has to work while its own object is inactive.
    for (const char* op : {"HideUI", "HideUI", "ShowUI", "ShowUI", "HideUI"}) call(tw, "Ctl", "HideAndShowUI", op);
    EXPECT_EQ(eventsOf(tw, "object.active Ctl"),
              (Events{"object.active Ctl false", "object.active Ctl true", "object.active Ctl false"}));
}

TEST(HideListAndShowUIList, WalkTheirListInOrder) {
    TestWorld tw;
    // Both lists run against scene order, so only a walk in list order matches the trace.
    tw.load(groupsScene(R"({ "type": "HideList", "List_Hide": [ { "ref": "C" }, { "ref": "A" } ] },
                           { "type": "ShowUIList", "List_Show": [ { "ref": "D" }, { "ref": "B" } ] })"));
    call(tw, "Ctl", "HideList", "Hide_Impact");
    call(tw, "Ctl", "ShowUIList", "Show_Impact");
    EXPECT_EQ(eventsOf(tw, "object.active"),
              (Events{"object.active C false", "object.active A false", "object.active D true", "object.active B true"}));
}

// HideObject and HideObjectList are one behaviour under two names.
const char* const kChildHiders[] = {"HideObject", "HideObjectList"};

TEST(HideObject, HidesOnlyTheDirectChildrenAndTheirSubtreesComeBackAsTheyWere) {
    for (const char* type : kChildHiders) {
        TestWorld tw;
        tw.load(R"({ "name": "H", "objects": [
            { "name": "Menu", "children": [
                { "name": "One", "children": [ { "name": "Deep" }, { "name": "Off", "active": false } ] },
                { "name": "Two", "active": false },
                { "name": "Three" } ] },
            { "name": "Ctl", "components": [ { "type": ")" + std::string(type) + R"(", "targetSceneObject": { "ref": "Menu" } } ] } ] })");
        call(tw, "Ctl", type, "Hide_Impact");
        // Two is already hidden and leaves no line; Deep and Off lie one level lower and are not
        // touched.
        EXPECT_EQ(eventsOf(tw, "object.active"), (Events{"object.active Menu/One false", "object.active Menu/Three false"})) << type;
        EXPECT_TRUE(activeSelf(tw, "Menu")) << type;
        // Showing One again brings Deep back with it, while Off stays hidden by its own flag.
        tw.world.find("Menu/One")->SetActive(true);
        EXPECT_TRUE(tw.world.find("Menu/One/Deep")->activeInHierarchy()) << type;
        EXPECT_FALSE(tw.world.find("Menu/One/Off")->activeInHierarchy()) << type;
    }
}

TEST(HideObject, WithoutATargetDoesNothing) {
    for (const char* type : kChildHiders) {
        TestWorld tw;
        // Child is there so that a fallback to the component's own object would show up in the
        // trace.
        tw.load(R"({ "name": "H", "objects": [ { "name": "Ctl", "children": [ { "name": "Child" } ],
            "components": [ { "type": ")" + std::string(type) + R"(", "targetSceneObject": null } ] } ] })");
        call(tw, "Ctl", type, "Hide_Impact");
        EXPECT_EQ(tw.trace.lines.size(), 1u) << type;  // scene.load only: nothing changed, nothing logged
    }
}

}  // namespace
}  // namespace vantor
