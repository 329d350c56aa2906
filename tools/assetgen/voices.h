#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tones.h"

namespace assetgen {

// A tone laid over a spoken clip, `at` seconds from its start: with the words or after them.
struct ScoreNote {
    double at = 0;
    ToneSegment tone;
};

// A spoken clip described in the sound manifest:
//   { "say": "words", "voice": "en-us", "speed": 160, "pitch": 50, "score": [ { "at": 2.5, tone... } ] }
struct VoiceSpec {
    std::string say;
    std::string voice = "en-us";
    int speed = 160;  // words a minute
    int pitch = 50;   // 0 to 99
    std::vector<ScoreNote> score;
};

std::optional<VoiceSpec> readVoice(const nlohmann::json& entry, std::string& why);

struct VoiceJob {
    VoiceSpec spec;
    std::filesystem::path file;
    std::string name;
};

// Speaks every job with espeak-ng, several at once, job i into SCRATCH/voice-i.wav. Returns, for
// each job, why it failed, or nothing.
std::vector<std::string> speakAll(const std::vector<VoiceJob>& jobs, const std::filesystem::path& scratch, int parallel);

// Brings a spoken clip to the voices' common level and lays its score over it, into `out`.
bool finishVoice(const VoiceSpec& spec, const std::filesystem::path& spoken, const std::filesystem::path& out, std::string& why);

}  // namespace assetgen
