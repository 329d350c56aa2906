#pragma once
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "platform/time.h"

namespace vantor {

// The longest virtual time a headless run reaches: --until and script times beyond it are
// refused (about three years; frame times at any frame rate stay far inside the clock's range).
inline constexpr double kLongestRunSeconds = 1e8;
// The same, as messages write it.
std::string longestRunText();

// The longest line a script may hold; the whole script is held to kScriptFileLimit.
inline constexpr std::size_t kLongestScriptLine = 65536;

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
// nothing and fills `error`. A line longer than kLongestScriptLine, or more than kScriptFileLimit
// bytes in all, is refused as it is read.
std::optional<std::vector<ScriptEvent>> parseScript(std::istream& in, ScriptError& error);

}  // namespace vantor
