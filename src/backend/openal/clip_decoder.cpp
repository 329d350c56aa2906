/*
 * Decodes a sound file into 16-bit samples with one or two channels. `decodeClip` loads the file
 * into a `MemoryFile`, which libsndfile reads through callbacks; the header is then checked,
 * `readSamples` gathers the samples, and files with more than two channels are averaged to mono. A
 * failure at any stage returns nothing, with the reason in `why`.
 */
#include "backend/openal/clip_decoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "backend/assets/asset_limits.h"
#include "platform/input_file.h"

namespace vantor {

namespace {

struct SndCloser {
    void operator()(SNDFILE* f) const { sf_close(f); }
};

// The file's bytes, read whole (within the limit) before the decoder sees them, so the decoder
// reads memory: no FIFO or device, and nothing past the limit.
struct MemoryFile {
    std::string bytes;
    sf_count_t at = 0;

    static MemoryFile& of(void* user) { return *static_cast<MemoryFile*>(user); }
    static SF_VIRTUAL_IO io() {
        SF_VIRTUAL_IO io{};
        io.get_filelen = [](void* user) { return static_cast<sf_count_t>(of(user).bytes.size()); };
        io.seek = [](sf_count_t offset, int whence, void* user) {
            MemoryFile& f = of(user);
            sf_count_t base = whence == SEEK_CUR ? f.at : whence == SEEK_END ? static_cast<sf_count_t>(f.bytes.size()) : 0;
            // Keeps `at` between 0 and the size, so the read callback never sees a negative
            // remainder.
            f.at = std::clamp<sf_count_t>(base + offset, 0, static_cast<sf_count_t>(f.bytes.size()));
            return f.at;
        };
        io.read = [](void* ptr, sf_count_t count, void* user) {
            MemoryFile& f = of(user);
            // A read near the end is cut short: with 10 bytes and `at` at 8, a request for 4 gives
            // 2, and the next gives 0.
            sf_count_t n = std::clamp<sf_count_t>(count, 0, static_cast<sf_count_t>(f.bytes.size()) - f.at);
            std::memcpy(ptr, f.bytes.data() + f.at, static_cast<std::size_t>(n));
            f.at += n;
            return n;
        };
        io.write = [](const void*, sf_count_t, void*) -> sf_count_t { return 0; };
        io.tell = [](void* user) { return of(user).at; };
        return io;
    }
};

// Reads what the file holds, in pieces: a header that states more samples than the data has
// costs nothing beyond the data.
std::vector<std::int16_t> readSamples(SNDFILE* in, int channels, std::int64_t stated) {
    constexpr sf_count_t kPiece = 16384;
    std::vector<std::int16_t> raw;
    // Reserves one piece at most, as the stated length is not yet proven: a stereo header claiming
    // a million frames reserves 32768 samples.
    raw.reserve(static_cast<std::size_t>(std::min<std::int64_t>(stated, kPiece)) * static_cast<std::size_t>(channels));
    std::vector<std::int16_t> piece(static_cast<std::size_t>(kPiece) * static_cast<std::size_t>(channels));
    for (std::int64_t left = stated; left > 0;) {
        sf_count_t got = sf_readf_short(in, piece.data(), std::min<sf_count_t>(kPiece, left));
        if (got <= 0) break;
        // libsndfile counts frames here, so the sample count is `got * channels`.
        raw.insert(raw.end(), piece.begin(), piece.begin() + got * channels);
        left -= got;
    }
    return raw;
}

}  // namespace

std::optional<Pcm> decodeClip(const std::filesystem::path& file, std::string& why) {
    MemoryFile memory;
    if (!readInputFile(file, kSoundBudgetBytes, memory.bytes, why)) return std::nullopt;
    SF_VIRTUAL_IO io = MemoryFile::io();
    SF_INFO info{};
    // `memory` is declared before the handle and so outlives it; the callbacks use it through the
    // user pointer.
    std::unique_ptr<SNDFILE, SndCloser> in(sf_open_virtual(&io, SFM_READ, &info, &memory));
    if (!in) return why = sf_strerror(nullptr), std::nullopt;
    // Comes before the header's channel and frame counts size any buffer.
    if (auto refused = clipRefusal(info.frames, info.channels, info.samplerate)) return why = *refused, std::nullopt;
    std::vector<std::int16_t> raw = readSamples(in.get(), info.channels, info.frames);
    // Frames really read, which may be fewer than `info.frames`.
    const auto got = raw.size() / static_cast<std::size_t>(info.channels);
    if (raw.empty()) return why = "no samples", std::nullopt;

    Pcm pcm;
    pcm.rate = info.samplerate;
    if (info.channels <= 2) {
        pcm.channels = info.channels;
        pcm.samples = std::move(raw);
        return pcm;
    }
    pcm.channels = 1;
    pcm.samples.resize(got);
    for (std::size_t f = 0; f < pcm.samples.size(); ++f) {
        int sum = 0;
        for (int c = 0; c < info.channels; ++c) sum += raw[f * static_cast<std::size_t>(info.channels) + static_cast<std::size_t>(c)];
        // The mean of 16-bit samples fits in 16 bits, and the division drops the fraction: 100,
        // 200 and 301 give 200.
        pcm.samples[f] = static_cast<std::int16_t>(sum / info.channels);
    }
    return pcm;
}

}  // namespace vantor
