/*
 * Builds small scenes as JSON text, runs them in a TestWorld and checks two components that show
 * one entry of a list at a time. MapManager steps through groups of objects and wraps round at the
 * ends, while SelectPlateController steps through pages and stops at them. Each test loads a
 * scene, calls step() so that the components start, then drives them by button clicks or by
 * operation name. Results are read back as short flag strings of what is shown, and as trace lines
 * where the order of changes or the logging matters.
 */
#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/ui/image.h"
#include "util_rig.h"

namespace vantor {
namespace {

using test::activeSelf;
using test::call;
using test::eventsOf;
using test::TestWorld;
using Events = std::vector<std::string>;

// --- MapManager

// Stages: 0 = A, 1 = B and Shared, 2 = C and Shared; every stage object starts hidden.
std::string stageScene(const std::string& extraFields, bool withDisplay = true) {
    // extraFields lands right after the NextButton entry, so it must be empty or begin with a
    // comma, as in `, "currentIndex": 1`. Without withDisplay only the reference is dropped; the
    // Display object stays, because stageFlags reads its sprite in either case.
    return R"({ "name": "Map", "objects": [
        { "name": "A", "active": false }, { "name": "B", "active": false }, { "name": "C", "active": false },
        { "name": "Shared", "active": false },
        { "name": "Display", "components": [ { "type": "Image" } ] },
        { "name": "Back", "rect": [0, 0, 100, 100], "components": [ { "type": "Image" }, { "type": "Button" } ] },
        { "name": "Next", "rect": [200, 0, 100, 100], "components": [ { "type": "Image" }, { "type": "Button" } ] },
        { "name": "Map", "components": [ { "type": "MapManager",
            "objectPairs": [
              { "Stage": [ { "ref": "A" } ], "elementSprite": "stage0" },
              { "Stage": [ { "ref": "B" }, { "ref": "Shared" } ], "elementSprite": "stage1" },
              { "Stage": [ { "ref": "C" }, { "ref": "Shared" } ] } ],)" +
           std::string(withDisplay ? R"( "displayImage": { "ref": "Display" },)" : "") + R"(
            "BackButton": { "ref": "Back" }, "NextButton": { "ref": "Next" })" + extraFields + R"( } ] } ] })";
}

// Gives one character per object, its first letter when active and '-' when not, then the
// display's sprite name: stage 1 reads "-B-S stage1". The scene must hold a Display with an Image,
// since both lookups are dereferenced unchecked.
std::string stageFlags(TestWorld& tw) {
    std::string out;
    for (const char* name : {"A", "B", "C", "Shared"}) out += activeSelf(tw, name) ? name[0] : '-';
    const Sprite& shown = tw.world.find("Display")->getComponent<Image>()->sprite();
    return out + " " + (shown.none() ? "none" : shown.name);
}

// Three Next clicks go 0, 1, 2 and round to 0; Back from 0 then wraps to 2. Stage 2 has no
// elementSprite, so reaching it must clear the picture rather than leave stage1 showing.
TEST(MapManager, StartShowsTheCurrentStageAndTheButtonsStepWithWrapping) {
    TestWorld tw;
    tw.load(stageScene(""));
    tw.step();
    std::vector<std::string> seen{stageFlags(tw)};
    for (const char* button : {"Next", "Next", "Next", "Back", "Back"}) {
        tw.world.input().click(*tw.world.find(button));
        seen.push_back(stageFlags(tw));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"A--- stage0", "-B-S stage1", "--CS none", "A--- stage0", "--CS none",
                                              "-B-S stage1"}));
}

// The old stage has to be hidden completely before the new one is shown. In the other order,
// hiding stage 1 would switch Shared off after stage 2 had switched it on, and stage 2 would end
// up incomplete. The first two events come from the start, the other four from the step.
TEST(MapManager, AnObjectInTwoStagesIsHiddenAndShownAgainWhenSteppingBetweenThem) {
    TestWorld tw;
    tw.load(stageScene(R"(, "currentIndex": 1)"));
    tw.step();
    call(tw, "Map", "MapManager", "NextStage");
    EXPECT_EQ(eventsOf(tw, "object.active"), (Events{"object.active B true", "object.active Shared true", "object.active B false",
                                                     "object.active Shared false", "object.active C true",
                                                     "object.active Shared true"}));
}

TEST(MapManager, GoToStage) {
    struct Case {
        int index;
        Events events;  // from stage 0
    };
    // An index outside 0 to 2 leaves no trace at all. Going to the current stage still hides and
    // shows its objects, but its sprite is already set, so no image line follows.
    const Case cases[] = {
        {-1, {}},
        {3, {}},
        {0, {"object.active A false", "object.active A true"}},
        {2, {"object.active A false", "object.active C true", "object.active Shared true", "image.sprite Display none"}},
    };
    for (const Case& c : cases) {
        TestWorld tw;
        tw.load(stageScene(""));
        tw.step();
        // Lines up to here belong to loading and starting; the comparison covers only what
        // GoToStage adds.
        std::size_t before = tw.trace.lines.size();
        call(tw, "Map", "MapManager", "GoToStage", {std::int64_t{c.index}});
        Events after;
        // Drops the six characters of a time such as "0.000 ", which fits while the seconds have a
        // single digit.
        for (std::size_t i = before; i < tw.trace.lines.size(); ++i) after.push_back(tw.trace.lines[i].substr(6));
        EXPECT_EQ(after, c.events) << c.index;
    }
}

