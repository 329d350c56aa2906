#include "backend/openal/al_context.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>

namespace vantor {

namespace {

// Enough sources for a sound player on every card of every roster.
constexpr ALCint kMonoSources = 2048, kStereoSources = 256;
// Mixing periods a second for the speakers: 5 ms periods at 48 kHz.
constexpr ALCint kSpeakerRate = 48000, kSpeakerRefresh = 200;

}  // namespace

std::unique_ptr<AlContext> AlContext::openSpeakers(std::string& why) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return why = "no sound output device can be opened", nullptr;
    const ALCint attrs[] = {ALC_FREQUENCY, kSpeakerRate, ALC_REFRESH, kSpeakerRefresh, ALC_MONO_SOURCES, kMonoSources,
                            ALC_STEREO_SOURCES, kStereoSources, 0};
    ALCcontext* context = alcCreateContext(device, attrs);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return why = "the sound device refuses a mixing context", nullptr;
    }
    ALCint rate = kSpeakerRate, refresh = kSpeakerRefresh;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    alcGetIntegerv(device, ALC_REFRESH, 1, &refresh);
    // A change waits up to a period to be picked up and ramps over the next; one more for the
    // mixing thread's own lateness.
    Micros period = kMicrosPerSecond / std::max<ALCint>(refresh, 1);
    return std::unique_ptr<AlContext>(new AlContext(device, context, rate, 3 * period));
}

std::unique_ptr<AlContext> AlContext::openLoopback(int rate, std::string& why) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return why = "OpenAL has no loopback device (ALC_SOFT_loopback)", nullptr;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    ALCdevice* device = open ? open(nullptr) : nullptr;
    if (!device) return why = "the loopback device cannot be opened", nullptr;
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(device, "alcIsRenderFormatSupportedSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(device, "alcRenderSamplesSOFT"));
    if (!supported || !render || !supported(device, rate, ALC_STEREO_SOFT, ALC_SHORT_SOFT)) {
        alcCloseDevice(device);
        return why = "the loopback device cannot mix 16-bit stereo at " + std::to_string(rate) + " Hz", nullptr;
    }
    // No head-related filtering: the rendered file is what plain stereo speakers would get.
    const ALCint attrs[] = {ALC_FREQUENCY, rate, ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                            ALC_HRTF_SOFT, ALC_FALSE, ALC_MONO_SOURCES, kMonoSources, ALC_STEREO_SOURCES, kStereoSources, 0};
    ALCcontext* context = alcCreateContext(device, attrs);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return why = "the loopback device refuses a mixing context", nullptr;
    }
    // The loopback device mixes only inside render(), so its ramp is done once rendered.
    auto made = std::unique_ptr<AlContext>(new AlContext(device, context, rate, kRamp));
    made->renderSamples_ = [device, render](std::int16_t* out, int frames) { render(device, out, frames); };
    return made;
}

AlContext::~AlContext() {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void AlContext::render(std::int16_t* out, int frames) {
    if (!renderSamples_ || frames <= 0) return;
    if (rampPending_) {
        rampPending_ = false;
        int ramp = std::min(frames, static_cast<int>(kRamp * rate_ / kMicrosPerSecond));
        renderSamples_(out, ramp);
        out += 2 * ramp;
        frames -= ramp;
        if (frames == 0) return;
    }
    renderSamples_(out, frames);
}

}  // namespace vantor
