#pragma once
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "platform/time.h"

namespace vantor {

// One timed line of a headless script.
struct ScriptEvent {
    Micros time = 0;
    int line = 0;
    std::string verb;                // click down up tap call set slider network clock screenshot quit ...
    std::vector<std::string> args;   // words after the verb; a call's JSON arguments kept whole
};

struct ScriptError {
    int line = 0;
    std::string why;
};

// `settings` and `seed`: how the session began, taken before the start scene loads.
bool isStartVerb(const std::string& verb);

// Reads a whole script; times are seconds and must not decrease. On the first bad line returns
// nothing and fills `error`.
std::optional<std::vector<ScriptEvent>> parseScript(std::istream& in, ScriptError& error);

}  // namespace vantor
