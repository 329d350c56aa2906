/*
 * Builds a scene as a tree of nodes and turns it into JSON. Most setters write into a node's own
 * keys or its component list and return the node, so calls chain; a few depend on an earlier call
 * and throw when it is missing. References between objects are written as path strings, and these
 * come from the names on the way down from the root. Scene owns the roots, serialises them
 * recursively and searches them by name.
 */
#include "scene_node.h"

#include <cmath>
#include <functional>
#include <stdexcept>

#include "platform/ui/anchor.h"

namespace scenegen {

// The path is built from the member name_, not the parameter, which has already been moved from;
// this relies on name_ being declared before path_.
Node::Node(std::string name, Node* parent)
    : name_(std::move(name)), path_(parent ? parent->path_ + "/" + name_ : name_), parent_(parent) {}

// Siblings must differ in name because references hold only a path. Nodes are held by pointer, so
// the returned reference and the children's parent pointers survive growth of the list.
Node& Node::child(const std::string& name) {
    for (auto& c : children_)
        if (c->name_ == name) throw std::logic_error("two children named " + path_ + "/" + name);
    children_.push_back(std::make_unique<Node>(name, this));
    return *children_.back();
}

Node& Node::rect(float x, float y, float w, float h) {
    keys_["rect"] = {x, y, w, h};
    return *this;
}

Node& Node::anchor(const std::string& name) {
    if (!keys_.contains("rect")) throw std::logic_error(path_ + ": an anchor needs a rect first");
    if (!vantor::anchorNamed(name)) throw std::logic_error(path_ + ": no anchor " + name);
    keys_["anchor"] = name;
    return *this;
}

Node& Node::shrinkToFit() {
    if (!keys_.contains("rect")) throw std::logic_error(path_ + ": shrinking to fit needs a rect first");
    keys_["shrinkToFit"] = true;
    return *this;
}

Node& Node::inactive() {
    keys_["active"] = false;
    return *this;
}

Node& Node::position(float x, float y) {
    keys_["position"] = {x, y, 0};
    return *this;
}

Node& Node::scale(float s) {
    keys_["scale"] = {s, s, 1};
    return *this;
}

Node& Node::rotation(float degrees) {
    // Dividing by 360 rather than 180 gives half the angle in radians, as a quaternion about z
    // needs: 90 degrees gives z and w of about 0.707.
    float half = degrees * 3.14159265f / 360.f;
    keys_["rotation"] = {0, 0, std::sin(half), std::cos(half)};
    return *this;
}

// The returned reference points into the component array, so finish with it before adding another
// component to this node, which may move the array's elements.
json& Node::add(const std::string& type, json fields) {
    fields["type"] = type;
    components_.push_back(std::move(fields));
    return components_.back();
}

json& Node::component(const std::string& type) {
    for (auto& c : components_)
        if (c["type"] == type) return c;
    throw std::logic_error(path_ + " has no " + type);
}

bool Node::has(const std::string& type) const {
    for (auto& c : components_)
        if (c["type"] == type) return true;
    return false;
}

Node& Node::image(const std::string& sprite, bool touch) {
    json f = {{"touch", touch}};
    // With an empty name the key is left out altogether, not written as an empty string.
    if (!sprite.empty()) f["sprite"] = sprite;
    add("Image", f);
    return *this;
}

Node& Node::colour(float r, float g, float b, float a) {
    // Throws unless image() came first, since it edits the existing component.
    component("Image")["color"] = {r, g, b, a};
    return *this;
}

Node& Node::text(const std::string& label, float size, std::string align) {
    add("Text", {{"text", label}, {"size", size}, {"align", align}, {"color", {1, 1, 1, 1}}});
    return *this;
}

Node& Node::sound(const std::string& clip, bool loop) {
    json f = {{"loop", loop}};
    if (!clip.empty()) f["clip"] = clip;
    add("AudioSource", f);
    return *this;
}

json& Node::button() {
    // Repeated calls share one Button, so handlers from several places gather in the same list.
    if (!has("Button")) add("Button", {{"onClick", json::array()}});
    return component("Button")["onClick"];
}

json Node::toJson() const {
    json j = keys_;
    j["name"] = name_;
    if (!components_.empty()) j["components"] = components_;
    if (!children_.empty()) {
        json kids = json::array();
        for (auto& c : children_) kids.push_back(c->toJson());
        j["children"] = kids;
    }
    return j;
}

json ref(const Node& n) { return {{"ref", n.path()}}; }
json ref(const Node& n, const std::string& component) { return {{"ref", n.path()}, {"component", component}}; }
json call(const Node& t, const std::string& component, const std::string& op) {
    return {{"target", t.path()}, {"component", component}, {"call", op}};
}
json call(const Node& t, const std::string& component, const std::string& op, json arg) {
    return {{"target", t.path()}, {"component", component}, {"call", op}, {"arg", std::move(arg)}};
}
// Carries no component key, because the target is the object itself.
json setActive(const Node& t, bool on) { return {{"target", t.path()}, {"call", "SetActive"}, {"arg", on}}; }

Node& Scene::root(const std::string& name) {
    roots_.push_back(std::make_unique<Node>(name, nullptr));
    return *roots_.back();
}

json Scene::toJson() const {
    json objects = json::array();
    for (auto& r : roots_) objects.push_back(r->toJson());
    json scene = {{"name", name_}, {"objects", objects}};
    if (!widths_.is_null()) scene["canvasWidth"] = widths_;
    return scene;
}

std::vector<Node*> Scene::named(const std::string& name, const Node* scope) const {
    std::vector<Node*> out;
    // Visits a node before its children, so matches come out in tree order.
    std::function<void(Node&)> walk = [&](Node& n) {
        if (n.name() == name) out.push_back(&n);
        for (auto& c : n.children()) walk(*c);
    };
    if (scope) {
        // The scope node itself is not tested, only what lies below it.
        for (auto& c : scope->children()) walk(*c);
    } else {
        for (auto& r : roots_) walk(*r);
    }
    return out;
}

Node& Scene::only(const std::string& name, const Node* scope) const {
    auto found = named(name, scope);
    // None and several are both errors, so a reference filled by name can't silently pick the
    // wrong object.
    if (found.size() != 1)
        throw std::logic_error(std::to_string(found.size()) + " objects named " + name + (scope ? " under " + scope->path() : ""));
    return *found.front();
}

}  // namespace scenegen
