#include "platform/value.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

namespace vantor {

const char* argKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::Bool: return "bool";
        case ArgKind::Int: return "integer";
        case ArgKind::Float: return "float";
        case ArgKind::Text: return "text";
    }
    return "?";
}

bool convertArg(const Value& in, ArgKind kind, Value& out) {
    switch (kind) {
        case ArgKind::Bool:
            if (!std::holds_alternative<bool>(in)) return false;
            break;
        case ArgKind::Int:
            // Operations take 32-bit integers: a wider one is refused, never wrapped.
            if (auto* i = std::get_if<std::int64_t>(&in); !i || *i < INT32_MIN || *i > INT32_MAX) return false;
            break;
        case ArgKind::Float:
            if (auto* i = std::get_if<std::int64_t>(&in)) {
                out = static_cast<double>(*i);
                return true;
            }
            // A float holds up to FLT_MAX; past it the value would arrive as infinity.
            if (auto* d = std::get_if<double>(&in); !d || !(std::fabs(*d) <= FLT_MAX)) return false;
            break;
        case ArgKind::Text:
            if (!std::holds_alternative<std::string>(in)) return false;
            break;
    }
    out = in;
    return true;
}

}  // namespace vantor
