/*
 * Gives each sound player a numbered voice backed by an OpenAL source, and plays shared clip
 * buffers on it. When a sounding voice is restarted, stopped or destroyed, its source is handed to
 * fades_, and a voice that lives on takes another source. Source 0 marks a voice that has none and
 * stays silent.
 */
#include "backend/openal/openal_audio.h"

#include <algorithm>

#include "platform/assets/asset_store.h"
#include "platform/log.h"

namespace vantor {

namespace {
// OpenAL takes pitches above 0; a zero or negative one would be refused and leave the old.
float playablePitch(float p) { return std::clamp(p, 0.01f, 100.f); }
// OpenAL refuses a negative gain, so it becomes silence; there is no upper limit here.
float playableVolume(float v) { return std::max(v, 0.f); }
}  // namespace

OpenALAudio::OpenALAudio(std::unique_ptr<AlContext> context, const AssetStore& assets, Log& log, std::size_t clipBudgetBytes)
    : context_(std::move(context)), clips_(std::make_unique<ClipBuffers>(assets, log, clipBudgetBytes)),
      fades_(std::make_unique<SourceFades>(*context_)), log_(log) {}

// Sources go first, since OpenAL will not delete a buffer that is still attached to one.
OpenALAudio::~OpenALAudio() {
    for (auto& [voice, s] : sources_)
        if (s) {
            alSourceStop(s);
            alDeleteSources(1, &s);
        }
    fades_.reset();
    clips_.reset();  // the buffers go before the context they live in
}

int OpenALAudio::createVoice() {
    ALuint s = fades_->spare();
    if (!s) s = newSource();
    if (!s && !warnedSources_) {
        log_.warning("sound: OpenAL has no more sources; further sound players stay silent");
        warnedSources_ = true;
    }
    // A voice number is given out even when no source could be had. Numbers only rise, so an old
    // one never comes to mean another voice.
    sources_[next_] = s;
    return next_++;
}

ALuint OpenALAudio::newSource() {
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) return 0;
    // Every player sounds straight ahead, at full level, wherever its object is.
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s, AL_POSITION, 0, 0, 0);
    alSourcef(s, AL_ROLLOFF_FACTOR, 0);
    return s;
}

// Gives 0 both for an unknown voice and for one without a source, so callers need a single test.
ALuint OpenALAudio::source(int voice) const {
    auto it = sources_.find(voice);
    return it == sources_.end() ? 0 : it->second;
}

ALuint OpenALAudio::quietSource(int voice) {
    // Indexing would add an entry for an unknown voice, so play and stop check source(voice)
    // first.
    ALuint& s = sources_[voice];
    if (!s || !SourceFades::sounding(s)) return s;
    ALuint fresh = fades_->spare();
    if (!fresh) fresh = newSource();
    // With no other source to be had, the voice keeps the sounding one and the caller stops it at
    // once.
    if (!fresh) return s;
    fades_->fade(s);
    return s = fresh;
}

void OpenALAudio::destroyVoice(int voice) {
    auto it = sources_.find(voice);
    if (it == sources_.end()) return;
    if (it->second && SourceFades::sounding(it->second)) {
        fades_->fade(it->second);
    } else if (it->second) {
        alSourceStop(it->second);
        alDeleteSources(1, &it->second);
    }
    sources_.erase(it);
}

void OpenALAudio::play(int voice, const std::string& clip, float pitch, bool loop, float volume) {
    if (!source(voice)) return;
    ALuint s = quietSource(voice);
    alSourceStop(s);
    // Detached before trimming, so that this source's previous clip can be freed too.
    alSourcei(s, AL_BUFFER, 0);
    if (clips_->overBudget()) clips_->trim(buffersInUse());
    ALuint buffer = clip.empty() ? 0 : clips_->get(clip);
    alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
    if (!buffer) return;  // no clip: the restart is a silence
    // The source may have served another voice before, so pitch, looping and gain are all set
    // again before it plays.
    alSourcef(s, AL_PITCH, playablePitch(pitch));
    alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(s, AL_GAIN, playableVolume(volume));
    alSourceRewind(s);
    alSourcePlay(s);
}

// Also detaches the buffers of sources that are neither playing nor paused, because trim could not
// delete them while attached.
std::set<ALuint> OpenALAudio::buffersInUse() {
    std::set<ALuint> held;
    fades_->addHeld(held);
    for (auto& [voice, s] : sources_) {
        if (!s) continue;
        ALint state = AL_STOPPED, buffer = 0;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        alGetSourcei(s, AL_BUFFER, &buffer);
        if (state == AL_PLAYING || state == AL_PAUSED) held.insert(static_cast<ALuint>(buffer));
        else if (buffer) alSourcei(s, AL_BUFFER, 0);
    }
    return held;
}

void OpenALAudio::stop(int voice) {
    // A sounding voice has a fresh source by now, so the stop does not cut off the one that is
    // fading.
    if (source(voice)) alSourceStop(quietSource(voice));
}

void OpenALAudio::setPitch(int voice, float pitch) {
    if (ALuint s = source(voice)) alSourcef(s, AL_PITCH, playablePitch(pitch));
}

void OpenALAudio::setVolume(int voice, float volume) {
    if (ALuint s = source(voice)) alSourcef(s, AL_GAIN, playableVolume(volume));
}

// Looks only at the voice's present source, so a stopped voice reports false even while its old
// sound fades.
bool OpenALAudio::isPlaying(int voice) {
    ALuint s = source(voice);
    if (!s) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(s, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

}  // namespace vantor