// With a single stage, both directions wrap back to index 0, so each call hides A and shows it
// again within the same frame time.
TEST(MapManager, OneStageIsHiddenAndShownAgainAtOnce) {
    TestWorld tw;
    tw.load(R"({ "name": "Map", "objects": [ { "name": "A" },
        { "name": "Back", "components": [ { "type": "Button" } ] }, { "name": "Next", "components": [ { "type": "Button" } ] },
        { "name": "Map", "components": [ { "type": "MapManager", "objectPairs": [ { "Stage": [ { "ref": "A" } ] } ],
            "BackButton": { "ref": "Back" }, "NextButton": { "ref": "Next" } } ] } ] })");
    tw.step();
    call(tw, "Map", "MapManager", "NextStage");
    call(tw, "Map", "MapManager", "PreviousStage");
    EXPECT_EQ(tw.lines("object.active A"), (Events{"0.000 object.active A false", "0.000 object.active A true",
                                                   "0.000 object.active A false", "0.000 object.active A true"}));
}

// Display still exists here but is not referenced, so its sprite stays "none" even on stage 1,
// which has a picture.
TEST(MapManager, WithoutADisplayImageOnlyObjectsChange) {
    TestWorld tw;
    tw.load(stageScene("", false));
    tw.step();
    call(tw, "Map", "MapManager", "NextStage");
    EXPECT_TRUE(tw.lines("image.sprite").empty());
    EXPECT_EQ(stageFlags(tw), "-B-S none");
}

// Cases the scenes do not make; they must neither crash nor index outside the stages.
TEST(MapManager, StartingIndexOutsideTheStagesStepsBackInside) {
    struct Case {
        int start;
        const char* op;
        const char* flags;
    };
    // The expected stages follow from stepping first and wrapping into 0 to 2 afterwards: 5 + 1 =
    // 6 gives 0, -1 - 1 = -2 gives 1, and -8 + 1 = -7 gives 2. The C++ remainder of a negative
    // number is negative or zero (-7 % 3 is -1), so a bare % would not give these results.
    const Case cases[] = {{5, "UpdateStage", "---- none"}, {5, "NextStage", "A--- stage0"}, {-1, "PreviousStage", "-B-S stage1"},
                          {-8, "NextStage", "--CS none"}};
    for (const Case& c : cases) {
        TestWorld tw;
        tw.load(stageScene(", \"currentIndex\": " + std::to_string(c.start)));
        tw.step();
        EXPECT_EQ(stageFlags(tw), "---- none") << c.start;
        call(tw, "Map", "MapManager", c.op);
        EXPECT_EQ(stageFlags(tw), c.flags) << c.start << " " << c.op;
        // An index outside the stages is passed over silently here, whereas SelectPlateController
        // logs an error for one.
        EXPECT_TRUE(tw.logs().empty());
    }
}

// With no stages, wrapping by their count would divide by zero, so every operation has to return
// before it gets that far.
TEST(MapManager, NoStagesAtAllDoesNothing) {
    TestWorld tw;
    tw.load(R"({ "name": "Map", "objects": [
        { "name": "Back", "components": [ { "type": "Button" } ] }, { "name": "Next", "components": [ { "type": "Button" } ] },
        { "name": "Map", "components": [ { "type": "MapManager", "BackButton": { "ref": "Back" }, "NextButton": { "ref": "Next" } } ] } ] })");
    tw.step();
    for (const char* op : {"NextStage", "PreviousStage", "UpdateStage"}) call(tw, "Map", "MapManager", op);
    call(tw, "Map", "MapManager", "GoToStage", {std::int64_t{0}});
    EXPECT_EQ(tw.trace.lines.size(), 1u);  // scene.load
}

// --- SelectPlateController

std::string pageScene(const std::string& fields) {
    // The pages carry no "active" field and start shown, so "012" in a result means that nothing
    // has hidden them yet. The fields argument follows the type entry directly and must be empty
    // or begin with a comma.
    return R"({ "name": "Plates", "objects": [
        { "name": "P0" }, { "name": "P1" }, { "name": "P2" },
        { "name": "BackButton", "rect": [0, 0, 100, 100], "components": [ { "type": "Image" }, { "type": "Button" } ] },
        { "name": "NextButton", "rect": [200, 0, 100, 100], "components": [ { "type": "Image" }, { "type": "Button" } ] },
        { "name": "Ctl", "components": [ { "type": "SelectPlateController")" + fields + R"( } ] } ] })";
}
// Both fragments begin with a comma so that they can be joined in a row and handed to pageScene.
const std::string kThreePages = R"(, "pages": [ { "ref": "P0" }, { "ref": "P1" }, { "ref": "P2" } ])";
const std::string kButtons = R"(, "nextButton": { "ref": "NextButton" }, "backButton": { "ref": "BackButton" })";

