/*
 * Each click plays the state and sound whose turn it is, stops the other sound and hands the turn
 * over. A missing animator or sound is skipped, yet the turn still changes.
 */
#include "util/button_anim_manager.h"

#include "platform/registry.h"

namespace vantor::util {

void ButtonAnimManager::OnButtonClick() {
    // Kept in a local because the flag flips before the sounds are chosen: with true, Sound1 plays
    // and Sound2 stops, though the flag is already false.
    bool first = isFirstAnimation;
    PlayAnimation(first ? animation1 : animation2);
    isFirstAnimation = !first;
    const Ref<AudioSource>& playing = first ? Sound1 : Sound2;
    const Ref<AudioSource>& stopping = first ? Sound2 : Sound1;
    if (playing.exists()) playing->Play();
    if (stopping.exists()) stopping->Stop();
}

void ButtonAnimManager::PlayAnimation(const std::string& animationName) {
    if (animator.exists()) animator->Play(animationName);
}

VANTOR_COMPONENT(ButtonAnimManager) {
    using C = ButtonAnimManager;
    bind.field("animator", &C::animator)
        .field("animation1", &C::animation1)
        .field("animation2", &C::animation2)
        .field("Sound1", &C::Sound1)
        .field("Sound2", &C::Sound2)
        .field("isFirstAnimation", &C::isFirstAnimation);
    bind.op("OnButtonClick", &C::OnButtonClick);
}

}  // namespace vantor::util
