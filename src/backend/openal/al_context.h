#pragma once
#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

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

private:
    AlContext(ALCdevice* device, ALCcontext* context, int rate) : device_(device), context_(context), rate_(rate) {}
    ALCdevice* device_;
    ALCcontext* context_;
    int rate_;
    std::function<void(std::int16_t* out, int frames)> renderSamples_;  // loopback only
};

}  // namespace vantor
