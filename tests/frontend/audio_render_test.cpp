// The mixed sound of a headless run, rendered offline on the virtual clock and read back.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "media_files.h"
#include "support/fixture.h"

namespace vantor::test {
namespace {

constexpr int kFps = 120;
constexpr int kThreshold = 1000;      // well above mixing noise, well below the tone's level
constexpr std::int64_t kBridge = 200;  // a restart or a loop's seam is no gap

// The frame times at which the trace shows an event (each player started, by default), in order.
std::vector<Micros> playTimes(const std::string& trace, const std::string& event = " sound.play ") {
    std::vector<Micros> out;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);) {
        if (line.find(event) == std::string::npos) continue;
        double seconds = std::stod(line.substr(0, line.find(' ')));
        out.push_back(frameTime(std::llround(seconds * kFps), kFps));  // the 3-decimal time names one frame
    }
    return out;
}

std::int64_t sampleAt(Micros t, int rate) { return t * rate / 1'000'000; }

struct Rendered {
    Sound sound;
    std::vector<Span> spans;
    std::vector<Micros> plays, stops;
};

Rendered render(const TempDir& dir, const std::string& script = "sounds.script", std::vector<std::string> extra = {}) {
    Rendered r;
    std::string wav = dir.file("out.wav").string(), trace, err;
    std::vector<std::string> args{"--headless", "--scene-file", testFile("frontend/fixtures/sounds.json").string(), "--script",
                                  testFile("frontend/fixtures/" + script).string(), "--until", "4.5", "--render-audio", wav};
    args.insert(args.end(), extra.begin(), extra.end());
    EXPECT_EQ(runSim(args, &trace, &err), 0) << err;
    r.sound = readSound(wav);
    r.spans = spans(r.sound, kThreshold, kBridge);
    r.plays = playTimes(trace);
    r.stops = playTimes(trace, " sound.stop ");
    return r;
}

double seconds(const Span& s, int rate) { return static_cast<double>(s.end - s.start) / rate; }

TEST(AudioRenderTest, SpansStartAtTheTracedFramesAndLastAsPlayed) {
    TempDir dir;
    Rendered r = render(dir);
    const int rate = r.sound.rate;
    ASSERT_EQ(rate, 44100);
    EXPECT_EQ(static_cast<std::int64_t>(r.sound.level.size()), sampleAt(frameTime(541, kFps), rate)) << "every frame up to 4.5 s, no more";

    // One span per sounding: the restart at 1.3 s joins the play at 1.2 s.
    struct Expect {
        const char* what;
        std::size_t play;  // which traced sound.play starts it
        double seconds;
    };
    const std::vector<Expect> table{
        {"a play", 0, 0.25},
        {"a play at pitch 0.875", 1, 0.25 / 0.875},
        {"a play restarted after 0.1 s", 2, 0.35},
        {"a loop stopped after 0.8 s", 4, 0.8},
        {"a play stopped after 0.1 s", 5, 0.1},
        {"a play at a quarter volume", 6, 0.25},
    };
    ASSERT_EQ(r.plays.size(), 7u);
    ASSERT_EQ(r.spans.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Span& s = r.spans[i];
        std::int64_t due = sampleAt(r.plays[table[i].play], rate);
        EXPECT_GE(s.start, due) << table[i].what << ": no sound before its frame";
        EXPECT_LE(s.start, due + rate * 3 / 1000) << table[i].what << ": sounding within 3 ms of its frame";
        EXPECT_NEAR(seconds(s, rate), table[i].seconds, 0.004) << table[i].what;
    }
    EXPECT_EQ(r.plays[0], frameTime(13, kFps)) << "0.105 is delivered in frame 13";
    EXPECT_NEAR(seconds(r.spans[1], rate) / seconds(r.spans[0], rate), 1 / 0.875, 0.01);
    EXPECT_NEAR(static_cast<double>(r.spans[5].peak) / r.spans[0].peak, 0.25, 0.02);
}

// The largest step from one sample to the next of the first channel, in [from, to).
int largestStep(const Sound& sound, std::int64_t from, std::int64_t to) {
    int step = 0;
    for (std::int64_t i = std::max<std::int64_t>(from, 1); i < std::min<std::int64_t>(to, static_cast<std::int64_t>(sound.first.size())); ++i)
        step = std::max(step, std::abs(sound.first[static_cast<std::size_t>(i)] - sound.first[static_cast<std::size_t>(i - 1)]));
    return step;
}

int peakOf(const Sound& sound, std::int64_t from, std::int64_t to) {
    int peak = 0;
    for (std::int64_t i = from; i < std::min<std::int64_t>(to, static_cast<std::int64_t>(sound.level.size())); ++i)
        peak = std::max(peak, sound.level[static_cast<std::size_t>(i)]);
    return peak;
}

// OpenAL stops a source wherever its wave is; cut mid-swing, the wave drops to zero in one
// sample (a click, most of the beep's peak). A stop or a restart fades the clip out instead,
// over a few milliseconds: no step larger than the wave's own, and silence soon after a stop.
TEST(AudioRenderTest, StopsAndRestartsMidWaveFadeOutInsteadOfCutting) {
    TempDir dir;
    Rendered r = render(dir, "mid_wave.script");
    const int rate = r.sound.rate;
    ASSERT_EQ(r.plays.size(), 4u);
    ASSERT_EQ(r.stops.size(), 2u);
    struct Case {
        const char* what;
        Micros at;
        bool stops;  // silence follows
    };
    const Case cases[] = {{"a loop stopped", r.stops[0], true}, {"a play restarted", r.plays[2], false}, {"a play stopped", r.stops[1], true}};
    for (const Case& c : cases) {
        std::int64_t at = sampleAt(c.at, rate), ms = rate / 1000;
        int ownStep = largestStep(r.sound, at - 40 * ms, at - 2 * ms), peak = peakOf(r.sound, at - 40 * ms, at);
        ASSERT_GT(peak, 4 * kThreshold) << c.what << ": the beep sounds before";
        // Two beeps overlap at a restart, so their steps add up; a cut drops by most of the peak.
        EXPECT_LE(largestStep(r.sound, at - 2 * ms, at + 20 * ms), 2 * ownStep) << c.what << " at " << c.at << " us, peak " << peak;
        if (c.stops) {
            EXPECT_LE(peakOf(r.sound, at + 8 * ms, at + 40 * ms), 8) << c.what << ": silent 8 ms later";
        }
    }
}

TEST(AudioRenderTest, AFileThatCannotBeWrittenIsABadCommandLine) {
    std::string err;
    EXPECT_EQ(runSim({"--headless", "--scene-file", testFile("frontend/fixtures/sounds.json").string(), "--render-audio",
                      "/nonexistent-folder/out.wav"},
                     nullptr, &err),
              2);
    EXPECT_NE(err.find("--render-audio"), std::string::npos) << err;
}

}  // namespace
}  // namespace vantor::test
