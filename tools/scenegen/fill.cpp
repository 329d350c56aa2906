/*
 * Adds a component to a node and fills its fields by name. The registry supplies the class's field
 * list; values given outright come first, then scene objects that bear the field's name, then the
 * sprite and clip lookups. An unknown class, an unknown given field or a required object that is
 * not found exactly once throws, and the node is touched only at the very end.
 */
#include "fill.h"

#include <algorithm>
#include <stdexcept>

#include "platform/registry.h"

namespace scenegen {

using namespace vantor;

json& addComponent(Node& holder, const std::string& type, const FieldSource& source) {
    const ClassInfo* cls = Registry::instance().find(type);
    if (!cls) throw std::logic_error("no component class " + type);
    json fields = json::object();
    for (auto& f : cls->fields) {
        // A given value skips the search, so it also settles a name that several objects share.
        if (auto it = source.given.find(f.name); it != source.given.end()) {
            fields[f.name] = it->second;
            continue;
        }
        switch (f.type.kind) {
            case FieldKind::Object:
            case FieldKind::Transform:
            case FieldKind::Component: {
                std::vector<Node*> found;
                if (source.scopes.empty()) found = source.scene.named(f.name);
                // Scopes may overlap, and an object found through two of them must count once or
                // it would look ambiguous.
                for (const Node* scope : source.scopes)
                    for (Node* n : source.scene.named(f.name, scope))
                        if (std::find(found.begin(), found.end(), n) == found.end()) found.push_back(n);
                // None and several are treated alike: an optional field is left out, a required
                // one throws.
                if (found.size() != 1) {
                    if (f.optional) break;
                    throw std::logic_error(holder.path() + ": " + type + "." + f.name + ": " + std::to_string(found.size()) +
                                           " objects of that name");
                }
                // A reference to a component also carries the class name as the registry has it.
                if (f.type.kind == FieldKind::Component) {
                    const ClassInfo* target = Registry::instance().find(f.type.component);
                    fields[f.name] = ref(*found.front(), target ? target->name : "");
                } else {
                    fields[f.name] = ref(*found.front());
                }
                break;
            }
            case FieldKind::Sprite:
                if (source.sprite)
                    if (std::string s = source.sprite(f.name); !s.empty()) fields[f.name] = s;
                break;
            case FieldKind::Clip:
                if (source.clip)
                    if (std::string c = source.clip(f.name); !c.empty()) fields[f.name] = c;
                break;
            // Fields of other kinds are set only through the given values.
            default: break;
        }
    }
    // Catches misspelt names, which the loop above would pass over silently.
    for (auto& [name, _] : source.given)
        if (!cls->field(name)) throw std::logic_error(type + " has no field " + name);
    return holder.add(type, fields);
}

}  // namespace scenegen
