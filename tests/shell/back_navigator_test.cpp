/*
 * Sends back presses to small scenes and checks which close control is clicked or whether the app
 * quits. levels() builds the scene text from three flags, and each case loads its variant into a
 * world, presses back inside a stepped frame and reads the trace. The two BackKey tests use a stub
 * of the app services to tell apart a scene with no BackNavigator, where back quits, and one whose
 * BackNavigator lists no controls, where it does not.
 */
#include <gtest/gtest.h>

#include "backend/navigation/back_key.h"
#include "support/fixture.h"

namespace vantor {
namespace {

using test::TestWorld;
using Lines = std::vector<std::string>;

// Three levels: an overlay inside a panel, the panel, and the screen's own way out. Each close
// control shows a marker, so the trace says which one the back key pressed.
std::string levels(bool overlayOn, bool panelOn, bool panelCloseInteractable) {
    // A click turns on the named marker under Marks. The markers start inactive, so a click is
    // visible as a change in the trace.
    auto button = [](const std::string& name, const std::string& marker, bool interactable, const std::string& children = "") {
        return R"({"name": ")" + name + R"(", "components": [{"type": "Image"}, {"type": "Button", "interactable": )" +
               (interactable ? "true" : "false") + R"(, "onClick": [{"target": "Marks/)" + marker +
               R"(", "call": "SetActive", "arg": true}]}], "children": [)" + children + "]}";
    };
    // The overlay is a child of the panel, so it can be active itself and still be off screen
    // because the panel is not.
    std::string overlay = R"({"name": "Overlay", "active": )" + std::string(overlayOn ? "true" : "false") + R"(, "children": [)" +
                          button("CloseOverlay", "OverlayClosed", true) + "]}";
    std::string panel = R"({"name": "Panel", "active": )" + std::string(panelOn ? "true" : "false") + R"(, "children": [)" +
                        button("ClosePanel", "PanelClosed", panelCloseInteractable) + "," + overlay + "]}";
    // CloseButtons runs from the innermost control to the outermost. The refs are paths from a
    // root object, so renaming an object or moving it in the tree means changing them too.
    return R"({"name": "Back", "objects": [
        {"name": "Marks", "children": [{"name": "OverlayClosed", "active": false}, {"name": "PanelClosed", "active": false},
                                       {"name": "Left", "active": false}]},
        {"name": "Screen", "children": [)" + panel + "," + button("Leave", "Left", true) + R"(]},
        {"name": "Logic", "components": [{"type": "BackNavigator", "CloseButtons": [
            {"ref": "Screen/Panel/Overlay/CloseOverlay", "component": "Button"},
            {"ref": "Screen/Panel/ClosePanel", "component": "Button"},
            {"ref": "Screen/Leave", "component": "Button"}]}]}]})";
}

struct Case {
    bool overlayOn, panelOn, panelCloseInteractable;
    std::string pressed;  // the marker shown
};

TEST(BackNavigator, PressesTheTopmostCloseControlOnScreen) {
    const std::vector<Case> cases = {
        {true, true, true, "Marks/OverlayClosed"},
        {false, true, true, "Marks/PanelClosed"},
        {true, false, true, "Marks/Left"},   // an overlay inside a hidden panel is not on screen
        {false, true, false, "Marks/Left"},  // a control that is not interactable is passed over
        {false, false, true, "Marks/Left"},
    };
    for (const Case& c : cases) {
        // Each case gets its own world, so the clock is back at 0.000 and no marker is left on
        // from the case before.
        TestWorld tw;
        tw.load(levels(c.overlayOn, c.panelOn, c.panelCloseInteractable));
        tw.world.inputStep = [&] { pressBack(tw.world, nullptr); };
        tw.step();
        // Comparing the whole list also proves that one press reaches one control: a second click
        // would add another marker line. With the flags false, true, false the panel is showing
        // but its control cannot be pressed, so the press goes on to Screen/Leave and the line
        // names Marks/Left.
        EXPECT_EQ(tw.lines("object.active Marks/"), (Lines{"0.000 object.active " + c.pressed + " true"})) << c.pressed;
        EXPECT_TRUE(tw.lines("app.quit").empty());
    }
}

TEST(BackKey, QuitsAtOnceInASceneWithoutANavigator) {
    TestWorld tw;
    tw.load(R"({"name": "Plain", "objects": [{"name": "Screen"}]})");
    StubAppServices app;
    tw.world.setApp(&app);
    tw.world.inputStep = [&] { pressBack(tw.world, nullptr); };
    tw.step();
    EXPECT_TRUE(app.quitRequested);
    // Quitting does not replace the trace of the press itself, which is recorded once.
    EXPECT_EQ(tw.lines("input.back").size(), 1u);
}

TEST(BackKey, ANavigatorWithNothingOnScreenDoesNotQuit) {
    TestWorld tw;
    // The list is empty but the component is there, and its presence alone is enough to keep the
    // back key from quitting.
    tw.load(R"({"name": "Empty", "objects": [{"name": "Logic", "components": [{"type": "BackNavigator", "CloseButtons": []}]}]})");
    StubAppServices app;
    tw.world.setApp(&app);
    tw.world.inputStep = [&] { pressBack(tw.world, nullptr); };
    tw.step();
    EXPECT_FALSE(app.quitRequested);
}

}  // namespace
}  // namespace vantor
