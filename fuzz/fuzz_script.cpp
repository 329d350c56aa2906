// Any bytes as a headless script: parsed or refused with a line number, never a crash.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "backend/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    vantor::ScriptError error;
    auto events = vantor::parseScript(in, error);
    if (!events && error.line <= 0) __builtin_trap();  // a refusal always names its line
    return 0;
}
