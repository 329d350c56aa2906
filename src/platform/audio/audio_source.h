#pragma once
#include "platform/assets/asset_names.h"
#include "platform/action_list.h"
#include "platform/component.h"

namespace vantor {

// A sound player: one clip, a pitch, a loop flag and a volume. Play restarts the clip from its
// start; several players sound at once.
class AudioSource : public Component {
public:
    void Play();
    void Stop();
    bool isPlaying();
    // Played since it was last stopped: whether a stop could silence it, on every backend
    // alike (a finished clip still counts, as the clock alone cannot tell it has ended).
    bool startedSinceStop() const { return started_; }
    float pitch() const { return pitch_; }
    void setPitch(float p);
    const Clip& clip() const { return clip_; }
    void setClip(const Clip& c);
    bool loop() const { return loop_; }
    float volume() const { return volume_; }

    void OnDestroy() override;

    Clip clip_;
    float pitch_ = 1;
    bool loop_ = false;
    float volume_ = 1;
    bool playOnAwake_ = false;
    // Run on every play, after the clip starts: what a scene shows with the sound.
    ActionList onPlay_;
    void Awake() override;

private:
    int voice();
    int voice_ = 0;
    bool started_ = false;
};

}  // namespace vantor
