/*
 * Turns timed script lines into actions on a world. `deliverDue` walks the script from `next_`,
 * `deliver` picks the action by verb, and `call` invokes a registered operation by its name.
 * Errors meet in `scriptError`, and once it sets `failure_` the walk stops for good. Arguments are
 * read by index with no check of their count, so each event must arrive with the words its verb
 * needs.
 */
#include "backend/headless/script_player.h"

#include <climits>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/input.h"
#include "platform/registry.h"
#include "platform/ui/slider.h"

namespace vantor {

namespace {

// Parsing is told not to throw: malformed text gives a discarded value that fails each test below
// and ends as the empty Value, just as null, arrays and objects do.
Value jsonLiteral(const std::string& text) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_boolean()) return j.get<bool>();
    // Must come before the integer test, which also accepts unsigned numbers: 9223372036854775808
    // is one past INT64_MAX and would turn negative as an int64, so it goes on as a double.
    if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) return j.get<double>();
    if (j.is_number_integer()) return j.get<std::int64_t>();
    if (j.is_number()) return j.get<double>();
    if (j.is_string()) return j.get<std::string>();
    return std::monostate{};
}

}  // namespace

// `next_` moves on before the event runs, so no event is delivered twice. With events at 0, 1000,
// 1000 and 2000, a call for 1000 delivers three and the next call starts at the fourth. `failure_`
// is tested before each event, so a bad line also holds back later ones due in the same call.
void ScriptPlayer::deliverDue(Micros time) {
    while (!failure_ && next_ < script_.size() && script_[next_].time <= time) deliver(script_[next_++]);
}

void ScriptPlayer::scriptError(const ScriptEvent& e, const std::string& why, bool endsTheRun) {
    world_.log().error("script line " + std::to_string(e.line) + ": " + why);
    // The first failure is the one kept. With `endsTheRun` false the line is logged and delivery
    // goes on.
    if (endsTheRun && !failure_) failure_ = ScriptError{e.line, why};
}

void ScriptPlayer::deliver(const ScriptEvent& e) {
    const std::string& verb = e.verb;
    PointerInput& input = world_.input();
    if (verb == "tap") {
        input.tapAt(std::strtof(e.args[0].c_str(), nullptr), std::strtof(e.args[1].c_str(), nullptr));
        return;
    }
    if (verb == "screen") {
        // The screen's shape from here on: a scene whose canvas follows it lays out anew.
        world_.canvas().setScreen(std::strtof(e.args[0].c_str(), nullptr), std::strtof(e.args[1].c_str(), nullptr));
        return;
    }
    if (verb == "record") {
        if (hooks_.recordMark) hooks_.recordMark(e.args[0]);
        return;
    }
    if (isStartVerb(verb)) return;  // taken before the run began
    if (verb == "press" || verb == "move" || verb == "release") {
        if (!hooks_.pointer) return scriptError(e, verb + ": not available in this build");
        return hooks_.pointer(verb, std::strtof(e.args[0].c_str(), nullptr), std::strtof(e.args[1].c_str(), nullptr));
    }
    if (verb == "network" || verb == "clock" || verb == "quit" || verb == "back") {
        // Each test needs both the verb and its hook, so an empty hook falls through to the shared
        // error below. A word other than "online" means offline.
        if (verb == "network" && hooks_.network) return hooks_.network(e.args[0] == "online");
        if (verb == "clock" && hooks_.clock) return hooks_.clock(secondsToMicros(std::strtod(e.args[0].c_str(), nullptr)));
        if (verb == "quit" && hooks_.quit) return hooks_.quit();
        if (verb == "back" && hooks_.back) return hooks_.back();
        return scriptError(e, verb + ": not available in this build");
    }
    if (verb == "screenshot" || verb == "ad") {
        // No advert to close is a touch on nothing: logged, and the run goes on. A verb this
        // build cannot do at all is a bad line.
        std::string why = "not available in this build";
        // Both hooks have the same signature, so one reference serves either verb. `why` keeps its
        // preset text unless the hook replaces it.
        auto& hook = verb == "screenshot" ? hooks_.screenshot : hooks_.adControl;
        if (!hook) return scriptError(e, verb + ": " + why);
        if (!hook(e.args[0], why)) scriptError(e, verb + ": " + why, false);
        return;
    }
    // The rest name an object, looked up now, in the scene loaded now.
    const std::string& path = e.args[0];
    Object* target = world_.find(path);
    if (!target) return scriptError(e, "no object " + path);
    if (verb == "click" || verb == "down" || verb == "up") {
        // A target that takes no touches is traced, not treated as a script error, so the script
        // carries on.
        if (!PointerInput::takesTouches(*target)) {
            world_.emit("input.ignored", path);
            return;
        }
        if (verb == "click") input.click(*target);
        else if (verb == "down") input.down(*target);
        else input.up(*target);
        return;
    }
    if (verb == "set") return target->SetActive(e.args[1] == "true");
    if (verb == "slider") {
        auto* slider = target->getComponent<Slider>();
        if (!slider) return scriptError(e, path + " has no Slider");
        return slider->SetValue(std::strtof(e.args[1].c_str(), nullptr));
    }
    if (verb == "call") call(e, *target);
}

// The words are the object's path, "Type.Operation", then one JSON literal for each argument of
// the operation.
void ScriptPlayer::call(const ScriptEvent& e, Object& target) {
    const std::string& path = e.args[0];
    const std::string& spec = e.args[1];
    // The first dot splits the name. Without one, `npos + 1` wraps to 0 and both halves are the
    // whole word.
    auto dot = spec.find('.');
    std::string type = spec.substr(0, dot), opName = spec.substr(dot + 1);
    const ClassInfo* cls = Registry::instance().find(type);
    if (!cls) return scriptError(e, "no component type " + type);
    Component* comp = nullptr;
    // Takes the first live component whose registered class is exactly `cls`; one being destroyed
    // is passed over.
    for (auto& c : target.components())
        if (!c->destroyed() && Registry::instance().of(*c) == cls) {
            comp = c.get();
            break;
        }
    if (!comp) return scriptError(e, path + " has no " + type);
    const OpInfo* op = cls->op(opName);
    if (!op) return scriptError(e, type + " has no operation " + opName);
    // The path and the operation's name take two words: four words in `e.args` suit an operation
    // of two arguments.
    if (op->args.size() != e.args.size() - 2)
        return scriptError(e, opName + " takes " + std::to_string(op->args.size()) + " argument(s)");
    std::vector<Value> args;
    // All arguments are converted before the invocation, so a bad one leaves the component
    // untouched.
    for (std::size_t i = 0; i < op->args.size(); ++i) {
        Value v;
        if (!convertArg(jsonLiteral(e.args[i + 2]), op->args[i], v))
            return scriptError(e, opName + " argument " + std::to_string(i + 1) + " must be " + argKindName(op->args[i]));
        args.push_back(std::move(v));
    }
    world_.guarded([&] { op->invoke(*comp, args); });
}

}  // namespace vantor
