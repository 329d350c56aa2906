#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace vantor {

// An argument of an operation called by name: none, bool, integer, float or text.
using Value = std::variant<std::monostate, bool, std::int64_t, double, std::string>;

enum class ArgKind { Bool, Int, Float, Text };

const char* argKindName(ArgKind kind);

// Converts a value to an argument of the given kind; integers widen to floats. False on mismatch
// and on a number the argument cannot hold (past 32 bits, past a float's range).
bool convertArg(const Value& in, ArgKind kind, Value& out);

}  // namespace vantor
