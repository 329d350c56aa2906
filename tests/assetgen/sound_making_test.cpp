// The asset generator's sounds: tones that start and stop in silence at the peak they are asked
// for, a band-limited square, voices brought to one loudness, and a score laid over the words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "levels.h"
#include "support/fixture.h"
#include "tones.h"
#include "voices.h"

namespace assetgen {
namespace {

constexpr int kRate = 44100;

double peak(const std::vector<float>& v, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    double p = 0;
    for (std::size_t i = from; i < std::min(to, v.size()); ++i) p = std::max(p, static_cast<double>(std::abs(v[i])));
    return p;
}

double largestStep(const std::vector<float>& v) {
    double step = 0;
    for (std::size_t i = 1; i < v.size(); ++i) step = std::max(step, static_cast<double>(std::abs(v[i] - v[i - 1])));
    return step;
}

// The amplitude of one frequency in a clip (a single bin of a Fourier sum).
double amplitudeAt(const std::vector<float>& v, double hz, int rate) {
    double re = 0, im = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        double phase = 2 * std::numbers::pi * hz * static_cast<double>(i) / rate;
        re += v[i] * std::cos(phase);
        im += v[i] * std::sin(phase);
    }
    return 2 * std::hypot(re, im) / static_cast<double>(v.size());
}

ToneSegment segment(Wave wave, double hz, double seconds, double volume) {
    ToneSegment s;
    s.wave = wave, s.hz = hz, s.seconds = seconds, s.volume = volume;
    return s;
}

TEST(Tones, EveryWaveReachesItsPeakAndStartsAndStopsInSilence) {
    struct Case {
        const char* what;
        Wave wave;
        double hz;
    };
    const Case cases[] = {{"sine", Wave::Sine, 1000}, {"square", Wave::Square, 440}, {"high square", Wave::Square, 1760},
                          {"hum", Wave::Hum, 196},    {"hum", Wave::Hum, 330}};
    for (const Case& c : cases) {
        std::vector<float> v = synthesize({segment(c.wave, c.hz, 0.25, 0.4)}, kRate);
        ASSERT_EQ(v.size(), static_cast<std::size_t>(0.25 * kRate)) << c.what;
        EXPECT_NEAR(peak(v), 0.4, 0.4 * 0.02) << c.what << " at " << c.hz << " Hz";
        // The first and last millisecond stay far under the peak: the fade, not a cut.
        EXPECT_LT(peak(v, 0, kRate / 1000), 0.1) << c.what;
        EXPECT_LT(peak(v, v.size() - kRate / 1000), 0.1) << c.what;
        EXPECT_LT(std::abs(v.front()), 0.001) << c.what;
        EXPECT_LT(std::abs(v.back()), 0.001) << c.what;
    }
}

TEST(Tones, ASquareIsBandLimitedAndStepsLikeAWaveNotLikeASwitch) {
    std::vector<float> v = synthesize({segment(Wave::Square, 1000, 0.5, 0.5)}, kRate);
    EXPECT_GT(amplitudeAt(v, 1000, kRate), 0.4) << "the fundamental";
    EXPECT_GT(amplitudeAt(v, 3000, kRate), 0.05) << "a square's odd harmonics";
    EXPECT_LT(amplitudeAt(v, 2000, kRate), 0.005) << "no even harmonics";
    EXPECT_LT(amplitudeAt(v, 7000, kRate), 0.005) << "nothing above 6 kHz";
    // A raw square jumps by twice its peak at every edge.
    EXPECT_LT(largestStep(v), 0.5);
}

TEST(Tones, PulsesWithRestsWrapInSilenceAndARestIsSilent) {
    ToneSegment rest = segment(Wave::Sine, 0, 0.1, 0.5);
    std::vector<float> v = synthesize({segment(Wave::Hum, 262, 0.5, 0.03), rest}, kRate);
    ASSERT_EQ(v.size(), static_cast<std::size_t>(0.6 * kRate));
    EXPECT_EQ(peak(v, static_cast<std::size_t>(0.5 * kRate)), 0) << "the rest";
    // Looping the clip joins its silent end to its silent start.
    EXPECT_LT(std::abs(v.back() - v.front()), 1e-6);
    EXPECT_LT(largestStep(v), 0.03 * 0.1);
}

TEST(Tones, TheManifestTakesHumAndFadeAndRefusesWhatItDoesNotKnow) {
    std::string why;
    auto ok = readTones(nlohmann::json::parse(R"([{"hz": 330, "seconds": 0.6, "wave": "hum", "volume": 0.03, "fade": 0.1}, {"hz": 0, "seconds": 0.3}])"), why);
    ASSERT_TRUE(ok) << why;
    EXPECT_EQ((*ok)[0].wave, Wave::Hum);
    EXPECT_DOUBLE_EQ((*ok)[0].fade, 0.1);
    EXPECT_DOUBLE_EQ((*ok)[1].fade, 0.005) << "the default fade";
    for (const char* bad : {R"({"wave": "saw"})", R"({"fade": 3})", R"({"fade": -1})", R"({"attack": 0.1})"}) {
        why.clear();
        EXPECT_FALSE(readTones(nlohmann::json::parse(bad), why)) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
}

// A "spoken" clip for the levels: bursts of tone at a level with silence around and between.
Samples speechLike(double level, int rate = 22050) {
    Samples s;
    s.rate = rate;
    for (int word = 0; word < 3; ++word) {
        s.data.insert(s.data.end(), static_cast<std::size_t>(rate / 5), 0.0f);
        std::vector<float> tone = synthesize({segment(Wave::Sine, 300 + 100 * word, 0.3, level)}, rate);
        s.data.insert(s.data.end(), tone.begin(), tone.end());
    }
    s.data.insert(s.data.end(), static_cast<std::size_t>(rate), 0.0f);
    return s;
}

TEST(VoiceLevels, TheSpeechLevelLeavesOutTheSilenceAroundAndBetweenWords) {
    Samples clip = speechLike(0.5);
    // A sine's RMS is its peak over root two; the fades take a little off.
    EXPECT_NEAR(toDb(speechLevel(clip)), toDb(0.5 / std::sqrt(2.0)), 0.5);
}

TEST(VoiceLevels, QuietAndLoudVoicesComeOutEquallyLoudWithoutClipping) {
    for (double level : {0.05, 0.2, 0.9}) {
        Samples clip = speechLike(level);
        normalise(clip, kVoiceLevelDb, kVoiceCeilingDb);
        EXPECT_NEAR(toDb(speechLevel(clip)), kVoiceLevelDb, 0.1) << "made at peak " << level;
        EXPECT_LE(peakLevel(clip), fromDb(kVoiceCeilingDb) + 1e-6);
    }
    // A clip whose peaks stand far over its speech is held at the ceiling rather than clipped.
    Samples spiky = speechLike(0.01);
    spiky.data[spiky.data.size() / 2] = 0.5f;
    normalise(spiky, kVoiceLevelDb, kVoiceCeilingDb);
    EXPECT_NEAR(peakLevel(spiky), fromDb(kVoiceCeilingDb), 1e-4);
    EXPECT_LT(toDb(speechLevel(spiky)), kVoiceLevelDb);
}

TEST(VoiceLevels, AFinishedVoiceCarriesItsScoreAtItsTimes) {
    vantor::test::TempDir dir;
    std::string why;
    Samples words = speechLike(0.3);
    ASSERT_TRUE(writeWav(words.data, words.rate, dir.file("spoken.wav"), why)) << why;
    VoiceSpec spec;
    spec.say = "words";
    spec.score = {{2.0, segment(Wave::Sine, 880, 0.2, 0.1)}, {3.5, segment(Wave::Sine, 660, 0.5, 0.1)}};
    ASSERT_TRUE(finishVoice(spec, dir.file("spoken.wav"), dir.file("finished.wav"), why)) << why;
    Samples out;
    ASSERT_TRUE(readWav(dir.file("finished.wav"), out, why)) << why;
    ASSERT_EQ(out.rate, words.rate);
    EXPECT_NEAR(static_cast<double>(out.data.size()) / out.rate, 4.0, 0.001) << "the clip grows to hold its last note";
    auto at = [&](double s) { return static_cast<std::size_t>(s * out.rate); };
    EXPECT_LT(peak(out.data, at(1.95), at(2.0)), 0.001) << "silence before the first note";
    EXPECT_NEAR(peak(out.data, at(2.0), at(2.2)), 0.1, 0.005);
    EXPECT_NEAR(peak(out.data, at(3.5), at(4.0)), 0.1, 0.005);
    EXPECT_NEAR(toDb(speechLevel({out.rate, std::vector<float>(out.data.begin(), out.data.begin() + static_cast<long>(at(1.6)))})), kVoiceLevelDb, 0.2)
        << "the words at the voices' level";
}

}  // namespace
}  // namespace assetgen
