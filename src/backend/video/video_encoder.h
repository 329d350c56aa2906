#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "backend/video/child_process.h"
#include "backend/video/video_format.h"
#include "platform/time.h"

namespace vantor {

// Encodes pictures and a sound file into a video with the ffmpeg program: the pictures stream
// to one ffmpeg through a pipe as they are drawn (raw BGRA, so nothing is lost before the
// encoder), and once they are all there a second ffmpeg muxes them with the offline mix, cut to
// the pictures' length, into `output`: a temporary that the caller puts in place once the video is
// whole, so a failed or stopped render never leaves a torn video under the asked name.
class VideoEncoder {
public:
    VideoEncoder(std::filesystem::path output, VideoFormat format, int width, int height, int fps);
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // Checks that ffmpeg and both encoders are there and starts the picture encoder; false with
    // a one-line reason when they are not.
    bool open(std::string& why);
    // One picture, rows of width BGRA pixels, `pitch` bytes apart.
    bool addFrame(const void* pixels, int pitch, std::string& why);
    // Muxes the pictures with `wav` from `audioStart` on.
    bool finish(const std::filesystem::path& wav, Micros audioStart, std::string& why);

    // A place for the offline mix while the pictures are made.
    std::filesystem::path scratchFile(const std::string& name) const { return scratch_ / name; }
    std::int64_t frames() const { return frames_; }
    // A word for the user about the scratch folder's place (TMPDIR passed over), or empty.
    const std::string& notice() const { return notice_; }
    int fps() const { return fps_; }

private:
    std::string ffmpegFailure(const std::string& step, const std::string& log) const;
    std::filesystem::path output_;
    VideoFormat format_;
    int width_, height_, fps_;
    std::filesystem::path scratch_;
    std::string notice_;
    std::unique_ptr<ChildProcess> pictures_;
    std::int64_t frames_ = 0;
};

// Whether the ffmpeg program on PATH has every named encoder; false with why not.
bool ffmpegHasEncoders(const std::vector<std::string>& encoders, std::string& why);

}  // namespace vantor
