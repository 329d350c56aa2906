/*
 * Retires sources in two lists: fade silences a playing source and puts it in fading_, and update
 * moves it to spares_ once the mixer's ramp is over. A source taken from spare leaves the lists
 * and belongs to the caller again. Whatever the lists still hold is deleted with the object.
 */
#include "backend/openal/source_fades.h"

#include <algorithm>

#include "backend/openal/al_context.h"

namespace vantor {

SourceFades::~SourceFades() {
    for (auto& f : fading_) {
        alSourceStop(f.source);
        alDeleteSources(1, &f.source);
    }
    if (!spares_.empty()) alDeleteSources(static_cast<ALsizei>(spares_.size()), spares_.data());
}

bool SourceFades::sounding(ALuint source) {
    ALint state = AL_STOPPED, offset = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) return false;
    alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
    return offset > 0;
}

void SourceFades::fade(ALuint source) {
    alSourcef(source, AL_GAIN, 0);
    mixer_.rampNextUpdate();
    fading_.push_back({source, kNever});
}

void SourceFades::update(Micros now) {
    auto done = [&](Fading& f) {
        // fade is given no time, so the wait starts here: first seen at 1000 with a ramp of 500, a
        // source is stopped by the first update at 1500 or later.
        if (f.since == kNever) f.since = now;
        if (now - f.since < mixer_.rampDone()) return false;
        alSourceStop(f.source);
        // OpenAL refuses to delete a buffer while a source has it attached.
        alSourcei(f.source, AL_BUFFER, 0);
        spares_.push_back(f.source);
        return true;
    };
    fading_.erase(std::remove_if(fading_.begin(), fading_.end(), done), fading_.end());
}

ALuint SourceFades::spare() {
    if (spares_.empty()) return 0;
    ALuint s = spares_.back();
    spares_.pop_back();
    return s;
}

void SourceFades::addHeld(std::set<ALuint>& buffers) const {
    for (auto& f : fading_) {
        ALint buffer = 0;
        alGetSourcei(f.source, AL_BUFFER, &buffer);
        if (buffer) buffers.insert(static_cast<ALuint>(buffer));
    }
}

}  // namespace vantor
