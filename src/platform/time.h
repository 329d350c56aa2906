#pragma once
#include <cmath>
#include <cstdint>

namespace vantor {

// All engine time is integer microseconds since the first frame, so arithmetic is exact.
using Micros = std::int64_t;

inline constexpr Micros kMicrosPerSecond = 1'000'000;
// A time that never comes: nothing is pending.
inline constexpr Micros kNever = INT64_MAX;

inline Micros secondsToMicros(double seconds) {
    return static_cast<Micros>(std::llround(seconds * static_cast<double>(kMicrosPerSecond)));
}

inline double microsToSeconds(Micros t) { return static_cast<double>(t) / kMicrosPerSecond; }

// Time of frame k at a fixed rate: integer division, so 12 frames at 120 fps are exactly 0.1 s.
inline Micros frameTime(std::int64_t frame, int fps) {
    return frame * kMicrosPerSecond / fps;
}

}  // namespace vantor
