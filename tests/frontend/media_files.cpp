/*
 * Reads pictures and sounds back into plain vectors that tests can check, and writes small ones
 * for tests to use as input. SDL_image and libsndfile do the decoding, and each handle is released
 * before its function returns, so callers hold only values. A file that cannot be opened is
 * reported as a test failure and comes back as an empty result. The spans function works on a
 * sound already read and turns its per-frame levels into stretches.
 */
#include "media_files.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace vantor::test {

Picture::Rgb Picture::at(int x, int y) const {
    // Pixels lie row by row. The bounds check covers the whole index and not x alone, so x must
    // stay below width: in an 8-wide picture, at(8, 0) reads the first pixel of row 1.
    std::uint32_t p = argb.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x));
    return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff), static_cast<int>(p & 0xff)};
}

Picture readPicture(const std::filesystem::path& file) {
    Picture out;
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) {
        ADD_FAILURE() << file << ": " << IMG_GetError();
        return out;
    }
    // One fixed 32-bit layout is what makes the shifts in Picture::at right for any source format.
    // The converted surface is separate, so the loaded one can go at once.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    out.width = s->w;
    out.height = s->h;
    for (int y = 0; y < s->h; ++y) {
        // The pitch counts bytes and may include padding after the last pixel, so rows are stepped
        // in bytes and only w pixels are copied from each.
        auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
        out.argb.insert(out.argb.end(), row, row + s->w);
    }
    SDL_FreeSurface(s);
    return out;
}

void writeSolidPng(const std::filesystem::path& file, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    EXPECT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

Sound readSound(const std::filesystem::path& file) {
    Sound out;
    SF_INFO info{};
    SNDFILE* in = sf_open(file.c_str(), SFM_READ, &info);
    if (!in) {
        ADD_FAILURE() << file << ": " << sf_strerror(nullptr);
        return out;
    }
    std::vector<short> raw(static_cast<std::size_t>(info.frames * info.channels));
    sf_readf_short(in, raw.data(), info.frames);
    sf_close(in);
    out.rate = info.samplerate;
    for (sf_count_t f = 0; f < info.frames; ++f) {
        int loudest = 0;
        // Samples are interleaved by frame. A stereo frame of -300 and 200 gives 300, and -32768
        // gives 32768, which fits an int but not a short.
        for (int c = 0; c < info.channels; ++c) loudest = std::max(loudest, std::abs(static_cast<int>(raw[static_cast<std::size_t>(f * info.channels + c)])));
        out.level.push_back(loudest);
        out.first.push_back(raw[static_cast<std::size_t>(f * info.channels)]);
    }
    return out;
}

void writeTone(const std::filesystem::path& file, double seconds, int rate) {
    std::filesystem::create_directories(file.parent_path());
    std::vector<short> samples(static_cast<std::size_t>(seconds * rate));
    // A cosine starts at its peak, so sample 0 is already 16000 and the tone's onset is exactly
    // frame 0.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<short>(16000 * std::cos(2 * std::numbers::pi * 500 * static_cast<double>(i) / rate));
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    ASSERT_NE(out, nullptr) << sf_strerror(nullptr);
    sf_write_short(out, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(out);
}

std::vector<Span> spans(const Sound& sound, int threshold, std::int64_t bridge) {
    std::vector<Span> out;
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(sound.level.size()); ++i) {
        int v = sound.level[static_cast<std::size_t>(i)];
        if (v <= threshold) continue;
        // The end is exclusive, so i minus end is the number of quiet samples between. With loud
        // samples at 10 and 13 the gap is 2: a bridge of 3 gives one span 10 to 14, a bridge of 2
        // gives two. A bridge of 0 would split even neighbouring samples.
        if (!out.empty() && i - out.back().end < bridge) {
            out.back().end = i + 1;
            out.back().peak = std::max(out.back().peak, v);
        } else {
            out.push_back({i, i + 1, v});
        }
    }
    return out;
}

}  // namespace vantor::test
