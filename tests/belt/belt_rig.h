#pragma once
// A test world holding the belt fixture scene, with helpers to insert cards and to read what
// the trace saw after a point.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "belt/belt_scene.h"
#include "belt/vantor_driver_manager.h"
#include "support/fixture.h"

namespace vantor::test {

class BeltRig {
public:
    explicit BeltRig(const BeltSceneOptions& options = {}) {
        tw.load(sceneFor(options));
        tw.step();
    }

    TestWorld tw;

    Object& at(const std::string& path) {
        Object* o = tw.world.find(path);
        if (!o) throw std::logic_error("no object " + path);
        return *o;
    }
    template <class C>
    C& component(const std::string& path) {
        C* c = at(path).getComponent<C>();
        if (!c) throw std::logic_error("no component at " + path);
        return *c;
    }
    VantorDriverManager& controller() { return component<VantorDriverManager>(belt_paths::kController); }

    // Makes a card inserted, as the deck's wiring does: its belt card object on.
    void insert(const std::string& id) { at(belt_paths::under(belt_paths::kCards, id + "_Card")).SetActive(true); }
    void set(const std::string& path, bool active) { at(path).SetActive(active); }

    // Starts a fresh record: `since()` returns only the lines traced after the last mark.
    void mark() { marked_ = tw.trace.lines.size(); }
    std::vector<std::string> since() const {
        return std::vector<std::string>(tw.trace.lines.begin() + static_cast<std::ptrdiff_t>(marked_), tw.trace.lines.end());
    }
    // The lines after the mark without their time stamps.
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (auto& l : since()) out.push_back(l.substr(l.find(' ') + 1));
        return out;
    }

private:
    // Generating the scene costs more than loading it; each variant is generated once.
    static const std::string& sceneFor(const BeltSceneOptions& o) {
        static std::map<std::tuple<bool, bool, bool>, std::string> scenes;
        auto key = std::make_tuple(o.isOpen, o.isCrestPad, o.isOstrelCrestPad);
        auto it = scenes.find(key);
        if (it == scenes.end()) it = scenes.emplace(key, beltSceneJson(o)).first;
        return it->second;
    }
    std::size_t marked_ = 0;
};

}  // namespace vantor::test
