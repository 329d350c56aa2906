#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backend/video/child_process.h"

namespace vantor {

// Renders a recording to a video in the background: the program itself, run headless on the
// recording with --record, beside the window. Its progress lines are read as they come, without
// waiting, so the window keeps playing meanwhile.
class VideoSaver {
public:
    enum class State { Idle, Running, Done, Failed };
    // `program` is this program; `replayArgs` start the replay where the session started
    // (--scene-file, --assets, ...).
    VideoSaver(std::filesystem::path program, std::vector<std::string> replayArgs)
        : program_(std::move(program)), replayArgs_(std::move(replayArgs)) {}
    // A render still running goes on to its end when the window closes.
    ~VideoSaver() {
        if (child_ && state_ == State::Running) child_->detach();
    }
    VideoSaver(const VideoSaver&) = delete;
    VideoSaver& operator=(const VideoSaver&) = delete;

    // Starts rendering `recording` into `video` (a name already claimed for it).
    bool start(const std::filesystem::path& recording, const std::filesystem::path& video, std::string& why);
    // Reads what the render said so far and notices its end.
    void poll();
    State state() const { return state_; }
    int percent() const { return percent_; }
    const std::string& failure() const { return failure_; }
    const std::filesystem::path& video() const { return video_; }
    const std::filesystem::path& recording() const { return recording_; }

private:
    void take(const std::string& line);
    std::filesystem::path program_;
    std::vector<std::string> replayArgs_;
    std::unique_ptr<ChildProcess> child_;
    State state_ = State::Idle;
    int percent_ = 0;
    std::string pending_, failure_;
    std::filesystem::path video_, recording_;
};

}  // namespace vantor
