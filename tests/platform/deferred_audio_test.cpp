// Sound asked for before the speakers open (a page's first touch): what loops sounds on once
// they are there, a one-shot is not started late, and afterwards every call reaches them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/deferred_audio.h"

namespace vantor {
namespace {

// Speakers that write down what they are told, voice by voice.
class SpeakerLog : public AudioDevice {
public:
    // The number is logged before the increment and then handed out: the first voice is 10, the
    // next 11.
    int createVoice() override { return lines.push_back("create " + std::to_string(next_)), next_++; }
    void destroyVoice(int voice) override { lines.push_back("destroy " + std::to_string(voice)); }
    void play(int voice, const std::string& clip, float pitch, bool loop, float volume) override {
        lines.push_back("play " + std::to_string(voice) + " " + clip + (loop ? " loop" : "") + " pitch " + num(pitch) + " volume " + num(volume));
        // Remembers the latest voice played, and stop() does not clear it, so isPlaying() answers
        // in a way the tests can tell from real playback state.
        playing_ = voice;
    }
    void stop(int voice) override { lines.push_back("stop " + std::to_string(voice)); }
    void setPitch(int voice, float pitch) override { lines.push_back("pitch " + std::to_string(voice) + " " + num(pitch)); }
    void setVolume(int voice, float volume) override { lines.push_back("volume " + std::to_string(voice) + " " + num(volume)); }
    bool isPlaying(int voice) override { return voice == playing_; }
    void update(Micros now) override { lines.push_back("update " + std::to_string(now)); }
    std::vector<std::string> lines;

private:
    // Hundredths, cut to a whole number, keep the expected lines short: 0.25 becomes 25 and 1.5
    // becomes 150.
    static std::string num(float v) { return std::to_string(static_cast<int>(v * 100)); }
    int next_ = 10;
    int playing_ = 0;
};

TEST(DeferredAudio, WhatLoopsBeforeTheSpeakersOpenSoundsOnThemAsItWasLastSet) {
    DeferredAudio audio;
    // Four voices for four fates: one still looping at the attach, one played once, one looped and
    // then stopped, one destroyed.
    int hum = audio.createVoice(), call = audio.createVoice(), stopped = audio.createVoice(), gone = audio.createVoice();
    audio.play(hum, "hum", 1.0f, true, 0.5f);
    audio.setPitch(hum, 1.5f);
    audio.setVolume(hum, 0.25f);
    audio.play(call, "call", 1.0f, false, 1.0f);
    audio.play(stopped, "loop", 1.0f, true, 1.0f);
    audio.stop(stopped);
    audio.destroyVoice(gone);
    audio.update(5);
    EXPECT_TRUE(audio.isPlaying(hum));
    EXPECT_FALSE(audio.isPlaying(call)) << "a one-shot before the speakers is never heard";
    EXPECT_FALSE(audio.isPlaying(stopped));

    SpeakerLog speakers;
    audio.attach(speakers);
    EXPECT_TRUE(audio.attached());
    // The hum starts with the pitch and volume set after its play call, 1.5 and 0.25, not with the
    // 1.0 and 0.5 it was played with. The one-shot and the stopped loop get voices 11 and 12 but
    // no play line; the destroyed voice gets none, and the earlier update(5) is not repeated.
    EXPECT_EQ(speakers.lines, (std::vector<std::string>{"create 10", "play 10 hum loop pitch 150 volume 25", "create 11", "create 12"}));
}

TEST(DeferredAudio, OnceAttachedEveryCallReachesTheSpeakersOnTheVoicesTheyGave) {
    DeferredAudio audio;
    int early = audio.createVoice();
    SpeakerLog speakers;
    audio.attach(speakers);
    int late = audio.createVoice();
    // Drops the two create lines, so that the list below holds just the forwarded calls.
    speakers.lines.clear();
    audio.play(early, "a", 1.0f, false, 1.0f);
    audio.setPitch(late, 2.0f);
    audio.setVolume(early, 0.5f);
    audio.stop(early);
    audio.update(7);
    audio.destroyVoice(late);
    audio.destroyVoice(late);  // a voice gone already is left alone
    // No voice 99 was made, so the call is dropped and leaves no line.
    audio.play(99, "unknown", 1.0f, false, 1.0f);
    EXPECT_EQ(speakers.lines, (std::vector<std::string>{"play 10 a pitch 100 volume 100", "pitch 11 200", "volume 10 50",
                                                        "stop 10", "update 7", "destroy 11"}));
    // The early voice was stopped above, yet the log still names it as the last one played; only
    // an answer passed on from the speakers can be true here.
    EXPECT_TRUE(audio.isPlaying(early)) << "asked of the speakers";
    EXPECT_FALSE(audio.isPlaying(late));

    SpeakerLog other;
    // A second attach changes nothing: the voices belong to the first speakers, and no voice is
    // made on the new ones.
    audio.attach(other);
    EXPECT_TRUE(other.lines.empty()) << "the first speakers stay";
}

}  // namespace
}  // namespace vantor
