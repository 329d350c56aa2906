#pragma once
#include <functional>
#include <string>
#include <vector>

#include "backend/ads/simulated_ads.h"
#include "backend/headless/headless_app.h"
#include "platform/scene/scene_files.h"
#include "support/fixture.h"

namespace vantor::test {

// The test account and timings of tests/shell/fixtures/ads.json.
SimulatedAdSettings testAdSettings();

// A world on the virtual clock with the shell's real services: the headless app services, the
// fixture scenes by name, and the simulated advertising service.
struct ShellRig {
    explicit ShellRig(const SimulatedAdSettings& adSettings = testAdSettings());
    TestWorld tw;
    HeadlessApp app{tw.world};
    SceneFiles scenes{testFile("shell/fixtures"), nullptr};
    SimulatedAdService ads;

    void loadScene(const std::string& name);
    // Runs frames through `seconds`, doing each action in the input step of the first frame at
    // or past its time, as the headless script's events are delivered.
    struct Action {
        double at;
        std::function<void()> act;
    };
    void run(double seconds, const std::vector<Action>& actions = {});
    // Trace lines from the given time on that contain `piece`.
    std::vector<std::string> linesFrom(double seconds, const std::string& piece) const;
};

}  // namespace vantor::test
