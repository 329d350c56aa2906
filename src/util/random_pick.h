#pragma once
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/component.h"

namespace vantor::util {

// Hides every shown object of the list, then shows one picked at random (it may be the one
// that was showing; picks are independent).
class RandomList : public Component {
public:
    std::vector<ObjectRef> ListRandom;
    void RandomImpact();
};

// Plays one sound picked at random, from its start, leaving the others playing.
class RandomSoundPlayer : public Component {
public:
    std::vector<Ref<AudioSource>> SoundOn;
    void PlayRandomSound();
};

}  // namespace vantor::util
