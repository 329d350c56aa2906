#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace assetgen {

// A tone clip described in the sound manifest, for beeps and loops:
//   { "tone": { "hz": 1000, "seconds": 0.25, "wave": "sine" | "square" | "hum", "volume": 0.5, "fade": 0.005 } }
// or "tone": [ segment, ... ] played one after another; a segment of "hz": 0 is a rest.
enum class Wave {
    Sine,
    Square,  // band-limited: the odd harmonics a speaker plays, without the aliasing of a raw square
    Hum,     // a sine with a little of its second and third harmonic: soft, for loops under voices
};

struct ToneSegment {
    double hz = 1000;
    double seconds = 0.25;
    Wave wave = Wave::Sine;
    double volume = 0.5;  // the peak level, 0 to 1
    double fade = 0.005;  // seconds of rise and fall at each end of a sounding segment
};

inline constexpr int kToneRate = 44100;

std::optional<std::vector<ToneSegment>> readTones(const nlohmann::json& tone, std::string& why);
std::optional<ToneSegment> readToneSegment(const nlohmann::json& j, std::string& why);

// The samples of the segments played one after another, at `rate`, as floats of -1 to 1. Each
// sounding segment rises from silence and falls back to it, so it neither starts nor stops with
// a click, and a loop of such segments wraps in silence.
std::vector<float> synthesize(const std::vector<ToneSegment>& tones, int rate);

// Writes 16-bit mono WAV.
bool writeWav(const std::vector<float>& samples, int rate, const std::filesystem::path& file, std::string& why);
bool writeTones(const std::vector<ToneSegment>& tones, const std::filesystem::path& file, std::string& why);

}  // namespace assetgen
