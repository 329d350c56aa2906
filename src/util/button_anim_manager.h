#pragma once
#include <string>

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/component.h"

namespace vantor::util {

// Alternates two animation states, each with its own sound, one per call.
class ButtonAnimManager : public Component {
public:
    Ref<Animator> animator;
    std::string animation1;
    std::string animation2;
    Ref<AudioSource> Sound1;
    Ref<AudioSource> Sound2;
    bool isFirstAnimation = true;  // true: the next call plays animation1 and Sound1

    void OnButtonClick();

private:
    void PlayAnimation(const std::string& animationName);
};

}  // namespace vantor::util
