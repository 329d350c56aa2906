#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vantor {

// A decoded clip: 16-bit samples, interleaved when stereo.
struct Pcm {
    std::vector<std::int16_t> samples;
    int channels = 1;  // 1 or 2
    int rate = 44100;
    std::size_t frames() const { return channels ? samples.size() / static_cast<std::size_t>(channels) : 0; }
};

// Decodes any file libsndfile reads (WAV, FLAC, OGG, MP3), within the limits of asset_limits.h
// (the file and its samples as its header states them). A file of more than two channels is
// mixed down to mono: the core OpenAL formats stop at stereo.
std::optional<Pcm> decodeClip(const std::filesystem::path& file, std::string& why);

}  // namespace vantor
