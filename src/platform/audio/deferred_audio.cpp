/*
 * Gives out voice numbers of its own and maps each to a voice of the speakers. Until attach, calls
 * only update the stored Voice; afterwards they are forwarded and the stored settings go stale.
 * Unknown numbers are ignored throughout.
 */
#include "platform/audio/deferred_audio.h"

namespace vantor {

void DeferredAudio::attach(AudioDevice& speakers) {
    // A second attach changes nothing, since the stored numbers belong to the first speakers.
    if (speakers_) return;
    speakers_ = &speakers;
    for (auto& [id, v] : voices_) {
        v.speakers = speakers.createVoice();
        // Uses the latest stored settings: a loop played at pitch 1, then set to 1.5, starts here
        // at 1.5.
        if (v.playing && v.loop) speakers.play(v.speakers, v.clip, v.pitch, true, v.volume);
    }
}

DeferredAudio::Voice* DeferredAudio::find(int voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

int DeferredAudio::createVoice() {
    Voice v;
    if (speakers_) v.speakers = speakers_->createVoice();
    voices_.emplace(next_, std::move(v));
    // Numbers are not reused, so a destroyed voice's number finds nothing instead of a newer
    // voice.
    return next_++;
}

void DeferredAudio::destroyVoice(int voice) {
    Voice* v = find(voice);
    if (!v) return;
    if (speakers_) speakers_->destroyVoice(v->speakers);
    voices_.erase(voice);
}

void DeferredAudio::play(int voice, const std::string& clip, float pitch, bool loop, float volume) {
    Voice* v = find(voice);
    if (!v) return;
    if (speakers_) return speakers_->play(v->speakers, clip, pitch, loop, volume);
    v->clip = clip;
    v->pitch = pitch;
    v->loop = loop;
    v->volume = volume;
    v->playing = true;
}

void DeferredAudio::stop(int voice) {
    Voice* v = find(voice);
    if (!v) return;
    if (speakers_) return speakers_->stop(v->speakers);
    v->playing = false;
}

void DeferredAudio::setPitch(int voice, float pitch) {
    Voice* v = find(voice);
    if (!v) return;
    if (speakers_) return speakers_->setPitch(v->speakers, pitch);
    v->pitch = pitch;
}

void DeferredAudio::setVolume(int voice, float volume) {
    Voice* v = find(voice);
    if (!v) return;
    if (speakers_) return speakers_->setVolume(v->speakers, volume);
    v->volume = volume;
}

bool DeferredAudio::isPlaying(int voice) {
    Voice* v = find(voice);
    if (!v) return false;
    if (speakers_) return speakers_->isPlaying(v->speakers);
    // A one-shot reports false even right after play, because attach will not start it.
    return v->playing && v->loop;
}

void DeferredAudio::update(Micros now) {
    if (speakers_) speakers_->update(now);
}

}  // namespace vantor
