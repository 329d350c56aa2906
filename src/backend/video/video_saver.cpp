/*
 * Runs the program again as a child process and follows it through its stderr. start() launches
 * it, and each poll() takes whatever text has come, splits it into lines for take() and, once the
 * child has exited, settles on Done or Failed.
 */
#include "backend/video/video_saver.h"

#include <cstdlib>

namespace vantor {

bool VideoSaver::start(const std::filesystem::path& recording, const std::filesystem::path& video, std::string& why) {
    std::vector<std::string> argv{program_.string(), "--headless"};
    argv.insert(argv.end(), replayArgs_.begin(), replayArgs_.end());
    argv.insert(argv.end(), {"--script", recording.string(), "--record", video.string()});
    ChildProcess::Streams streams;
    streams.readStderr = true;
    streams.quietStdout = true;  // the trace
    child_ = std::make_unique<ChildProcess>();
    // Set before the launch, so that even a failed start is tied to this recording.
    recording_ = recording;
    if (!child_->start(argv, streams, why)) {
        state_ = State::Failed;
        failure_ = why;
        return false;
    }
    // Without this, a read in poll() could wait for the child to say something.
    child_->setNonBlocking(true);
    state_ = State::Running;
    percent_ = 0;
    pending_.clear();
    failure_.clear();
    video_ = video;
    recording_ = recording;
    return true;
}

// "vantor-sim: video 40% (...)" sets 40, as atoi() stops at the percent sign. The last other line
// that is not empty is kept as the likely reason of a failure.
void VideoSaver::take(const std::string& line) {
    static const std::string kProgress = "vantor-sim: video ";
    if (line.rfind(kProgress, 0) == 0) percent_ = std::atoi(line.c_str() + kProgress.size());
    else if (!line.empty()) failure_ = line;
}

void VideoSaver::poll() {
    if (state_ != State::Running) return;
    pending_ += child_->readAvailable(true);
    // Only whole lines are taken; a line cut off by the read stays in pending_ until the next
    // poll.
    for (auto end = pending_.find('\n'); end != std::string::npos; end = pending_.find('\n')) {
        take(pending_.substr(0, end));
        pending_.erase(0, end + 1);
    }
    int status = 0;
    if (child_->running(status)) return;
    // The child may have written more between the first read and its exit, so the pipe is read
    // once more before child_ is dropped.
    pending_ += child_->readAvailable(true);
    take(pending_);
    pending_.clear();
    child_.reset();
    if (status == 0) {
        state_ = State::Done;
        // A render that succeeded may still have printed other lines, which are no failure.
        failure_.clear();
        return;
    }
    state_ = State::Failed;
    if (failure_.empty()) failure_ = "the render stopped";
    std::error_code ec;
    if (std::filesystem::file_size(video_, ec) == 0) std::filesystem::remove(video_, ec);  // only the name we claimed
}

}  // namespace vantor
