#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace assetgen {

// A spoken clip described in the sound manifest:
//   { "say": "words", "voice": "en-us", "speed": 160, "pitch": 50 }
struct VoiceSpec {
    std::string say;
    std::string voice = "en-us";
    int speed = 160;  // words a minute
    int pitch = 50;   // 0 to 99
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

}  // namespace assetgen
