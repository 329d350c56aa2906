#include "crestpad/pad_scene.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "platform/registry.h"

namespace vantor::test {

namespace {

using nlohmann::ordered_json;

constexpr const char* kStandIns = "StandIns";

// Path of the first object below `objects` (a list of scene objects) carrying a component of a type.
std::string findComponent(const ordered_json& objects, const std::string& type, const std::string& parent = "") {
    // The search is depth first: an object's own components are checked before its children, and
    // the first match in scene order wins. An empty result means none was found.
    for (const auto& object : objects) {
        std::string path = parent.empty() ? object["name"].get<std::string>() : parent + "/" + object["name"].get<std::string>();
        for (const auto& component : object.value("components", ordered_json::array()))
            if (component["type"] == type) return path;
        std::string below = findComponent(object.value("children", ordered_json::array()), type, path);
        if (!below.empty()) return below;
    }
    return "";
}

class StandIns {
public:
    explicit StandIns(ordered_json& scene) : scene_(scene) {}

    // Points every required reference field of a component that the scene leaves unset at a
    // component of the scene of that class, or at a stand-in.
    void fill(ordered_json& component) {
        // An unregistered type throws, because without its field list there is no telling which
        // references are missing.
        const ClassInfo* info = Registry::instance().find(component["type"].get<std::string>());
        if (!info) throw std::logic_error("no class " + component["type"].get<std::string>());
        for (const FieldInfo& field : info->fields) {
            if (field.optional || component.contains(field.name)) continue;
            if (field.type.kind == FieldKind::Object || field.type.kind == FieldKind::Transform) {
                component[field.name] = {{"ref", standIn("Object")}};
            } else if (field.type.kind == FieldKind::Component) {
                const ClassInfo* target = Registry::instance().referredClass(field.type);
                if (!target) throw std::logic_error(info->name + "." + field.name + " refers to an unregistered class");
                component[field.name] = {{"ref", componentOf(*target)}, {"component", target->name}};
            }
        }
    }

    // This copies the children gathered so far, so it has to be called after the last fill.
    ordered_json root() const {
        return {{"name", kStandIns}, {"active", false}, {"children", children_}};
    }

private:
    std::string componentOf(const ClassInfo& target) {
        if (!target.builtin) {
            std::string existing = findComponent(scene_["objects"], target.name);
            if (!existing.empty()) return existing;
        }
        return standIn(target.name, &target);
    }

    // The stand-in object of a name, made once; with a component of the class when one is given.
    std::string standIn(const std::string& name, const ClassInfo* withComponent = nullptr) {
        std::string path = std::string(kStandIns) + "/" + name;
        for (const auto& child : children_)
            if (child["name"] == name) return path;
        ordered_json object = {{"name", name}};
        // The object is listed before its component is filled, which ends reference cycles: if
        // class A needs B and B needs A, the second request for A finds the name and returns its
        // path instead of recursing forever.
        children_.push_back(object);
        if (withComponent) {
            ordered_json component = {{"type", withComponent->name}};
            if (!withComponent->builtin) fill(component);
            for (auto& child : children_)
                if (child["name"] == name) child["components"] = ordered_json::array({component});
        }
        return path;
    }

    ordered_json& scene_;
    ordered_json children_ = ordered_json::array();
};

}  // namespace

std::string padSceneJson(bool gunMode) {
    ordered_json scene = ordered_json::parse(readFile(testFile("crestpad/fixtures/crest_pad.json")));
    StandIns standIns(scene);
    // Only components on root objects are examined here; a belt controller on a child object would
    // be left unfilled.
    for (auto& object : scene["objects"]) {
        if (!object.contains("components")) continue;
        for (auto& component : object["components"]) {
            if (component["type"] != "VantorDriverManager") continue;
            component["IsOstrelCrestPad"] = gunMode;
            standIns.fill(component);
        }
    }
    // Appending waits until the loops are done, since growing the objects array would invalidate
    // their iterators and later fills would miss the copied root.
    scene["objects"].push_back(standIns.root());
    return scene.dump(1);
}

std::string writePadScene(const TempDir& dir, bool gunMode) {
    dir.write("crest_pad.json", padSceneJson(gunMode));
    return dir.file("crest_pad.json").string();
}

}  // namespace vantor::test
