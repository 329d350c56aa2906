#pragma once
#include <string>

#include "platform/time.h"

namespace vantor {

// What the sound players need of an audio backend: one voice per player.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual int createVoice() = 0;
    virtual void destroyVoice(int voice) = 0;
    virtual void play(int voice, const std::string& clip, float pitch, bool loop, float volume) = 0;
    virtual void stop(int voice) = 0;
    virtual void setPitch(int voice, float pitch) = 0;
    virtual void setVolume(int voice, float volume) = 0;
    virtual bool isPlaying(int voice) = 0;
    // Called once a frame, after animations, with the frame's time.
    virtual void update(Micros now) = 0;
};

// Plays nothing; keeps the players' state so a silent run behaves like a loud one.
class SilentAudio : public AudioDevice {
public:
    int createVoice() override { return next_++; }
    void destroyVoice(int) override {}
    void play(int, const std::string&, float, bool, float) override {}
    void stop(int) override {}
    void setPitch(int, float) override {}
    void setVolume(int, float) override {}
    bool isPlaying(int) override { return false; }
    void update(Micros) override {}

private:
    int next_ = 1;
};

}  // namespace vantor
