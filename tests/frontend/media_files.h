#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vantor::test {

// A PNG read back for pixel checks.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> argb;
    struct Rgb {
        int r, g, b;
    };
    Rgb at(int x, int y) const;
};
Picture readPicture(const std::filesystem::path& file);
void writeSolidPng(const std::filesystem::path& file, std::uint8_t r, std::uint8_t g, std::uint8_t b);

// A WAV read back: the loudest channel of each frame.
struct Sound {
    int rate = 0;
    std::vector<int> level;  // |sample| of the louder channel, per frame
    std::vector<int> first;  // the first channel's samples, signed
};
Sound readSound(const std::filesystem::path& file);
void writeTone(const std::filesystem::path& file, double seconds, int rate = 44100);

// Stretches of sound above a level; quieter gaps shorter than `bridge` samples are inside one.
struct Span {
    std::int64_t start, end;  // samples, end exclusive
    int peak;
};
std::vector<Span> spans(const Sound& sound, int threshold, std::int64_t bridge);

}  // namespace vantor::test
