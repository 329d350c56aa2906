// Any bytes as an animation controller file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/assets/animation_controller.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto c = vantor::parseController(std::string(reinterpret_cast<const char*>(data), size), error);
    if (c) {
        // Whatever was accepted must be walkable: every trigger and exit leads to a state.
        for (auto& t : c->transitions)
            if (!c->state(t.to)) __builtin_trap();
        if (!c->state(c->defaultState)) __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();
    }
    return 0;
}
