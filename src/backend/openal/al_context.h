#pragma once
#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/time.h"

namespace vantor {

// An OpenAL device and its context, current while it lives: the speakers, or a loopback
// device that mixes only when asked to, for rendering sound offline.
class AlContext {
public:
    // The default output with a short mixing period, so a play reaches the speakers within a
    // few milliseconds. Nothing, with the reason, when there is no sound device.
    static std::unique_ptr<AlContext> openSpeakers(std::string& why);
    // A loopback device mixing 16-bit stereo at `rate` samples a second.
    static std::unique_ptr<AlContext> openLoopback(int rate, std::string& why);
    ~AlContext();
    AlContext(const AlContext&) = delete;
    AlContext& operator=(const AlContext&) = delete;

    ALCdevice* device() const { return device_; }
    int rate() const { return rate_; }
    // Loopback only: mixes the next `frames` stereo frames into `out`.
    void render(std::int16_t* out, int frames);

    // OpenAL ramps a gain change over the one mixing update that picks it up. The loopback
    // device's next update after this call lasts kRamp (or the rest of the render, if shorter),
    // so a change made now ramps over that, whatever the frame rate; the speakers' updates are
    // their periods, a few milliseconds each.
    void rampNextUpdate() { rampPending_ = true; }
    // How long after a gain change the mixer has surely ramped it in full.
    Micros rampDone() const { return rampDone_; }
    static constexpr Micros kRamp = 5000;

private:
    AlContext(ALCdevice* device, ALCcontext* context, int rate, Micros rampDone)
        : device_(device), context_(context), rate_(rate), rampDone_(rampDone) {}
    ALCdevice* device_;
    ALCcontext* context_;
    int rate_;
    Micros rampDone_;
    bool rampPending_ = false;
    std::function<void(std::int16_t* out, int frames)> renderSamples_;  // loopback only
};

}  // namespace vantor
