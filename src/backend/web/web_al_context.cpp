// The browser's OpenAL (on Web Audio) in place of al_context.cpp: it refuses the mixing-period
// attribute and has no loopback device, which only offline rendering needs.
#include <AL/al.h>

#include "backend/openal/al_context.h"

namespace vantor {

namespace {
constexpr ALCint kMonoSources = 2048, kStereoSources = 256;
}  // namespace

std::unique_ptr<AlContext> AlContext::openSpeakers(std::string& why) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return why = "the browser offers no Web Audio", nullptr;
    const ALCint attrs[] = {ALC_MONO_SOURCES, kMonoSources, ALC_STEREO_SOURCES, kStereoSources, 0};
    ALCcontext* context = alcCreateContext(device, attrs);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return why = "the browser refuses an audio context", nullptr;
    }
    ALCint rate = 48000;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    // The browser's mixer queues its sound an animation frame or two ahead; a gain change is
    // surely heard in full after three frames at 60 Hz.
    return std::unique_ptr<AlContext>(new AlContext(device, context, rate, 3 * kMicrosPerSecond / 60));
}

std::unique_ptr<AlContext> AlContext::openLoopback(int, std::string& why) {
    return why = "the browser build renders no audio offline", nullptr;
}

AlContext::~AlContext() {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void AlContext::render(std::int16_t*, int) {}

}  // namespace vantor
