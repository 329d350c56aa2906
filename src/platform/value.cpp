#include "platform/value.h"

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
            if (!std::holds_alternative<std::int64_t>(in)) return false;
            break;
        case ArgKind::Float:
            if (auto* i = std::get_if<std::int64_t>(&in)) {
                out = static_cast<double>(*i);
                return true;
            }
            if (!std::holds_alternative<double>(in)) return false;
            break;
        case ArgKind::Text:
            if (!std::holds_alternative<std::string>(in)) return false;
            break;
    }
    out = in;
    return true;
}

}  // namespace vantor
