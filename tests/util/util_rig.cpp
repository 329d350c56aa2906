/*
 * Lets tests reach components by object path and type name, call their operations through the
 * registry, play timed steps and cut trace lines into times and events. A missing object,
 * component or operation throws, so a misspelt name cannot pass unnoticed.
 */
#include "util_rig.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/registry.h"

namespace vantor::test {

Component& componentOf(TestWorld& tw, const std::string& path, const std::string& type) {
    Object* o = tw.world.find(path);
    if (!o) throw std::invalid_argument("no object " + path);
    const ClassInfo* cls = Registry::instance().find(type);
    // With several components of one type on the object, the first is taken.
    for (auto& c : o->components())
        if (Registry::instance().of(*c) == cls) return *c;
    throw std::invalid_argument(path + " has no " + type);
}

void call(TestWorld& tw, const std::string& path, const std::string& type, const std::string& op, std::vector<Value> args) {
    Component& c = componentOf(tw, path, type);
    const OpInfo* info = Registry::instance().of(c)->op(op);
    if (!info) throw std::invalid_argument(type + " has no operation " + op);
    tw.world.guarded([&] { info->invoke(c, args); });
}

void play(TestWorld& tw, const std::vector<Step>& steps, double until) {
    // Steps run in list order without sorting, so they must be listed by rising time.
    for (const Step& s : steps) {
        tw.runUntil(s.at);
        s.act();
    }
    tw.runUntil(until);
}

std::vector<std::string> timesOf(const TestWorld& tw, const std::string& piece) {
    std::vector<std::string> out;
    // A line starts with its time: "0.500 object.active Panel true" gives "0.500" here, and
    // eventsOf keeps what follows the first space.
    for (auto& line : tw.lines(piece)) out.push_back(line.substr(0, line.find(' ')));
    return out;
}

std::vector<std::string> eventsOf(const TestWorld& tw, const std::string& piece) {
    std::vector<std::string> out;
    for (auto& line : tw.lines(piece)) out.push_back(line.substr(line.find(' ') + 1));
    return out;
}

bool activeSelf(TestWorld& tw, const std::string& path) {
    Object* o = tw.world.find(path);
    if (!o) throw std::invalid_argument("no object " + path);
    return o->activeSelf();
}

}  // namespace vantor::test
