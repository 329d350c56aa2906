#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backend/headless/script.h"
#include "platform/world.h"

namespace vantor {

// Delivers a script's events into a world, each in the first frame at or past its time. It owns
// no clock: the headless runner calls it from the input step of frames on the virtual clock, the
// browser from frames on the page's clock. What an event does outside the scene is left to the
// hooks; a hook left empty makes its verbs script errors ("not available in this build").
// A line that fails when it is delivered (no such object, component type, component or
// operation, arguments of the wrong number or kind) is a bad line: it is logged, no later line
// is delivered, and `failure()` names it.
class ScriptPlayer {
public:
    struct Hooks {
        std::function<void(bool online)> network;
        std::function<void(Micros shift)> clock;  // moves the device's wall clock
        std::function<void()> quit;
        std::function<void()> back;  // one level back, as the window's Escape goes
        // The pointer at a canvas point ("press", "move", "release"), and a recording's marks
        // of the span a video shows ("start", "stop"; left out, they do nothing).
        std::function<void(const std::string& phase, float x, float y)> pointer;
        std::function<void(const std::string& mark)> recordMark;
        std::function<bool(const std::string& file, std::string& why)> screenshot;
        std::function<bool(const std::string& what, std::string& why)> adControl;
    };

    ScriptPlayer(World& world, const std::vector<ScriptEvent>& script, Hooks hooks)
        : world_(world), script_(script), hooks_(std::move(hooks)) {}

    // Delivers, in order, every event not yet delivered whose time is at or before `time`.
    void deliverDue(Micros time);
    bool finished() const { return next_ >= script_.size(); }
    const std::optional<ScriptError>& failure() const { return failure_; }
    // The time of the next event to deliver (never, once the script has ended or failed).
    Micros nextTime() const { return finished() || failure_ ? kNever : script_[next_].time; }
    Hooks& hooks() { return hooks_; }

private:
    void deliver(const ScriptEvent& e);
    void call(const ScriptEvent& e, Object& target);
    void scriptError(const ScriptEvent& e, const std::string& why, bool endsTheRun = true);
    World& world_;
    const std::vector<ScriptEvent>& script_;
    Hooks hooks_;
    std::size_t next_ = 0;
    std::optional<ScriptError> failure_;
};

}  // namespace vantor
