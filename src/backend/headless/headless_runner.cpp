#include "backend/headless/headless_runner.h"

#include <nlohmann/json.hpp>

#include "platform/input.h"
#include "platform/registry.h"
#include "platform/ui/slider.h"

namespace vantor {

namespace {

Value jsonLiteral(const std::string& text) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number_integer()) return j.get<std::int64_t>();
    if (j.is_number()) return j.get<double>();
    if (j.is_string()) return j.get<std::string>();
    return std::monostate{};
}

}  // namespace

void HeadlessRunner::scriptError(const ScriptEvent& e, const std::string& why) {
    world_.log().error("script line " + std::to_string(e.line) + ": " + why);
}

void HeadlessRunner::deliver(const ScriptEvent& e) {
    const std::string& verb = e.verb;
    PointerInput& input = world_.input();
    if (verb == "tap") {
        input.tapAt(std::stof(e.args[0]), std::stof(e.args[1]));
        return;
    }
    if (verb == "network") {
        app_.online = e.args[0] == "online";
        return;
    }
    if (verb == "clock") {
        clock_.offset += secondsToMicros(std::stod(e.args[0]));
        return;
    }
    if (verb == "press" || verb == "move" || verb == "release") {
        if (!pointer) return scriptError(e, verb + ": not available in this build");
        pointer(verb, std::stof(e.args[0]), std::stof(e.args[1]));
        return;
    }
    if (verb == "record") {
        if (recordMark) recordMark(e.args[0]);
        return;
    }
    if (isStartVerb(verb)) return;  // taken before the run began
    if (verb == "quit") {
        app_.quit();
        return;
    }
    if (verb == "back") {
        if (back) back();
        else scriptError(e, "back: not available in this build");
        return;
    }
    if (verb == "screenshot" || verb == "ad") {
        std::string why = "not available in this build";
        auto& hook = verb == "screenshot" ? screenshot : adControl;
        if (!hook || !hook(e.args[0], why)) scriptError(e, verb + ": " + why);
        return;
    }
    // The rest name an object, looked up now, in the scene loaded now.
    const std::string& path = e.args[0];
    Object* target = world_.find(path);
    if (verb == "click" || verb == "down" || verb == "up") {
        if (!target || !PointerInput::takesTouches(*target)) {
            world_.emit("input.ignored", path);
            return;
        }
        if (verb == "click") input.click(*target);
        else if (verb == "down") input.down(*target);
        else input.up(*target);
        return;
    }
    if (!target) return scriptError(e, "no object " + path);
    if (verb == "set") return target->SetActive(e.args[1] == "true");
    if (verb == "slider") {
        auto* slider = target->getComponent<Slider>();
        if (!slider) return scriptError(e, path + " has no Slider");
        return slider->SetValue(std::stof(e.args[1]));
    }
    if (verb == "call") {
        const std::string& spec = e.args[1];
        auto dot = spec.find('.');
        std::string type = spec.substr(0, dot), opName = spec.substr(dot + 1);
        const ClassInfo* cls = Registry::instance().find(type);
        if (!cls) return scriptError(e, "no component type " + type);
        Component* comp = nullptr;
        for (auto& c : target->components())
            if (!c->destroyed() && Registry::instance().of(*c) == cls) {
                comp = c.get();
                break;
            }
        if (!comp) return scriptError(e, path + " has no " + type);
        const OpInfo* op = cls->op(opName);
        if (!op) return scriptError(e, type + " has no operation " + opName);
        if (op->args.size() != e.args.size() - 2)
            return scriptError(e, opName + " takes " + std::to_string(op->args.size()) + " argument(s)");
        std::vector<Value> args;
        for (std::size_t i = 0; i < op->args.size(); ++i) {
            Value v;
            if (!convertArg(jsonLiteral(e.args[i + 2]), op->args[i], v))
                return scriptError(e, opName + " argument " + std::to_string(i + 1) + " must be " + argKindName(op->args[i]));
            args.push_back(std::move(v));
        }
        world_.guarded([&] { op->invoke(*comp, args); });
    }
}

void HeadlessRunner::run(const std::vector<ScriptEvent>& script, std::optional<Micros> until) {
    Micros end = until ? *until : (script.empty() ? 0 : script.back().time);
    std::size_t next = 0;
    world_.inputStep = [&] {
        while (next < script.size() && script[next].time <= world_.now()) deliver(script[next++]);
    };
    for (std::int64_t k = 0;; ++k) {
        Micros t = frameTime(k, fps_);
        if (t > end && (until || next >= script.size())) break;  // with --until, later lines never come
        world_.runFrame(t);
        ++frames_;
        if (afterFrame) afterFrame(t);
        if (app_.quitRequested) break;
    }
    world_.inputStep = nullptr;
}

}  // namespace vantor
