/*
 * Connects a test world to the shell's services, loads fixture scenes into it and runs frames with
 * timed actions.
 */
#include "shell_rig.h"

#include <gtest/gtest.h>

namespace vantor::test {

SimulatedAdSettings testAdSettings() {
    Log quiet;
    return loadAdSettings(testFile("shell/fixtures/ads.json"), quiet);
}

ShellRig::ShellRig(const SimulatedAdSettings& adSettings) : ads(tw.world, adSettings) {
    tw.world.setApp(&app);
    tw.world.setScenes(&scenes);
    tw.world.setAds(&ads);
}

void ShellRig::loadScene(const std::string& name) {
    std::vector<std::string> errors;
    bool ok = scenes.loadFile(tw.world, testFile("shell/fixtures/" + name + ".json"), &errors);
    for (auto& e : errors) ADD_FAILURE() << e;
    ASSERT_TRUE(ok);
}

void ShellRig::run(double seconds, const std::vector<Action>& actions) {
    std::size_t next = 0;
    // next only moves forward, so actions must be sorted by time; those due in the same frame run
    // there in list order.
    tw.world.inputStep = [&] {
        while (next < actions.size() && secondsToMicros(actions[next].at) <= tw.world.now()) actions[next++].act();
    };
    tw.runUntil(seconds);
    tw.world.inputStep = nullptr;
}

std::vector<std::string> ShellRig::linesFrom(double seconds, const std::string& piece) const {
    std::vector<std::string> out;
    // std::stod reads the time at the start of the line and stops at the space after it.
    for (auto& l : tw.lines(piece))
        if (std::stod(l) >= seconds) out.push_back(l);
    return out;
}

}  // namespace vantor::test
