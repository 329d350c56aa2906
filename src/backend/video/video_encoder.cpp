/*
 * Makes a video in two ffmpeg runs that meet in a scratch folder. open() checks the encoders,
 * makes the folder and starts the first run, which addFrame() feeds with raw pictures through its
 * stdin. finish() waits for that run to end, then starts the second, which copies the encoded
 * pictures and encodes the sound beside them. So the calls must come in that order, with finish()
 * only after open() succeeded. Both runs log to the scratch folder, from which failures take their
 * reason, and the destructor removes it.
 */
#include "backend/video/video_encoder.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "platform/user_folders.h"

namespace vantor {

namespace {

constexpr const char* kFfmpeg = "ffmpeg";

// ffmpeg reads a bare name as a URL when it holds a ':'; "file:" keeps every name a file.
std::string fileUrl(const std::filesystem::path& p) { return "file:" + p.string(); }

// What ffmpeg said last in its log: the reason it stopped.
std::string lastLineOf(const std::filesystem::path& log) {
    std::ifstream in(log);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    return last;
}

void append(std::vector<std::string>& to, const std::vector<std::string>& more) { to.insert(to.end(), more.begin(), more.end()); }

}  // namespace

bool ffmpegHasEncoders(const std::vector<std::string>& encoders, std::string& why) {
    ChildProcess probe;
    ChildProcess::Streams streams;
    streams.readStdout = true;
    if (!probe.start({kFfmpeg, "-hide_banner", "-loglevel", "error", "-encoders"}, streams, why)) {
        why += " (Debian's ffmpeg package makes videos)";
        return false;
    }
    // The list is read to its end before waiting; a child blocked on a full pipe would otherwise
    // never exit.
    std::string list = probe.readAllStdout();
    if (probe.wait() != 0) return why = "ffmpeg -encoders failed", false;
    for (auto& name : encoders)
        if (list.find(" " + name + " ") == std::string::npos) return why = "this ffmpeg has no " + name + " encoder", false;
    return true;
}

VideoEncoder::VideoEncoder(std::filesystem::path output, VideoFormat format, int width, int height, int fps)
    : output_(std::move(output)), format_(std::move(format)), width_(width), height_(height), fps_(fps) {}

VideoEncoder::~VideoEncoder() {
    // The child goes before the folder that it writes into.
    pictures_.reset();
    std::error_code ec;
    // The path is empty when open() never made a folder. The error code keeps a failed removal
    // from throwing out of the destructor.
    if (!scratch_.empty()) std::filesystem::remove_all(scratch_, ec);
}

bool VideoEncoder::open(std::string& why) {
    if (!ffmpegHasEncoders({format_.videoEncoder, format_.audioEncoder}, why)) return false;
    const std::filesystem::path temp = tempFolder(notice_);
    std::string dir = (temp / "vantor-video-XXXXXX").string();
    // mkdtemp() writes the name it chose over the X's in `dir` itself.
    if (!::mkdtemp(dir.data())) return why = "cannot make a scratch folder in " + temp.string(), false;
    scratch_ = dir;
    // A write to an encoder that died must come back as an error here, not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    // Raw video has no header, so pixel format, size and rate must be told, and before "-i", where
    // ffmpeg applies them to the input. What follows "-i" describes the output.
    std::vector<std::string> args{kFfmpeg, "-hide_banner", "-loglevel", "error", "-f", "rawvideo", "-pix_fmt", "bgra",
                                  "-s", std::to_string(width_) + "x" + std::to_string(height_),
                                  "-framerate", std::to_string(fps_), "-i", "pipe:0", "-an", "-c:v", format_.videoEncoder};
    append(args, format_.videoArgs);
    append(args, {"-f", "matroska", "-y", fileUrl(scratch_ / "pictures.mkv")});
    ChildProcess::Streams streams;
    streams.writeStdin = true;
    streams.quietStdout = true;
    streams.stderrTo = scratch_ / "pictures.log";
    pictures_ = std::make_unique<ChildProcess>();
    return pictures_->start(args, streams, why);
}

// Rows are sent without padding. At width 1280 a row is 5120 bytes: with that pitch the picture
// goes in one write, with a larger one row by row, skipping the bytes between.
bool VideoEncoder::addFrame(const void* pixels, int pitch, std::string& why) {
    const auto* rows = static_cast<const unsigned char*>(pixels);
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    bool ok = true;
    if (pitch == static_cast<int>(row)) ok = pictures_->writeAll(rows, row * static_cast<std::size_t>(height_));
    else
        for (int y = 0; ok && y < height_; ++y) ok = pictures_->writeAll(rows + static_cast<std::size_t>(y) * pitch, row);
    if (!ok) {
        // Waiting for the encoder to exit first lets its last words reach the log before they are
        // read.
        pictures_->wait();
        return why = ffmpegFailure("the picture encoder stopped", "pictures.log"), false;
    }
    ++frames_;
    return true;
}

std::string VideoEncoder::ffmpegFailure(const std::string& step, const std::string& log) const {
    std::string detail = lastLineOf(scratch_ / log);
    return detail.empty() ? step : step + ": " + detail;
}

bool VideoEncoder::finish(const std::filesystem::path& wav, Micros audioStart, std::string& why) {
    // The picture file is complete only once its encoder has exited, so the muxer must not start
    // earlier.
    if (pictures_->wait() != 0) return why = ffmpegFailure("the picture encoder failed", "pictures.log"), false;
    char length[32], start[32];
    // The length comes from the frames counted by addFrame(): 90 frames at 60 fps give "1.500000".
    std::snprintf(length, sizeof length, "%.6f", static_cast<double>(frames_) / fps_);
    std::snprintf(start, sizeof start, "%.6f", microsToSeconds(audioStart));
    // "-ss" stands before the second "-i", so it skips into the sound only and the pictures start
    // at their first frame.
    std::vector<std::string> args{kFfmpeg, "-hide_banner", "-loglevel", "error", "-i", fileUrl(scratch_ / "pictures.mkv"),
                                  "-ss", start, "-i", fileUrl(wav), "-map", "0:v:0", "-map", "1:a:0", "-c:v", "copy",
                                  "-c:a", format_.audioEncoder};
    append(args, format_.audioArgs);
    // Placed after the inputs, "-t" limits the output, so sound longer than the pictures is cut
    // off.
    args.insert(args.end(), {"-t", length});
    append(args, format_.muxerArgs);
    append(args, {"-f", format_.muxer, "-y", fileUrl(output_)});
    ChildProcess mux;
    ChildProcess::Streams streams;
    streams.quietStdout = true;
    streams.stderrTo = scratch_ / "mux.log";
    if (!mux.start(args, streams, why)) return false;
    if (mux.wait() != 0) return why = ffmpegFailure("muxing failed", "mux.log"), false;
    return true;
}

}  // namespace vantor