std::string pageFlags(TestWorld& tw) {
    std::string out;
    for (const char* name : {"P0", "P1", "P2"}) out += activeSelf(tw, name) ? name[1] : '-';
    return out;
}

// One operation and what must hold right after it. Back and Next take no argument, so their index
// is only a filler 0; logs lists just the lines this step writes, without times.
struct PageStep {
    const char* op;  // Back, Next, or SetActivePage or GoToPage with `index`
    int index;
    const char* flags;
    Events logs;
};

struct PageCase {
    const char* name;
    std::string fields;
    const char* flagsAfterStart;
    Events startLogs;
    std::vector<PageStep> steps;
};

// SetActivePage shows a page without moving the kept number: after SetActivePage 2 from page 0,
// Next goes to page 1. GoToPage moves it too, so Back from page 2 gives page 1. A start at -1 logs
// and hides nothing, yet Next still reaches page 0.
TEST(SelectPlateController, PagesStopAtTheirEnds) {
    const PageCase cases[] = {
        {"back on the first page and next on the last change nothing", kThreePages + kButtons, "0--", {},
         {{"Back", 0, "0--", {}}, {"Next", 0, "-1-", {}}, {"Next", 0, "--2", {}}, {"Next", 0, "--2", {}}, {"Back", 0, "-1-", {}}}},
        {"a page number out of range is logged and changes nothing", kThreePages, "0--", {},
         {{"SetActivePage", 5, "0--", {"log.error \"Index out of range: 5\""}},
          {"SetActivePage", -1, "0--", {"log.error \"Index out of range: -1\""}}}},
        {"SetActivePage leaves the kept page number", kThreePages, "0--", {},
         {{"SetActivePage", 2, "--2", {}}, {"Next", 0, "-1-", {}}}},
        {"GoToPage keeps the page it shows, so Back and Next step from there", kThreePages, "0--", {},
         {{"GoToPage", 2, "--2", {}}, {"Next", 0, "--2", {}}, {"Back", 0, "-1-", {}}, {"GoToPage", 0, "0--", {}}, {"Back", 0, "0--", {}}}},
        {"GoToPage out of range is logged and keeps the page", kThreePages, "0--", {},
         {{"GoToPage", 1, "-1-", {}}, {"GoToPage", 3, "-1-", {"log.error \"Index out of range: 3\""}}, {"Next", 0, "--2", {}}}},
        {"the scene picks the starting page", kThreePages + R"(, "currentPageIndex": 2)", "--2", {}, {{"Back", 0, "-1-", {}}}},
        {"no pages", "", "012", {"log.error \"Index out of range: 0\""}, {{"Back", 0, "012", {}}, {"Next", 0, "012", {}}}},
        {"starting page -1", kThreePages + R"(, "currentPageIndex": -1)", "012", {"log.error \"Index out of range: -1\""},
         {{"Next", 0, "0--", {}}}},
        {"without a back button", kThreePages + R"(, "nextButton": { "ref": "NextButton" }, "currentPageIndex": 1)", "-1-", {}, {}},
    };
    for (const PageCase& c : cases) {
        TestWorld tw;
        tw.load(pageScene(c.fields));
        tw.step();
        EXPECT_EQ(pageFlags(tw), c.flagsAfterStart) << c.name;
        EXPECT_EQ(eventsOf(tw, " log."), c.startLogs) << c.name;
        for (const PageStep& s : c.steps) {
            // eventsOf searches the whole trace, so clearing it first keeps errors from the start
            // or an earlier step out of this step's logs.
            tw.trace.lines.clear();
            // Only these two operations receive an index; the others are called with an empty
            // argument list.
            if (std::string(s.op) == "SetActivePage" || std::string(s.op) == "GoToPage") call(tw, "Ctl", "SelectPlateController", s.op, {std::int64_t{s.index}});
            else call(tw, "Ctl", "SelectPlateController", s.op);
            EXPECT_EQ(pageFlags(tw), s.flags) << c.name << ": " << s.op << " " << s.index;
            EXPECT_EQ(eventsOf(tw, " log."), s.logs) << c.name << ": " << s.op << " " << s.index;
        }
    }
}

// The table above calls operations by name; this goes through real clicks, and so also covers the
// wiring from nextButton and backButton.
TEST(SelectPlateController, ItsButtonsStepThePages) {
    TestWorld tw;
    tw.load(pageScene(kThreePages + kButtons));
    tw.step();
    std::vector<std::string> seen;
    for (const char* button : {"NextButton", "NextButton", "BackButton"}) {
        tw.world.input().click(*tw.world.find(button));
        seen.push_back(pageFlags(tw));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"-1-", "--2", "-1-"}));
}

}  // namespace
}  // namespace vantor
