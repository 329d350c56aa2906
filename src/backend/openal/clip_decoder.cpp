/*
 * Reads a sound file into 16-bit samples through libsndfile, checking the header's figures before
 * it allocates memory by them.
 */
#include "backend/openal/clip_decoder.h"

#include <sndfile.h>

#include <memory>

namespace vantor {

namespace {
struct SndCloser {
    void operator()(SNDFILE* f) const { sf_close(f); }
};
}  // namespace

std::optional<Pcm> decodeClip(const std::filesystem::path& file, std::string& why) {
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndCloser> in(sf_open(file.c_str(), SFM_READ, &info));
    if (!in) return why = sf_strerror(nullptr), std::nullopt;
    if (info.channels < 1 || info.channels > 16 || info.samplerate < 1000 || info.samplerate > 384000) return why = "unsupported channels or rate", std::nullopt;
    // At 44100 Hz the limit is 26,460,000 frames.
    if (info.frames < 0 || static_cast<double>(info.frames) > kLongestClipSeconds * info.samplerate)
        return why = "longer than " + std::to_string(static_cast<int>(kLongestClipSeconds)) + " s", std::nullopt;
    std::vector<std::int16_t> raw(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
    // Counts frames, not single samples, and may return fewer than the header promised; the resize
    // below drops the unread tail.
    sf_count_t got = raw.empty() ? 0 : sf_readf_short(in.get(), raw.data(), info.frames);
    if (got < 0) return why = sf_strerror(in.get()), std::nullopt;
    raw.resize(static_cast<std::size_t>(got) * static_cast<std::size_t>(info.channels));
    if (raw.empty()) return why = "no samples", std::nullopt;

    Pcm pcm;
    pcm.rate = info.samplerate;
    if (info.channels <= 2) {
        pcm.channels = info.channels;
        pcm.samples = std::move(raw);
        return pcm;
    }
    pcm.channels = 1;
    pcm.samples.resize(static_cast<std::size_t>(got));
    for (std::size_t f = 0; f < pcm.samples.size(); ++f) {
        // An int has ample room: 16 channels at full level add up to 524,288. Three channels of
        // 300, 600 and 900 average to 600.
        int sum = 0;
        for (int c = 0; c < info.channels; ++c) sum += raw[f * static_cast<std::size_t>(info.channels) + static_cast<std::size_t>(c)];
        pcm.samples[f] = static_cast<std::int16_t>(sum / info.channels);
    }
    return pcm;
}

}  // namespace vantor
