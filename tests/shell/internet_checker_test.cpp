/*
 * Sets the rig's network state before each frame and checks that the NoConnection badge is active
 * in that frame exactly when the network is off.
 */
#include <gtest/gtest.h>

#include "shell_rig.h"

namespace vantor {
namespace {

// The badge follows the network in the same frame, frame after frame.
TEST(InternetChecker, TheBadgeFollowsTheNetworkFrameByFrame) {
    test::ShellRig rig;
    rig.loadScene("Shell");
    const std::vector<bool> online = {true, false, false, false, true, true, false, true};
    std::vector<bool> badge;
    for (bool on : online) {
        rig.app.online = on;
        rig.tw.step();
        badge.push_back(rig.tw.world.find("Canvas/NoConnection")->activeSelf());
    }
    EXPECT_EQ(badge, (std::vector<bool>{false, true, true, true, false, false, true, false}));
    // Eight frames give four lines, as only changes are traced. The network returns at index 4,
    // and 4/120 s is 0.033.
    EXPECT_EQ(rig.tw.lines("NoConnection"),
              (std::vector<std::string>{"0.008 object.active Canvas/NoConnection true", "0.033 object.active Canvas/NoConnection false",
                                        "0.050 object.active Canvas/NoConnection true", "0.058 object.active Canvas/NoConnection false"}));
}

}  // namespace
}  // namespace vantor
