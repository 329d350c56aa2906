#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vantor {

// How a video file is made, chosen by its name's ending: H.264 and AAC in MP4, or VP9 and Opus
// in WebM, the pairs that every phone and browser plays.
struct VideoFormat {
    std::string muxer;                    // ffmpeg's name of the container
    std::string videoEncoder;             // ffmpeg's name of the picture encoder
    std::vector<std::string> videoArgs;   // its settings
    std::string audioEncoder;
    std::vector<std::string> audioArgs;
    std::vector<std::string> muxerArgs;
};

// The format for a file name, or nothing when the ending is neither .mp4 nor .webm.
std::optional<VideoFormat> videoFormatFor(const std::filesystem::path& file);

}  // namespace vantor
