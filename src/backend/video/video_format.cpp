/*
 * Maps a file's ending to the container, encoders and settings that are handed to ffmpeg as
 * separate arguments.
 */
#include "backend/video/video_format.h"

#include <algorithm>
#include <cctype>

namespace vantor {

std::optional<VideoFormat> videoFormatFor(const std::filesystem::path& file) {
    // Only the last ending counts, in either case: "clip.final.MP4" is an MP4. The lambda takes
    // unsigned char because tolower() is undefined for negative values.
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".mp4")
        // yuv420p and faststart: what phones' players and web pages expect of a shared clip.
        return VideoFormat{"mp4",
                           "libx264",
                           {"-preset", "veryfast", "-crf", "20", "-pix_fmt", "yuv420p"},
                           "aac",
                           {"-b:a", "160k"},
                           {"-movflags", "+faststart"}};
    // For VP9, "-b:v 0" lifts the bitrate target so that "-crf" alone sets the quality.
    if (ext == ".webm")
        return VideoFormat{"webm",
                           "libvpx-vp9",
                           {"-deadline", "realtime", "-cpu-used", "8", "-row-mt", "1", "-b:v", "0", "-crf", "32", "-pix_fmt", "yuv420p"},
                           "libopus",
                           {"-b:a", "128k", "-ar", "48000"},
                           {}};
    return std::nullopt;
}

}  // namespace vantor
