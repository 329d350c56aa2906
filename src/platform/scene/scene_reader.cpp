#include "platform/scene/scene_reader.h"

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <unordered_map>

#include "platform/assets/asset_names.h"
#include "platform/registry.h"
#include "platform/world.h"

namespace vantor {

namespace {

using nlohmann::json;

struct Node;

struct ComponentNode {
    const ClassInfo* info;
    const json* data;  // null for a component added because another one requires it
    Node* node;
    Component* built = nullptr;
};

struct Node {
    std::string name;
    std::string path;
    const json* data;
    std::vector<std::unique_ptr<Node>> children;
    std::vector<ComponentNode> components;
    Object* built = nullptr;
};

bool validName(const std::string& n) {
    if (n.empty()) return false;
    for (char c : n)
        if (c == '/' || c == ' ' || c == '\t' || c == '\n' || c == '\r') return false;
    return true;
}

const char* kindName(const FieldType& t) {
    switch (t.kind) {
        case FieldKind::Bool: return "true or false";
        case FieldKind::Int: return "an integer";
        case FieldKind::Float: return "a number";
        case FieldKind::Text: return "a text";
        case FieldKind::Sprite: return "a sprite name";
        case FieldKind::Clip: return "a clip name";
        case FieldKind::Controller: return "an animation controller name";
        case FieldKind::Color: return "[r, g, b, a]";
        case FieldKind::Object: return "{\"ref\": path}";
        case FieldKind::Transform: return "{\"ref\": path}";
        case FieldKind::Component: return "{\"ref\": path}";
        case FieldKind::Actions: return "a list of calls";
        case FieldKind::List: return "a list";
        case FieldKind::Record: return "an object of the record's fields";
    }
    return "?";
}

class Reader {
public:
    Reader(World& world, std::string file, const AssetCatalog* assets) : world_(world), file_(std::move(file)), assets_(assets) {}

    SceneBuild read(const std::string& text) {
        SceneBuild out;
        json doc;
        try {
            doc = json::parse(text);
        } catch (const json::exception& e) {  // a syntax error, or a number too large to hold
            out.errors.push_back(file_ + ": " + e.what());
            return out;
        }
        if (!doc.is_object()) {
            out.errors.push_back(file_ + ": a scene is a JSON object with \"name\" and \"objects\"");
            return out;
        }
        for (auto& [key, v] : doc.items())
            if (key != "name" && key != "objects") error("", "", "unknown key \"" + key + "\"");
        if (!doc.contains("name") || !doc["name"].is_string() || doc["name"].get<std::string>().empty())
            error("", "name", "a scene needs a name (text)");
        else
            out.name = doc["name"].get<std::string>();
        if (doc.contains("objects")) {
            if (!doc["objects"].is_array())
                error("", "objects", "must be a list of objects");
            else
                for (auto& o : doc["objects"]) readNode(o, nullptr);
        }
        for (auto& r : roots_) checkNode(*r);
        if (!errors_.empty()) {
            out.errors = std::move(errors_);
            return out;
        }
        for (auto& r : roots_) out.roots.push_back(buildNode(*r));
        for (auto& r : roots_) assignNode(*r);
        return out;
    }

private:
    void error(const std::string& path, const std::string& field, const std::string& what) {
        std::string line = file_ + ": ";
        if (!path.empty()) line += path + ": ";
        if (!field.empty()) line += field + ": ";
        errors_.push_back(line + what);
    }

    // --- pass 1: the tree, names and types

