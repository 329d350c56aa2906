/*
 * Reads a finished video back into memory so that tests can check it by frame, pixel and sample.
 * readVideo runs ffprobe once for the codecs, size and length, then ffmpeg twice, for raw RGB
 * pictures and for mono sound. The size has to come first, since it is what splits the picture
 * bytes into frames. A program that fails yields empty output, which leaves the matching fields
 * empty or zero.
 */
#include "video_file.h"

#include <cstdlib>

#include "backend/video/child_process.h"

namespace vantor::test {

namespace {

std::string run(const std::vector<std::string>& argv) {
    ChildProcess child;
    ChildProcess::Streams streams;
    streams.readStdout = true;
    std::string why;
    if (!child.start(argv, streams, why)) return {};
    // Output is drained before waiting; a child blocked on a full pipe would never exit.
    std::string out = child.readAllStdout();
    return child.wait() == 0 ? out : std::string();
}

}  // namespace

// Frames lie end to end, three bytes a pixel. Nothing is range-checked, so callers check the frame
// count first.
Picture::Rgb Video::pixel(std::int64_t frame, int x, int y) const {
    std::size_t i = ((static_cast<std::size_t>(frame) * height + y) * width + x) * 3;
    return {pictures[i], pictures[i + 1], pictures[i + 2]};
}

std::int64_t Video::firstSound(int threshold) const {
    for (std::size_t i = 0; i < level.size(); ++i)
        if (level[i] > threshold) return static_cast<std::int64_t>(i);
    return -1;
}

Video readVideo(const std::filesystem::path& file) {
    Video v;
    std::string url = "file:" + file.string();
    std::string probe = run({"ffprobe", "-v", "error", "-show_entries", "stream=codec_type,codec_name,width,height:format=duration",
                             "-of", "default=noprint_wrappers=1", url});
    std::string codec;
    for (std::size_t at = 0; at < probe.size();) {
        std::size_t end = probe.find('\n', at);
        std::string line = probe.substr(at, end - at);
        at = end == std::string::npos ? probe.size() : end + 1;
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "codec_name") codec = value;
        // Relies on ffprobe printing a stream's codec_name before its codec_type.
        if (key == "codec_type") (value == "video" ? v.videoCodec : v.audioCodec) = codec;
        if (key == "width") v.width = std::atoi(value.c_str());
        if (key == "height") v.height = std::atoi(value.c_str());
        if (key == "duration") v.seconds = std::atof(value.c_str());
    }
    std::string pictures = run({"ffmpeg", "-v", "error", "-i", url, "-map", "0:v:0", "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
    std::size_t frameBytes = static_cast<std::size_t>(v.width) * v.height * 3;
    // A size of zero would divide by zero, so frames then stays 0.
    if (frameBytes) v.frames = static_cast<std::int64_t>(pictures.size() / frameBytes);
    v.pictures.assign(pictures.begin(), pictures.end());
    std::string sound = run({"ffmpeg", "-v", "error", "-i", url, "-map", "0:a:0", "-f", "s16le", "-ac", "1", "-ar", "44100", "-"});
    for (std::size_t i = 0; i + 1 < sound.size(); i += 2) {
        // Low byte first: 0x18 then 0xFC makes 0xFC18, which is -1000 as a signed sample and a
        // level of 1000.
        auto sample = static_cast<std::int16_t>(static_cast<std::uint8_t>(sound[i]) | static_cast<std::uint8_t>(sound[i + 1]) << 8);
        v.level.push_back(std::abs(static_cast<int>(sample)));
    }
    return v;
}

}  // namespace vantor::test
