/*
 * Drives one voice of the world's audio device from the component's own settings: the first play
 * makes the voice, later calls reuse it, and destruction gives it back.
 */
#include "platform/audio/audio_source.h"

#include "platform/registry.h"
#include "platform/world.h"

namespace vantor {

int AudioSource::voice() {
    // 0 stands for "no voice yet", so a device must number its voices from 1, as SilentAudio and
    // DeferredAudio do.
    if (!voice_) voice_ = world().audio().createVoice();
    return voice_;
}

void AudioSource::Awake() {
    if (playOnAwake_) Play();
}

void AudioSource::Play() {
    world().emit("sound.play", object());
    started_ = true;
    world().audio().play(voice(), clip_.name, pitch_, loop_, volume_);
    // Runs last, so an action that calls Stop here silences the sound just begun and leaves
    // started_ false.
    if (!onPlay_.empty()) onPlay_.run();
}

void AudioSource::Stop() {
    world().emit("sound.stop", object());
    started_ = false;
    if (voice_) world().audio().stop(voice_);
}

bool AudioSource::isPlaying() { return voice_ && world().audio().isPlaying(voice_); }

void AudioSource::setPitch(float p) {
    if (p == pitch_) return;
    pitch_ = p;
    world().emitWith("sound.pitch", object(), [&] { return fmt::number(p); });
    if (voice_) world().audio().setPitch(voice_, p);
}

// The device is not told: a sounding voice keeps its old clip until the next Play.
void AudioSource::setClip(const Clip& c) {
    if (c == clip_) return;
    clip_ = c;
    world().emit("sound.clip", object(), c.none() ? "none" : c.name);
}

void AudioSource::OnDestroy() {
    if (voice_) world().audio().destroyVoice(voice_);
    voice_ = 0;
}

VANTOR_BUILTIN_COMPONENT(AudioSource) {
    bind.field("clip", &AudioSource::clip_)
        .field("pitch", &AudioSource::pitch_)
        .field("loop", &AudioSource::loop_)
        .field("volume", &AudioSource::volume_)
        .field("playOnAwake", &AudioSource::playOnAwake_)
        .field("onPlay", &AudioSource::onPlay_);
    bind.op("Play", &AudioSource::Play).op("Stop", &AudioSource::Stop);
}

}  // namespace vantor