    void readNode(const json& j, Node* parent) {
        std::string where = parent ? parent->path + "/?" : "?";
        if (!j.is_object()) return error(where, "", "an object must be a JSON object");
        auto node = std::make_unique<Node>();
        node->data = &j;
        if (!j.contains("name") || !j["name"].is_string()) {
            error(where, "name", "every object needs a name (text)");
        } else {
            node->name = j["name"].get<std::string>();
            if (!validName(node->name)) error(where, "name", "\"" + node->name + "\" is empty or holds a blank or '/'");
        }
        node->path = parent ? parent->path + "/" + node->name : node->name;
        paths_[node->path].push_back(node.get());
        static const std::set<std::string> keys{"name", "active", "position", "rotation", "scale", "rect", "components", "children"};
        for (auto& [key, v] : j.items())
            if (!keys.count(key)) error(node->path, key, "unknown object key");
        if (j.contains("components")) {
            if (!j["components"].is_array()) error(node->path, "components", "must be a list");
            else
                for (auto& c : j["components"]) readComponent(c, *node);
        }
        addRequired(*node);
        Node* raw = node.get();
        if (parent) parent->children.push_back(std::move(node));
        else roots_.push_back(std::move(node));
        if (j.contains("children")) {
            if (!j["children"].is_array()) error(raw->path, "children", "must be a list");
            else
                for (auto& c : j["children"]) readNode(c, raw);
        }
    }

    void readComponent(const json& c, Node& node) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            return error(node.path, "components", "every component needs a \"type\"");
        std::string type = c["type"].get<std::string>();
        const ClassInfo* info = Registry::instance().find(type);
        if (!info) return error(node.path, type, "unknown component type");
        node.components.push_back({info, &c, &node});
    }

    void addRequired(Node& node) {
        for (std::size_t i = 0; i < node.components.size(); ++i)
            for (auto& req : node.components[i].info->required) {
                const ClassInfo* r = Registry::instance().find(req);
                bool present = false;
                for (auto& c : node.components) present |= c.info == r;
                if (r && !present) node.components.push_back({r, nullptr, &node});
            }
    }

    // --- pass 2 (check) and pass 4 (assign) share the value reader; `build` says which

    Node* resolvePath(const std::string& path, const std::string& where, const std::string& field) {
        auto it = paths_.find(path);
        if (it == paths_.end()) {
            error(where, field, "reference names no object \"" + path + "\"");
            return nullptr;
        }
        if (it->second.size() > 1) {
            error(where, field, "reference names " + std::to_string(it->second.size()) + " objects \"" + path + "\"");
            return nullptr;
        }
        return it->second.front();
    }

    ComponentNode* findComponent(Node& n, const FieldType& type, const ClassInfo* wanted) {
        for (auto& c : n.components) {
            if (wanted && c.info != wanted) continue;
            if (type.kind != FieldKind::Component) return &c;
            if (c.built ? type.accepts(*c.built) : accepts(type, *c.info)) return &c;
        }
        return nullptr;
    }

    // Before anything is built, ask the class's factory once for a sample to test the kind.
    bool accepts(const FieldType& type, const ClassInfo& info) {
        auto it = samples_.find(&info);
        if (it == samples_.end()) it = samples_.emplace(&info, info.create()).first;
        return type.accepts(*it->second);
    }

    FieldValue readRef(const json& v, const FieldType& type, const std::string& where, const std::string& field) {
        FieldValue out;
        if (!v.is_object() || !v.contains("ref") || !v["ref"].is_string()) {
            error(where, field, std::string("must be ") + kindName(type));
            return out;
        }
        for (auto& [key, _] : v.items())
            if (key != "ref" && key != "component") error(where, field, "unknown reference key \"" + key + "\"");
        Node* target = resolvePath(v["ref"].get<std::string>(), where, field);
        if (!target) return out;
        if (type.kind == FieldKind::Object || type.kind == FieldKind::Transform) {
            out.v = target->built;
            return out;
        }
        const ClassInfo* wanted = nullptr;
        if (v.contains("component")) {
            if (!v["component"].is_string() || !(wanted = Registry::instance().find(v["component"].get<std::string>()))) {
                error(where, field, "\"component\" names no component type");
                return out;
            }
        }
        ComponentNode* c = findComponent(*target, type, wanted);
        if (!c) {
            const ClassInfo* expected = Registry::instance().find(type.component);
            error(where, field,
                  "object \"" + target->path + "\" has no " + (wanted ? wanted->name : expected ? expected->name : std::string("matching")) +
                      " component" + (wanted && expected && wanted != expected ? " of kind " + expected->name : ""));
            return out;
        }
        out.v = c->built;
        return out;
    }

