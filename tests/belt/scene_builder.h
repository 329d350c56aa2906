#pragma once
// Builds scene files in code, for fixtures too big to write by hand: objects by path, components
// as JSON, and the reference fields of a registered class filled from its registry entry.
#include <deque>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/registry.h"

namespace vantor::test {

using Json = nlohmann::ordered_json;

inline Json refTo(const std::string& path) { return Json{{"ref", path}}; }
inline Json refTo(const std::string& path, const std::string& component) {
    return Json{{"ref", path}, {"component", component}};
}
inline Json callOp(const std::string& target, const std::string& component, const std::string& op) {
    return Json{{"target", target}, {"component", component}, {"call", op}};
}

class SceneBuilder {
public:
    explicit SceneBuilder(std::string name) : name_(std::move(name)) {}

    // The object at a slash-separated path, created with its parents as needed.
    SceneBuilder& object(const std::string& path, bool active = true) {
        node(path).active = active;
        return *this;
    }
    SceneBuilder& rect(const std::string& path, float x, float y, float w, float h) {
        node(path).rect = Json::array({x, y, w, h});
        return *this;
    }
    // Adds a component; returns it, for as long as the builder lives, so that fields can be filled in.
    Json& component(const std::string& path, const std::string& type) {
        Node& n = node(path);
        n.components.push_back(Json{{"type", type}});
        return n.components.back();
    }
    Json& sound(const std::string& path) { return component(path, "AudioSource"); }

    // Fills every reference field of a registered class that `fields` does not set yet: each
    // object, transform or built-in component gets an object of its own below `partsPath`,
    // named after the field. References to behaviour classes must be given in `fields`.
    void fillReferences(Json& fields, const std::string& partsPath) {
        const ClassInfo* info = Registry::instance().find(fields.at("type").get<std::string>());
        if (!info) throw std::runtime_error("no class " + fields.at("type").get<std::string>());
        for (const FieldInfo& f : info->fields) {
            if (fields.contains(f.name) || f.optional) continue;
            std::string part = partsPath + "/" + f.name;
            if (f.type.kind == FieldKind::Object || f.type.kind == FieldKind::Transform) {
                object(part);
                fields[f.name] = refTo(part);
            } else if (f.type.kind == FieldKind::Component) {
                const ClassInfo* target = Registry::instance().find(f.type.component);
                if (!target || !target->builtin)
                    throw std::runtime_error(info->name + "." + f.name + " needs its behaviour component given");
                component(part, target->name);
                fields[f.name] = refTo(part);
            }
        }
    }

    std::string json() const {
        Json objects = Json::array();
        for (auto& r : roots_) objects.push_back(r->toJson());
        return Json{{"name", name_}, {"objects", objects}}.dump(1);
    }

private:
    struct Node {
        std::string name;
        bool active = true;
        Json rect;
        std::deque<Json> components;
        std::vector<std::unique_ptr<Node>> children;

        Json toJson() const {
            Json j{{"name", name}};
            if (!active) j["active"] = false;
            if (!rect.is_null()) j["rect"] = rect;
            if (!components.empty()) {
                Json list = Json::array();
                for (auto& c : components) list.push_back(c);
                j["components"] = list;
            }
            if (!children.empty()) {
                Json list = Json::array();
                for (auto& c : children) list.push_back(c->toJson());
                j["children"] = list;
            }
            return j;
        }
    };

    Node& node(const std::string& path) {
        auto found = byPath_.find(path);
        if (found != byPath_.end()) return *found->second;
        auto slash = path.rfind('/');
        auto& siblings = slash == std::string::npos ? roots_ : node(path.substr(0, slash)).children;
        siblings.push_back(std::make_unique<Node>());
        Node& n = *siblings.back();
        n.name = slash == std::string::npos ? path : path.substr(slash + 1);
        byPath_[path] = &n;
        return n;
    }

    std::string name_;
    std::vector<std::unique_ptr<Node>> roots_;
    std::map<std::string, Node*> byPath_;
};

}  // namespace vantor::test
