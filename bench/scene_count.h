#pragma once
#include <cstddef>

#include "platform/object.h"
#include "platform/world.h"

namespace vantor::bench {

// What a world holds, counted by walking its tree: a benchmark checks what it built against what
// it set out to build, so a reader that dropped objects or components cannot pass for a fast one.
struct SceneCount {
    std::size_t objects = 0, components = 0;

    static SceneCount of(const World& world) {
        SceneCount n;
        for (auto& root : world.roots()) n.add(*root);
        return n;
    }

private:
    void add(const Object& o) {
        ++objects;
        components += o.components().size();
        for (auto& child : o.children()) add(*child);
    }
};

}  // namespace vantor::bench
