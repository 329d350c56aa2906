#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "media_files.h"

namespace vantor::test {

// A video file read back through ffmpeg: its length, its pictures and its sound.
struct Video {
    double seconds = 0;      // the container's length
    int width = 0, height = 0;
    std::string videoCodec, audioCodec;
    std::int64_t frames = 0;
    std::vector<std::uint8_t> pictures;  // every frame, RGB
    std::vector<int> level;  // the sound track as 44.1 kHz mono levels, |sample|
    Picture::Rgb pixel(std::int64_t frame, int x, int y) const;
    // The first sample louder than `threshold`, or -1.
    std::int64_t firstSound(int threshold) const;
};
Video readVideo(const std::filesystem::path& file);

}  // namespace vantor::test
