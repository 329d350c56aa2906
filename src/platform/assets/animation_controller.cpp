/*
 * Turns a controller's JSON text into states, keyed tracks and trigger transitions, and looks them
 * up by name. parseController reads the states first, through readState and readKey, then checks
 * the default state, the trigger targets and the exits against the finished set. The first error
 * ends the parse with a message and no controller, so the code that plays one can rely on sorted
 * keys and on those targets existing.
 */
#include "platform/assets/animation_controller.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace vantor {

const AnimationState* AnimationController::state(const std::string& name) const {
    auto it = states.find(name);
    return it == states.end() ? nullptr : &it->second;
}

const AnimationState* AnimationController::follow(const std::string& from, const std::string& trigger) const {
    // The first match in file order wins, so a `*` entry listed before one for a particular state
    // hides it: with go from * to A ahead of go from Idle to B, go in Idle leads to A.
    for (auto& t : transitions)
        if (t.trigger == trigger && (t.from == from || t.from == "*")) return state(t.to);
    return nullptr;
}

namespace {

using nlohmann::json;

std::optional<Track::Property> propertyNamed(const std::string& n) {
    static const std::map<std::string, Track::Property> names{
        {"color", Track::Property::Color},       {"alpha", Track::Property::Alpha},
        {"sprite", Track::Property::Sprite},     {"position", Track::Property::Position},
        {"rotation", Track::Property::Rotation}, {"scale", Track::Property::Scale},
        {"active", Track::Property::Active}};
    auto it = names.find(n);
    if (it == names.end()) return std::nullopt;
    return it->second;
}

// How many numbers a key's value holds. readKey deals with sprite and active keys before asking,
// so they simply fall to 0.
int arity(Track::Property p) {
    switch (p) {
        case Track::Property::Color: return 4;
        case Track::Property::Position:
        case Track::Property::Scale: return 3;
        case Track::Property::Alpha:
        case Track::Property::Rotation: return 1;
        default: return 0;
    }
}

bool readKey(const json& k, Track::Property p, Track::Key& out, std::string& error) {
    if (!k.is_array() || k.size() != 2 || !k[0].is_number() || k[0].get<double>() < 0) {
        error = "a key is [time, value] with a time of 0 or more";
        return false;
    }
    out.time = secondsToMicros(k[0].get<double>());
    const json& v = k[1];
    if (p == Track::Property::Sprite) {
        // The comma operator sets the message first and then returns false; the other checks use
        // the same form.
        if (!v.is_string()) return error = "a sprite key holds an asset name", false;
        out.sprite = v.get<std::string>();
        return true;
    }
    if (p == Track::Property::Active) {
        if (!v.is_boolean()) return error = "an active key holds true or false", false;
        out.active = v.get<bool>();
        return true;
    }
    int n = arity(p);
    // A single number stands bare and several stand in a list: [0.5, 90] for a rotation, [0.5, [1,
    // 2, 3]] for a position. Slots beyond the count stay 0.
    if (n == 1) {
        if (!v.is_number()) return error = "this key holds one number", false;
        out.values[0] = v.get<float>();
        return true;
    }
    if (!v.is_array() || static_cast<int>(v.size()) != n) return error = "this key holds " + std::to_string(n) + " numbers", false;
    for (int i = 0; i < n; ++i) {
        if (!v[i].is_number()) return error = "this key holds numbers", false;
        out.values[i] = v[i].get<float>();
    }
    return true;
}

bool readState(const std::string& name, const json& s, AnimationState& out, std::string& error) {
    out.name = name;
    if (!s.is_object()) return error = "state " + name + " is not an object", false;
    if (s.contains("tracks")) {
        if (!s["tracks"].is_array()) return error = "tracks of " + name + " is not a list", false;
        for (auto& t : s["tracks"]) {
            Track track;
            if (!t.is_object() || !t.contains("property") || !t["property"].is_string())
                return error = "a track of " + name + " names no property", false;
            auto p = propertyNamed(t["property"].get<std::string>());
            if (!p) return error = "unknown property in " + name + ": " + t["property"].get<std::string>(), false;
            track.property = *p;
            if (t.contains("target")) {
                if (!t["target"].is_string()) return error = "target of a track in " + name + " is not text", false;
                track.target = t["target"].get<std::string>();
            }
            // sample reads the first key without a test, so a track with none is refused.
            if (!t.contains("keys") || !t["keys"].is_array() || t["keys"].empty())
                return error = "a track of " + name + " has no keys", false;
            for (auto& k : t["keys"]) {
                Track::Key key;
                if (!readKey(k, *p, key, error)) return error = name + ": " + error, false;
                track.keys.push_back(key);
            }
            // Keys may be written in any order, but sampling searches them by time. Equal times
            // keep their file order, which allows a jump: of two keys at 1 s, the value slides to
            // the first and carries on from the second.
            std::stable_sort(track.keys.begin(), track.keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
            out.tracks.push_back(std::move(track));
        }
    }
    // Without an exit, exitTo stays empty and the state runs until Play, a trigger or a restart
    // replaces it.
    if (s.contains("exit")) {
        const json& e = s["exit"];
        if (!e.is_object() || !e.contains("to") || !e["to"].is_string() || !e.contains("after") || !e["after"].is_number() ||
            e["after"].get<double>() < 0)
            return error = "exit of " + name + " is {\"to\": state, \"after\": seconds}", false;
        out.exitTo = e["to"].get<std::string>();
        out.exitAfter = secondsToMicros(e["after"].get<double>());
    }
    return true;
}

}  // namespace

std::optional<AnimationController> parseController(const std::string& text, std::string& error) {
    // With exceptions turned off, bad text yields a discarded value, which the next line tests.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) return error = "not valid JSON", std::nullopt;
    if (!doc.is_object() || !doc.contains("states") || !doc["states"].is_object() || doc["states"].empty())
        return error = "a controller is an object with a non-empty \"states\" object", std::nullopt;
    AnimationController c;
    for (auto& [name, s] : doc["states"].items()) {
        AnimationState st;
        if (!readState(name, s, st, error)) return std::nullopt;
        c.states.emplace(name, std::move(st));
    }
    if (doc.contains("default") && !doc["default"].is_string()) return error = "default is not a state's name", std::nullopt;
    // The states sit in a map sorted by name, so without a default the first in that order is
    // taken, not the first written: Idle before Spin.
    c.defaultState = doc.value("default", c.states.begin()->first);
    if (!c.state(c.defaultState)) return error = "default state " + c.defaultState + " is not a state", std::nullopt;
    if (doc.contains("triggers")) {
        if (!doc["triggers"].is_array()) return error = "triggers is not a list", std::nullopt;
        for (auto& t : doc["triggers"]) {
            if (!t.is_object() || !t.contains("trigger") || !t.contains("to") || !t["trigger"].is_string() || !t["to"].is_string() ||
                (t.contains("from") && !t["from"].is_string()))
                return error = "a trigger is {\"trigger\", \"from\", \"to\"}", std::nullopt;
            // A missing `from` means any state. Only `to` is checked against the states; a `from`
            // that names none is accepted.
            Transition tr{t["trigger"].get<std::string>(), t.value("from", std::string("*")), t["to"].get<std::string>()};
            if (!c.state(tr.to)) return error = "trigger " + tr.trigger + " leads to no state " + tr.to, std::nullopt;
            c.transitions.push_back(std::move(tr));
        }
    }
    // Exits are checked last because a state may exit to one that is read after it.
    for (auto& [name, s] : c.states)
        if (!s.exitTo.empty() && !c.state(s.exitTo)) return error = "state " + name + " exits to no state " + s.exitTo, std::nullopt;
    return c;
}

}  // namespace vantor
