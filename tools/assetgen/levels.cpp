/*
 * Reads WAV clips into mono floats, measures their loudness and scales them to a wanted level. The
 * measuring functions return linear amplitudes, and toDb() and fromDb() convert from and to
 * decibels. normalise() takes both measures of a clip and lets the stricter limit set the gain.
 */
#include "levels.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

bool readWav(const std::filesystem::path& file, Samples& out, std::string& why) {
    SF_INFO info{};
    SNDFILE* in = sf_open(file.c_str(), SFM_READ, &info);
    if (!in) return why = file.filename().string() + ": " + sf_strerror(nullptr), false;
    std::vector<float> frames(static_cast<std::size_t>(info.frames * info.channels));
    sf_count_t got = sf_readf_float(in, frames.data(), info.frames);
    sf_close(in);
    out.rate = info.samplerate;
    out.data.assign(static_cast<std::size_t>(got), 0.0f);
    // A voice is mono; should a clip come with more channels, its first one is kept.
    for (sf_count_t i = 0; i < got; ++i) out.data[static_cast<std::size_t>(i)] = frames[static_cast<std::size_t>(i * info.channels)];
    if (got != info.frames) return why = file.filename().string() + ": cut short", false;
    return true;
}

// The floor of 1e-9 makes silence read as -180 dB instead of minus infinity.
double toDb(double level) { return 20 * std::log10(std::max(level, 1e-9)); }
double fromDb(double db) { return std::pow(10.0, db / 20); }

double speechLevel(const Samples& clip) {
    // At 48000 Hz a block is 960 frames. The minimum of 1 keeps the loop below moving at rates
    // under 50.
    std::size_t block = std::max<std::size_t>(1, static_cast<std::size_t>(clip.rate / 50));
    std::vector<double> powers;
    for (std::size_t at = 0; at < clip.data.size(); at += block) {
        std::size_t end = std::min(clip.data.size(), at + block);
        double sum = 0;
        for (std::size_t i = at; i < end; ++i) sum += static_cast<double>(clip.data[i]) * clip.data[i];
        powers.push_back(sum / static_cast<double>(end - at));
    }
    auto meanOver = [&](double floor) {
        double sum = 0;
        int n = 0;
        for (double p : powers)
            if (p > floor) sum += p, ++n;
        return n ? sum / n : 0.0;
    };
    // The blocks hold powers, which are squared amplitudes, so the thresholds are squared too: -20
    // dB is 0.1 in amplitude and 0.01 in power. The second pass measures against the mean of the
    // first.
    double absolute = meanOver(std::pow(fromDb(-50), 2));
    return std::sqrt(meanOver(absolute * std::pow(fromDb(-20), 2)));
}

double peakLevel(const Samples& clip) {
    double peak = 0;
    for (float v : clip.data) peak = std::max(peak, static_cast<double>(std::abs(v)));
    return peak;
}

double normalise(Samples& clip, double levelDb, double ceilingDb) {
    double level = speechLevel(clip), peak = peakLevel(clip);
    if (level <= 0 || peak <= 0) return 1;
    // A clip at -30 dB with its peak at -6 dB, aimed at -19.5 with a ceiling of -1, could rise by
    // 10.5 dB for level but only 5 dB for peak, so it rises by 5.
    double gain = std::min(fromDb(levelDb) / level, fromDb(ceilingDb) / peak);
    // 5 ms, or 240 frames at 48000 Hz; at most half the clip, so the two fades do not overlap.
    std::size_t fade = std::min(clip.data.size() / 2, static_cast<std::size_t>(clip.rate / 200));
    for (std::size_t i = 0; i < clip.data.size(); ++i) {
        double edge = static_cast<double>(std::min(i, clip.data.size() - 1 - i));
        double envelope = edge < static_cast<double>(fade) ? 0.5 - 0.5 * std::cos(std::numbers::pi * edge / static_cast<double>(fade)) : 1;
        clip.data[i] = static_cast<float>(clip.data[i] * gain * envelope);
    }
    return gain;
}

}  // namespace assetgen
