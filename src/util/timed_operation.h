#pragma once
#include <span>

namespace vantor::util {

// One operation of a component whose only parameter is a fixed delay: the name scenes bind it
// by, and the delay in seconds. Each class keeps its operations in one table of these, so a
// delay is written once, beside the name that spells it out.
struct TimedOperation {
    const char* name;
    float seconds;
};

using TimedOperations = std::span<const TimedOperation>;

}  // namespace vantor::util
