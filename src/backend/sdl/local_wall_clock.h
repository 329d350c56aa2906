#pragma once
#include <chrono>
#include <ctime>

#include "platform/services.h"

namespace vantor {

// The machine's clock in local time: microseconds since the epoch, shifted by the zone offset.
class LocalWallClock : public WallClock {
public:
    std::int64_t nowMicros() override {
        auto now = std::chrono::system_clock::now();
        std::time_t t = std::chrono::system_clock::to_time_t(now);
        std::tm local{};
        localtime_r(&t, &local);
        auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
        return micros + static_cast<std::int64_t>(local.tm_gmtoff) * 1'000'000;
    }
};

}  // namespace vantor
