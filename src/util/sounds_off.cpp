/*
 * Gathers the audio players of all existing roots into one list, then stops those started since
 * their last stop; a root that does not exist is skipped.
 */
#include "util/sounds_off.h"

#include "platform/audio/audio_source.h"
#include "platform/registry.h"

namespace vantor::util {

void SoundsOff::StopAll() {
    std::vector<AudioSource*> players;
    for (auto& root : Roots)
        if (root.exists()) root->collect<AudioSource>(players, true);
    for (AudioSource* player : players)
        if (player->startedSinceStop()) player->Stop();
}

VANTOR_COMPONENT(SoundsOff) {
    bind.field("Roots", &SoundsOff::Roots);
    bind.op("StopAll", &SoundsOff::StopAll);
}

}  // namespace vantor::util
