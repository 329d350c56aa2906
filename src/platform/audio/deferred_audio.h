#pragma once
#include <map>
#include <string>

#include "platform/audio_device.h"

namespace vantor {

// An audio device whose speakers come later: a browser opens sound only at the player's first
// touch, and making the page's audio before then costs its start-up a long task for nothing.
// Until the speakers are attached the players' voices are kept as they are asked for; then each
// voice gets one of the speakers' own and whatever loops sounds on from there. A one-shot asked
// for before then is not started late: the player never heard it begin.
class DeferredAudio : public AudioDevice {
public:
    // From now on the voices sound on `speakers`, which outlive this device.
    void attach(AudioDevice& speakers);
    bool attached() const { return speakers_ != nullptr; }

    int createVoice() override;
    void destroyVoice(int voice) override;
    void play(int voice, const std::string& clip, float pitch, bool loop, float volume) override;
    void stop(int voice) override;
    void setPitch(int voice, float pitch) override;
    void setVolume(int voice, float volume) override;
    bool isPlaying(int voice) override;
    void update(Micros now) override;

private:
    struct Voice {
        int speakers = 0;  // the speakers' voice, once attached
        std::string clip;
        float pitch = 1, volume = 1;
        bool loop = false, playing = false;
    };
    Voice* find(int voice);
    AudioDevice* speakers_ = nullptr;
    std::map<int, Voice> voices_;
    int next_ = 1;
};

}  // namespace vantor
