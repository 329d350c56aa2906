/*
 * Reads tone descriptions from JSON, renders them as samples and writes them as WAV. readTones
 * accepts one segment or a list and lets readToneSegment check each; synthesize then appends the
 * segments to one buffer, which writeWav converts to 16-bit. The readers and writers report
 * failure through their result, with `why` for the message.
 */
#include "tones.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// A value that is not a string simply matches none of the names and is refused like an unknown
// one.
std::optional<Wave> waveNamed(const nlohmann::json& v) {
    if (v == "sine") return Wave::Sine;
    if (v == "square") return Wave::Square;
    if (v == "hum") return Wave::Hum;
    return std::nullopt;
}

// The waveform at a phase of `turns` periods, before it is scaled to its peak.
double shape(Wave wave, double hz, int rate, double turns) {
    double phase = kTwoPi * turns;
    switch (wave) {
        case Wave::Sine: return std::sin(phase);
        case Wave::Hum: return std::sin(phase) + 0.25 * std::sin(2 * phase) + 0.08 * std::sin(3 * phase);
        case Wave::Square: {
            // Odd harmonics up to 6 kHz (and well below the Nyquist frequency), each tapered by
            // Lanczos' sigma factor so the edges do not ring.
            double top = std::min(6000.0, 0.4 * rate);
            // At 1000 Hz and a rate of 44100 the top is 6000, so harmonics 1, 3 and 5 sound. The
            // lower bound of 1 keeps the fundamental for pitches above the top, such as 8000 Hz.
            int last = std::max(1, static_cast<int>(top / std::max(hz, 1.0)));
            double v = 0;
            for (int k = 1; k <= last; k += 2) {
                // k stays below last + 2, so x lies strictly between 0 and pi: the division is
                // defined and the taper stays positive.
                double x = std::numbers::pi * k / (last + 2);
                v += std::sin(k * phase) / k * (std::sin(x) / x);
            }
            return v;
        }
    }
    return 0;
}

// The largest magnitude of a wave over one period, so that "volume" is the peak it reaches.
double peakOf(Wave wave, double hz, int rate) {
    double peak = 0;
    // The peak of a sum of harmonics is found by sampling. It depends on the pitch too, because
    // that sets how many harmonics a square has.
    for (int i = 0; i < 2048; ++i) peak = std::max(peak, std::abs(shape(wave, hz, rate, i / 2048.0)));
    return peak > 0 ? peak : 1;
}

// A raised cosine from 0 to 1 over `n` samples.
double rise(std::int64_t i, std::int64_t n) {
    // Starts at exactly 0 for i = 0 and passes 0.5 halfway; n must be at least 1, which the clamp
    // in synthesize ensures.
    if (i >= n) return 1;
    return 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / static_cast<double>(n));
}

}  // namespace

std::optional<ToneSegment> readToneSegment(const nlohmann::json& j, std::string& why) {
    if (!j.is_object()) return why = "a tone is an object", std::nullopt;
    ToneSegment s;
    // Keys that are absent keep the struct's defaults, so an empty object is a valid tone. A known
    // key with a value out of range falls through to the same error as an unknown key.
    for (auto& [key, v] : j.items()) {
        if (key == "wave") {
            auto w = waveNamed(v);
            if (!w) return why = "\"wave\" is sine, square or hum", std::nullopt;
            s.wave = *w;
            continue;
        }
        if (!v.is_number()) return why = "\"" + key + "\" of a tone is a number", std::nullopt;
        double n = v.get<double>();
        if (key == "hz" && n >= 0 && n <= 20000) s.hz = n;
        else if (key == "seconds" && n > 0 && n <= 60) s.seconds = n;
        else if (key == "volume" && n >= 0 && n <= 1) s.volume = n;
        else if (key == "fade" && n >= 0 && n <= 2) s.fade = n;
        else return why = "tone key \"" + key + "\" is unknown or out of range (hz 0-20000, seconds up to 60, volume 0-1, fade 0-2)", std::nullopt;
    }
    return s;
}

// One bad segment fails the whole list, and an empty list is refused.
std::optional<std::vector<ToneSegment>> readTones(const nlohmann::json& tone, std::string& why) {
    std::vector<ToneSegment> out;
    if (tone.is_array()) {
        for (auto& t : tone)
            if (auto s = readToneSegment(t, why)) out.push_back(*s);
            else return std::nullopt;
    } else if (auto s = readToneSegment(tone, why)) {
        out.push_back(*s);
    } else {
        return std::nullopt;
    }
    if (out.empty()) return why = "\"tone\" lists no segment", std::nullopt;
    return out;
}

std::vector<float> synthesize(const std::vector<ToneSegment>& tones, int rate) {
    std::vector<float> samples;
    for (const ToneSegment& t : tones) {
        auto n = static_cast<std::int64_t>(std::llround(t.seconds * rate));
        // A rest adds its length in zeros, 11025 of them for 0.25 s at 44100; its wave, volume and
        // fade play no part.
        if (t.hz <= 0) {
            samples.insert(samples.end(), static_cast<std::size_t>(n), 0.0f);
            continue;
        }
        // The fades never take more than a third of the segment each, so a short beep still sounds.
        std::int64_t fade = std::clamp<std::int64_t>(std::llround(t.fade * rate), 1, std::max<std::int64_t>(1, n / 3));
        double scale = t.volume / peakOf(t.wave, t.hz, rate);
        for (std::int64_t i = 0; i < n; ++i) {
            // Harmonics are whole multiples, so the wave repeats after each full turn and only the
            // fraction matters. Dropping the whole turns keeps the sine's argument small in long
            // segments.
            double turns = std::fmod(t.hz * static_cast<double>(i) / rate, 1.0);
            // The second factor mirrors the first from the end, so the first and last samples are
            // both 0. A 0.25 s beep asking for a 0.1 s fade gets 3675 samples at each end, a third
            // of its 11025, instead of 4410.
            double envelope = rise(i, fade) * rise(n - 1 - i, fade);
            samples.push_back(static_cast<float>(shape(t.wave, t.hz, rate, turns) * scale * envelope));
        }
    }
    return samples;
}

bool writeWav(const std::vector<float>& samples, int rate, const std::filesystem::path& file, std::string& why) {
    std::vector<short> pcm;
    pcm.reserve(samples.size());
    // Sums of overlaid sounds can pass 1, and without the clamp they would not fit a short. Full
    // scale maps to 32767 and -32767.
    for (float v : samples) pcm.push_back(static_cast<short>(std::lround(std::clamp(static_cast<double>(v), -1.0, 1.0) * 32767)));
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!out) return why = sf_strerror(nullptr), false;
    bool ok = sf_write_short(out, pcm.data(), static_cast<sf_count_t>(pcm.size())) == static_cast<sf_count_t>(pcm.size());
    if (!ok) why = sf_strerror(out);
    // sf_close stands first in the condition so the file is closed even when the write fell short;
    // the error text has to be fetched before it, while the handle is still valid.
    return sf_close(out) == 0 && ok;
}

// Both calls must get the same rate, or the clip would play at the wrong pitch and length.
bool writeTones(const std::vector<ToneSegment>& tones, const std::filesystem::path& file, std::string& why) {
    return writeWav(synthesize(tones, kToneRate), kToneRate, file, why);
}

}  // namespace assetgen