    bool checkAsset(FieldKind kind, const std::string& name) {
        if (!assets_ || name.empty()) return true;
        switch (kind) {
            case FieldKind::Sprite: return assets_->hasSprite(name);
            case FieldKind::Clip: return assets_->hasClip(name);
            case FieldKind::Controller: return assets_->hasController(name);
            default: return true;
        }
    }

    FieldValue readValue(const json& v, const FieldType& type, bool optional, const std::string& where, const std::string& field) {
        FieldValue out;
        auto wrong = [&] {
            error(where, field, std::string("must be ") + kindName(type));
            return out;
        };
        switch (type.kind) {
            case FieldKind::Bool:
                if (!v.is_boolean()) return wrong();
                out.v = v.get<bool>();
                return out;
            case FieldKind::Int:
                if (!v.is_number_integer()) return wrong();
                if (v.get<std::int64_t>() < INT32_MIN || v.get<std::int64_t>() > INT32_MAX) {
                    error(where, field, "integer out of range");
                    return out;
                }
                out.v = v.get<std::int64_t>();
                return out;
            case FieldKind::Float:
                if (!v.is_number()) return wrong();
                out.v = v.get<double>();
                return out;
            case FieldKind::Text:
                if (!v.is_string()) return wrong();
                out.v = v.get<std::string>();
                return out;
            case FieldKind::Sprite:
            case FieldKind::Clip:
            case FieldKind::Controller: {
                if (v.is_null()) {
                    out.v = std::string();
                    return out;
                }
                if (!v.is_string()) return wrong();
                std::string name = v.get<std::string>();
                if (!name.empty() && !validName(name) && name.find(' ') != std::string::npos)
                    error(where, field, "asset names hold no blanks");
                else if (!checkAsset(type.kind, name))
                    error(where, field, std::string("no ") + (type.kind == FieldKind::Sprite ? "sprite" : type.kind == FieldKind::Clip ? "clip" : "animation controller") +
                                            " named \"" + name + "\" in the assets");
                out.v = name;
                return out;
            }
            case FieldKind::Color: {
                if (!v.is_array() || v.size() != 4) return wrong();
                float c[4];
                for (int i = 0; i < 4; ++i) {
                    if (!v[i].is_number()) return wrong();
                    c[i] = v[i].get<float>();
                }
                out.v = Color{c[0], c[1], c[2], c[3]};
                return out;
            }
            case FieldKind::Object:
            case FieldKind::Transform:
            case FieldKind::Component:
                if (v.is_null()) {
                    if (!optional) error(where, field, "required reference left unset");
                    out.v = std::monostate{};
                    return out;
                }
                return readRef(v, type, where, field);
            case FieldKind::Actions: return readActions(v, where, field);
            case FieldKind::List: {
                if (v.is_null()) {
                    if (!type.nullable) error(where, field, "this list cannot be null");
                    out.null = true;
                    out.v = std::vector<FieldValue>{};
                    return out;
                }
                if (!v.is_array()) return wrong();
                std::vector<FieldValue> items;
                for (std::size_t i = 0; i < v.size(); ++i)
                    items.push_back(readValue(v[i], *type.element, optional, where, field + "[" + std::to_string(i) + "]"));
                out.v = std::move(items);
                return out;
            }
            case FieldKind::Record: return readRecord(v, *type.record, where, field);
        }
        return out;
    }

    FieldValue readRecord(const json& v, const RecordInfo& rec, const std::string& where, const std::string& field) {
        FieldValue out;
        if (!v.is_object()) {
            error(where, field, "must be an object of " + rec.name + " fields");
            return out;
        }
        RecordValue values;
        for (auto& [key, item] : v.items()) {
            const FieldInfo* f = rec.field(key);
            if (!f) {
                error(where, field + "." + key, "unknown field of " + rec.name);
                continue;
            }
            values[key] = readValue(item, f->type, f->optional, where, field + "." + key);
        }
        for (auto& f : rec.fields) checkPresent(f, v, where, field + "." + f.name);
        out.v = std::move(values);
        return out;
    }

