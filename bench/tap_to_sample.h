#pragma once
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backend/openal/al_context.h"
#include "platform/time.h"
#include "platform/world.h"

namespace vantor::bench {

// Time from a tap to the first loud sample it makes in an offline mix: the world runs frame by
// frame on the virtual clock, the loopback device mixes each frame's slice after it, as the
// headless renderer does. It is virtual time, with no output device's period in it. The tap comes
// at a moment inside a frame, as a finger's would; the answer is in milliseconds, or a reason
// when nothing was heard within a second of the tap (a silent program must fail, not pass).
// The budget at 120 fps: the tap waits for the next frame, whose slice starts the sound, and the
// clip's attack (a fade-in keeps it from clicking) has 5 ms to rise past the loudness threshold.
inline constexpr double kTapBudgetMs = 1000.0 / 120 + 5;

class TapToSample {
public:
    TapToSample(World& world, AlContext& mixer, int fps, int rate) : world_(world), mixer_(mixer), fps_(fps), rate_(rate) {}

    // `step` runs the world's next frame and advances `frame`; `tap` is made in the input step of
    // the first frame at or past `at`.
    std::optional<double> measure(const std::function<void()>& step, const std::int64_t& frame, Micros at,
                                  const std::function<void()>& tap, std::string& why) {
        bool tapped = false;
        world_.inputStep = [&] {
            if (!tapped && world_.now() >= at) tapped = true, tap();
        };
        std::int64_t mixed = samplesAt(frame), heard = -1;
        while (heard < 0 && frameTime(frame, fps_) - at <= kMicrosPerSecond) {
            step();
            std::int64_t until = samplesAt(frame);
            chunk_.assign(static_cast<std::size_t>(until - mixed) * 2, 0);
            mixer_.render(chunk_.data(), static_cast<int>(until - mixed));
            for (std::size_t i = 0; tapped && heard < 0 && i < chunk_.size(); ++i)
                if (std::abs(chunk_[i]) > kLoud) heard = mixed + static_cast<std::int64_t>(i / 2);
            mixed = until;
        }
        world_.inputStep = nullptr;
        if (!tapped) return why = "the tap was never delivered", std::nullopt;
        if (heard < 0) return why = "nothing was heard within a second of the tap", std::nullopt;
        double ms = (static_cast<double>(heard) / rate_ - static_cast<double>(at) / 1e6) * 1000;
        if (ms < 0) return why = "a sound was heard before the tap", std::nullopt;
        return ms;
    }

private:
    static constexpr int kLoud = 1000;
    std::int64_t samplesAt(std::int64_t frame) const { return frameTime(frame, fps_) * rate_ / kMicrosPerSecond; }
    World& world_;
    AlContext& mixer_;
    int fps_, rate_;
    std::vector<std::int16_t> chunk_;
};

}  // namespace vantor::bench
