#pragma once
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace scenegen {

using nlohmann::json;

// One object of a scene being written: a name, its own keys, components and children. Paths are
// known as soon as the node is made, so references can be written while the tree grows.
class Node {
public:
    Node(std::string name, Node* parent);

    Node& child(const std::string& name);
    Node& rect(float x, float y, float w, float h);
    // Which edges of its parent the rect follows on a canvas wider or narrower than 1920 ("left",
    // "top-right", "left-right", ...); without one it keeps its place about the parent's centre.
    Node& anchor(const std::string& name);
    // What the rect holds is drawn smaller where its anchors make it narrower than written.
    Node& shrinkToFit();
    Node& inactive();
    Node& position(float x, float y);
    Node& rotation(float degrees);
    Node& scale(float s);
    // Adds a component and returns its JSON for fields to be set.
    json& add(const std::string& type, json fields = json::object());
    json& component(const std::string& type);  // an existing one
    bool has(const std::string& type) const;

    // Common pieces.
    Node& image(const std::string& sprite, bool touch = true);
    Node& colour(float r, float g, float b, float a = 1);
    Node& text(const std::string& label, float size = 36, std::string align = "center");
    Node& sound(const std::string& clip, bool loop = false);
    json& button();  // the Button's onClick list

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    Node* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    // Its own keys (rect, scale, anchor, ...) and components as written so far.
    const json& keys() const { return keys_; }
    const json& components() const { return components_; }
    json toJson() const;

private:
    std::string name_, path_;
    Node* parent_;
    json keys_ = json::object();
    json components_ = json::array();
    std::vector<std::unique_ptr<Node>> children_;
};

json ref(const Node& n);
json ref(const Node& n, const std::string& component);
json call(const Node& target, const std::string& component, const std::string& op);
json call(const Node& target, const std::string& component, const std::string& op, json arg);
json setActive(const Node& target, bool on);

// A scene: named roots, and an index from object names to nodes for filling fields by name.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    Node& root(const std::string& name);
    // Lets the canvas take the screen's shape, from `least` to `most` wide at its 1080 height.
    void canvasWidths(float least, float most) { widths_ = {least, most}; }
    json toJson() const;

    // Every node below `scope` (or in the scene) whose name is `name`; used to fill the many
    // fields whose names are the names of the objects they refer to.
    std::vector<Node*> named(const std::string& name, const Node* scope = nullptr) const;
    Node& only(const std::string& name, const Node* scope = nullptr) const;
    const std::vector<std::unique_ptr<Node>>& roots() const { return roots_; }

private:
    std::string name_;
    std::vector<std::unique_ptr<Node>> roots_;
    json widths_;
};

}  // namespace scenegen