    void checkPresent(const FieldInfo& f, const json& container, const std::string& where, const std::string& label) {
        bool isRef = f.type.kind == FieldKind::Object || f.type.kind == FieldKind::Transform || f.type.kind == FieldKind::Component;
        if (isRef && !f.optional && !container.contains(f.name)) error(where, label, "required reference left unset");
    }

    FieldValue readActions(const json& v, const std::string& where, const std::string& field) {
        FieldValue out;
        ActionList list;
        if (!v.is_array()) {
            error(where, field, "must be a list of calls");
            out.v = list;
            return out;
        }
        for (std::size_t i = 0; i < v.size(); ++i) {
            std::string label = field + "[" + std::to_string(i) + "]";
            const json& a = v[i];
            if (!a.is_object() || !a.contains("target") || !a["target"].is_string() || !a.contains("call") || !a["call"].is_string()) {
                error(where, label, "a call is {\"target\": path, \"component\": type, \"call\": name, \"arg\": value}");
                continue;
            }
            for (auto& [key, _] : a.items())
                if (key != "target" && key != "component" && key != "call" && key != "arg") error(where, label, "unknown key \"" + key + "\"");
            Node* target = resolvePath(a["target"].get<std::string>(), where, label);
            if (!target) continue;
            ActionCall call;
            call.target = target->built ? target->built->handle() : ObjectRef();
            std::string op = a["call"].get<std::string>();
            Value arg;
            if (a.contains("arg")) {
                const json& x = a["arg"];
                if (x.is_boolean()) arg = x.get<bool>();
                else if (x.is_number_integer()) arg = x.get<std::int64_t>();
                else if (x.is_number()) arg = x.get<double>();
                else if (x.is_string()) arg = x.get<std::string>();
                else {
                    error(where, label, "an argument is a bool, a number or a text");
                    continue;
                }
            }
            if (!a.contains("component")) {
                if (op != "SetActive") {
                    error(where, label, "\"" + op + "\" needs a \"component\"; an object alone only takes SetActive");
                    continue;
                }
                if (!std::holds_alternative<bool>(arg)) {
                    error(where, label, "SetActive takes true or false");
                    continue;
                }
                call.arg = arg;
                list.calls.push_back(std::move(call));
                continue;
            }
            const ClassInfo* cls = a["component"].is_string() ? Registry::instance().find(a["component"].get<std::string>()) : nullptr;
            if (!cls) {
                error(where, label, "\"component\" names no component type");
                continue;
            }
            ComponentNode* cn = nullptr;
            for (auto& c : target->components)
                if (c.info == cls) {
                    cn = &c;
                    break;
                }
            if (!cn) {
                error(where, label, "object \"" + target->path + "\" has no " + cls->name + " component");
                continue;
            }
            const OpInfo* info = cls->op(op);
            if (!info || !info->bindable) {
                error(where, label, cls->name + " has no operation \"" + op + "\"");
                continue;
            }
            bool hasArg = !std::holds_alternative<std::monostate>(arg);
            if (info->args.size() > 1 || (info->args.size() == 1) != hasArg) {
                error(where, label, op + " takes " + std::to_string(info->args.size()) + " argument(s)");
                continue;
            }
            if (hasArg && !convertArg(arg, info->args[0], call.arg)) {
                error(where, label, op + " takes " + argKindName(info->args[0]));
                continue;
            }
            call.op = info;
            call.component = cn->built ? cn->built->handle() : Handle<Component>();
            list.calls.push_back(std::move(call));
        }
        out.v = std::move(list);
        return out;
    }

