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

// The frame times at which the trace says each player started, in order.
std::vector<Micros> playTimes(const std::string& trace) {
    std::vector<Micros> out;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);) {
        if (line.find(" sound.play ") == std::string::npos) continue;
        double seconds = std::stod(line.substr(0, line.find(' ')));
        out.push_back(frameTime(std::llround(seconds * kFps), kFps));  // the 3-decimal time names one frame
    }
    return out;
}

std::int64_t sampleAt(Micros t, int rate) { return t * rate / 1'000'000; }

struct Rendered {
    Sound sound;
    std::vector<Span> spans;
    std::vector<Micros> plays;
};

Rendered render(const TempDir& dir, std::vector<std::string> extra = {}) {
    Rendered r;
    std::string wav = dir.file("out.wav").string(), trace, err;
    std::vector<std::string> args{"--headless", "--scene-file", testFile("frontend/fixtures/sounds.json").string(), "--script",
                                  testFile("frontend/fixtures/sounds.script").string(), "--until", "4.5", "--render-audio", wav};
    args.insert(args.end(), extra.begin(), extra.end());
    EXPECT_EQ(runSim(args, &trace, &err), 0) << err;
    r.sound = readSound(wav);
    r.spans = spans(r.sound, kThreshold, kBridge);
    r.plays = playTimes(trace);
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
