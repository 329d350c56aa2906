#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "scene_node.h"

namespace scenegen {

// Fills the fields of a component from the class registry: a reference field whose target has
// the field's own name is found by that name under `scope`; every other reference field must
// be given in `given`. A reference field left unfilled is an error, so a generated scene can
// never hand a component a missing reference.
struct FieldSource {
    const Scene& scene;
    std::vector<const Node*> scopes;  // searched together; empty: the whole scene
    std::map<std::string, json> given;
    // Sprite fields: the asset for a field name, or empty to leave it unset.
    std::function<std::string(const std::string&)> sprite;
    // Clip fields likewise.
    std::function<std::string(const std::string&)> clip;
};

json& addComponent(Node& holder, const std::string& type, const FieldSource& source);

}  // namespace scenegen
