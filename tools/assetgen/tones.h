#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace assetgen {

// A tone clip described in the sound manifest, for beeps and loops:
//   { "tone": { "hz": 1000, "seconds": 0.25, "wave": "sine" | "square", "volume": 0.5 } }
// or "tone": [ segment, ... ] played one after another; a segment of "hz": 0 is a rest.
struct ToneSegment {
    double hz = 1000;
    double seconds = 0.25;
    bool square = false;
    double volume = 0.5;
};

inline constexpr int kToneRate = 44100;

std::optional<std::vector<ToneSegment>> readTones(const nlohmann::json& tone, std::string& why);
// Writes 16-bit mono WAV at kToneRate; each sounding segment starts at full level at once, with
// a ramp of a millisecond at its end so it stops without a click.
bool writeTones(const std::vector<ToneSegment>& tones, const std::filesystem::path& file, std::string& why);

}  // namespace assetgen
