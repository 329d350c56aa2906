#pragma once
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "backend/video/video_encoder.h"
#include "platform/time.h"

namespace vantor {

class AdvertOverlay;
class AssetStore;
class Log;
class OffscreenScreen;
class World;

// A replay drawn into a video: the same scene renderer as the window, at the video's own size and
// rate. Video frame j, at start + j / fps, shows the world as the last simulation frame at or
// before that time left it, so pictures and the offline mix (which sounds from the same clock)
// agree to the frame. The span runs from the start (the run's first frame, or a recording's
// `record start`) to its `record stop` or the end of the run.
class VideoRecording {
public:
    VideoRecording(std::filesystem::path output, VideoFormat format, int width, int height, int fps, const AssetStore& assets,
                   Log& log);
    ~VideoRecording();

    // Starts the encoder and decodes every sprite; false with a one-line reason when no video can
    // be made. Problems with shipped pictures are added to `problems`.
    bool open(const AssetStore& assets, std::vector<std::string>& problems, std::string& why);
    // Where the offline mix goes while the pictures are drawn.
    std::filesystem::path soundFile() const { return encoder_.scratchFile("sound.wav"); }
    // A word for the user about where the scratch files went, or empty.
    const std::string& notice() const { return encoder_.notice(); }

    // The span: nothing is drawn before `waitForStart` ends with start(), nor after stop().
    void waitForStart() { started_ = false; }
    void start(Micros time);
    void stop() { stopped_ = true; }
    // How long the span should be, for the progress lines on `progress`.
    void expect(Micros length, std::ostream* progress);

    // After a simulation frame, the next one being due at `next`: draws the video frames due before it.
    bool afterFrame(const World& world, const AdvertOverlay* advert, Micros next, std::string& why);
    bool finish(const std::filesystem::path& sound, std::string& why);
    // Where the span's last picture ends.
    Micros end() const { return start_ + frameTime(encoder_.frames(), encoder_.fps()); }

private:
    void reportProgress(Micros done);
    VideoEncoder encoder_;
    std::unique_ptr<OffscreenScreen> screen_;
    Micros start_ = 0;
    bool started_ = true, stopped_ = false;
    Micros expected_ = 0;
    std::ostream* progress_ = nullptr;
    int reportedTenths_ = 0;
};

}  // namespace vantor
