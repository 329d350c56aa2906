// The phone's buzzes and the stored switch that turns them off.
#include <gtest/gtest.h>

#include "platform/ui/text.h"
#include "util_rig.h"

namespace vantor {
namespace {

using test::call;
using test::TestWorld;

// Now sets no milliseconds and no onShow, so it buzzes only when called, with the default length
// of 40. The label starts as "?" so that a switch which failed to write its text would be noticed.
const char* const kScene = R"({ "name": "S", "objects": [
    { "name": "Buzz", "active": false, "components": [ { "type": "Vibrate", "milliseconds": 50, "onShow": true, "delay": 0.3 } ] },
    { "name": "Now", "components": [ { "type": "Vibrate" } ] },
    { "name": "Switch", "components": [ { "type": "Text", "text": "?" },
        { "type": "SettingSwitch", "key": "Vibration", "label": { "ref": "Switch", "component": "Text" }, "onText": "on", "offText": "off" } ] } ] })";

// The cast is unchecked and relies on the test world's app services being the stub. The list is
// returned as a copy.
std::vector<int> buzzes(TestWorld& tw) { return static_cast<StubAppServices&>(tw.world.app()).vibrations; }

// The first showing would buzz at 0.3, but hiding at 0.2 cancels it and the second showing counts
// afresh: 0.2 + 0.3 = 0.5. After the flip a call is still traced, marked "off", but does not reach
// the stub's list.
TEST(Vibrate, BuzzesItsTimeAfterEachShowingThatLastsAndNotWhenSwitchedOff) {
    TestWorld tw;
    tw.load(kScene);
    tw.step();
    Object& buzz = *tw.world.find("Buzz");
    buzz.SetActive(true);
    tw.runUntil(0.2);
    buzz.SetActive(false);  // hidden before its buzz: none
    buzz.SetActive(true);
    tw.runUntil(1.0);
    call(tw, "Now", "Vibrate", "Buzz");
    EXPECT_EQ(buzzes(tw), (std::vector<int>{50, 40}));
    call(tw, "Switch", "SettingSwitch", "Flip");
    call(tw, "Now", "Vibrate", "Buzz");
    EXPECT_EQ(buzzes(tw), (std::vector<int>{50, 40})) << "switched off";
    EXPECT_EQ(tw.lines("haptic.vibrate"), (std::vector<std::string>{"0.500 haptic.vibrate Buzz 50", "1.000 haptic.vibrate Now 40",
                                                                   "1.000 haptic.vibrate Now 40 off"}));
}

TEST(SettingSwitch, ShowsTheStoredStateAndFlipsIt) {
    TestWorld tw;
    // Stored before loading, so the switch finds it when it starts.
    tw.world.settings().setInt("Vibration", 0);
    tw.load(kScene);
    tw.step();
    Text& label = *tw.world.find("Switch")->getComponent<Text>();
    EXPECT_EQ(label.text, "off");
    call(tw, "Switch", "SettingSwitch", "Flip");
    EXPECT_EQ(label.text, "on");
    // The fallback of -1 tells a missing key apart from a stored 0 or 1.
    EXPECT_EQ(tw.world.settings().getInt("Vibration", -1), 1);
}

}  // namespace
}  // namespace vantor