    void readVec(const json& j, const char* key, int n, float* out, const std::string& path) {
        if (!j.contains(key)) return;
        const json& v = j[key];
        if (!v.is_array() || static_cast<int>(v.size()) != n) return error(path, key, "must be " + std::to_string(n) + " numbers");
        for (int i = 0; i < n; ++i) {
            if (!v[i].is_number()) return error(path, key, "must be " + std::to_string(n) + " numbers");
            out[i] = v[i].get<float>();
        }
    }

    void checkNode(Node& n) {
        const json& j = *n.data;
        if (j.contains("active") && !j["active"].is_boolean()) error(n.path, "active", "must be true or false");
        float scratch[4];
        readVec(j, "position", 3, scratch, n.path);
        readVec(j, "rotation", 4, scratch, n.path);
        readVec(j, "scale", 3, scratch, n.path);
        readVec(j, "rect", 4, scratch, n.path);
        for (auto& c : n.components) visitFields(c);
        for (auto& ch : n.children) checkNode(*ch);
    }

    // Reads every field of a component; in the check pass values are dropped, in the assign pass
    // they are written into the built component.
    void visitFields(ComponentNode& c) {
        std::string where = c.node->path + "/" + c.info->name;
        if (!c.data) return;
        for (auto& [key, v] : c.data->items()) {
            if (key == "type") continue;
            const FieldInfo* f = c.info->field(key);
            if (!f) {
                error(c.node->path, c.info->name + "." + key, "unknown field");
                continue;
            }
            FieldValue value = readValue(v, f->type, f->optional, c.node->path, c.info->name + "." + key);
            if (c.built) f->assign(c.built, value);
        }
        if (!c.built) {
            for (auto& f : c.info->fields) checkPresent(f, *c.data, c.node->path, c.info->name + "." + f.name);
            return;
        }
        // A list left out is empty, also one that null could make absent.
        for (auto& f : c.info->fields)
            if (f.type.kind == FieldKind::List && f.type.nullable && !c.data->contains(f.name)) {
                FieldValue empty;
                empty.v = std::vector<FieldValue>{};
                f.assign(c.built, empty);
            }
    }

    // --- pass 3: build objects and components

    std::unique_ptr<Object> buildNode(Node& n) {
        auto obj = std::make_unique<Object>(world_, n.name);
        n.built = obj.get();
        const json& j = *n.data;
        if (j.contains("active")) obj->setActiveSilently(j["active"].get<bool>());
        float p[3] = {0, 0, 0}, q[4] = {0, 0, 0, 1}, s[3] = {1, 1, 1}, r[4] = {0, 0, 0, 0};
        readVec(j, "position", 3, p, n.path);
        readVec(j, "rotation", 4, q, n.path);
        readVec(j, "scale", 3, s, n.path);
        obj->transform().loadLocal({p[0], p[1], p[2]}, {q[0], q[1], q[2], q[3]}, {s[0], s[1], s[2]});
        if (j.contains("rect")) {
            readVec(j, "rect", 4, r, n.path);
            obj->setRect(Rect{r[0], r[1], r[2], r[3]});
        }
        for (auto& c : n.components) {
            auto comp = c.info->create();
            c.built = comp.get();
            obj->attach(std::move(comp));
        }
        for (auto& ch : n.children) obj->insertChild(buildNode(*ch));
        return obj;
    }

    void assignNode(Node& n) {
        for (auto& c : n.components) visitFields(c);
        for (auto& ch : n.children) assignNode(*ch);
    }

    World& world_;
    std::string file_;
    const AssetCatalog* assets_;
    std::vector<std::unique_ptr<Node>> roots_;
    std::unordered_map<std::string, std::vector<Node*>> paths_;
    std::map<const ClassInfo*, std::unique_ptr<Component>> samples_;
    std::vector<std::string> errors_;
};

}  // namespace

SceneBuild readScene(World& world, const std::string& text, const std::string& fileLabel, const AssetCatalog* assets) {
    Reader reader(world, fileLabel, assets);
    return reader.read(text);
}

}  // namespace vantor
