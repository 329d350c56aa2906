#pragma once
#include <cstdint>
#include <random>

#include "platform/time.h"

namespace vantor {

// Application services: quit, target frame rate, network reachability.
class AppServices {
public:
    virtual ~AppServices() = default;
    virtual void quit() = 0;
    virtual void setTargetFrameRate(int fps) = 0;
    virtual int targetFrameRate() const = 0;
    virtual bool internetReachable() = 0;
    // A short buzz of the device, where it has one and allows it; nothing elsewhere.
    virtual void vibrate(int /*milliseconds*/) {}
};

// The device's wall clock, in microseconds since the epoch, local time.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual std::int64_t nowMicros() = 0;
};

// Uniform random integers, seedable so runs can be repeated.
class Random {
public:
    explicit Random(std::uint64_t seed = 5489u) : engine_(seed) {}
    void seed(std::uint64_t s) { engine_.seed(s); }
    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
        return d(engine_);
    }

private:
    std::mt19937_64 engine_;
};

}  // namespace vantor
