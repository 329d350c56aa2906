#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace vantor {

// All engine time is integer microseconds since the first frame, so arithmetic is exact.
using Micros = std::int64_t;

inline constexpr Micros kMicrosPerSecond = 1'000'000;
// A time that never comes: nothing is pending, or a delay longer than the clock holds (due
// never, not at once).
inline constexpr Micros kNever = std::numeric_limits<Micros>::max();

// Seconds to microseconds, saturating: past the clock's range in either direction (or NaN, which
// no delay can mean) the result is the far end, never a wrapped value.
inline Micros secondsToMicros(double seconds) {
    double micros = seconds * static_cast<double>(kMicrosPerSecond);
    constexpr double kLimit = 9.2e18;  // just inside the range of Micros
    if (std::isnan(micros) || micros >= kLimit) return kNever;
    if (micros <= -kLimit) return -kNever;
    return static_cast<Micros>(std::llround(micros));
}

// t + delay, staying at kNever when the sum would pass it.
inline Micros dueAfter(Micros t, Micros delay) {
    if (delay > 0 && t > kNever - delay) return kNever;
    if (delay < 0 && t < -kNever - delay) return -kNever;
    return t + delay;
}

inline double microsToSeconds(Micros t) { return static_cast<double>(t) / kMicrosPerSecond; }

// Time of frame k at a fixed rate: integer division, so 12 frames at 120 fps are exactly 0.1 s.
inline Micros frameTime(std::int64_t frame, int fps) {
    return frame * kMicrosPerSecond / fps;
}

}  // namespace vantor
