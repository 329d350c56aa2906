#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/value.h"
#include "support/fixture.h"

namespace vantor::test {

// Calls a component's operation by its scene name, as an action list or a script's `call`
// does: `call(tw, "Panel", "HideList", "Hide_Impact")`.
void call(TestWorld& tw, const std::string& path, const std::string& type, const std::string& op,
          std::vector<Value> args = {});

// The component of a registered class on the object at `path`.
Component& componentOf(TestWorld& tw, const std::string& path, const std::string& type);
template <class C>
C& componentOf(TestWorld& tw, const std::string& path, const std::string& type) {
    return dynamic_cast<C&>(componentOf(tw, path, type));
}

// Something done between frames, right after the last frame at or before `at` seconds: it
// counts from that frame's time, as an event delivered in that frame would.
struct Step {
    double at;
    std::function<void()> act;
};
// Runs the steps in order, then the frames up to `until`.
void play(TestWorld& tw, const std::vector<Step>& steps, double until);

// The times (three decimals, as traced) of the trace lines that contain `piece`.
std::vector<std::string> timesOf(const TestWorld& tw, const std::string& piece);

// The trace lines that contain `piece`, without their time.
std::vector<std::string> eventsOf(const TestWorld& tw, const std::string& piece);

bool activeSelf(TestWorld& tw, const std::string& path);

}  // namespace vantor::test
