/*
 * Turns simulation frames, which come at their own pace, into video frames at a fixed rate. After
 * open(), each afterFrame() call draws the world at most once and sends that picture to the
 * encoder as often as the rate asks, perhaps not at all. The encoder's frame count is the only
 * video clock: it gives the next picture's time, the progress and end().
 */
#include "backend/video/video_recording.h"

#include <cstdio>

#include "backend/render/offscreen_screen.h"

namespace vantor {

VideoRecording::VideoRecording(std::filesystem::path output, VideoFormat format, int width, int height, int fps,
                               const AssetStore& assets, Log& log)
    : encoder_(std::move(output), std::move(format), width, height, fps),
      screen_(std::make_unique<OffscreenScreen>(width, height, assets, log)) {}

VideoRecording::~VideoRecording() = default;

bool VideoRecording::open(const AssetStore& assets, std::vector<std::string>& problems, std::string& why) {
    // The constructor returns no error, so a screen that could not be made is reported here,
    // before ffmpeg is started.
    if (!screen_->failure().empty()) return why = screen_->failure(), false;
    if (!encoder_.open(why)) return false;
    auto found = screen_->preload(assets);
    problems.insert(problems.end(), found.begin(), found.end());
    return true;
}

void VideoRecording::start(Micros time) {
    // Only the first start after waitForStart() counts. Without waitForStart() the span is already
    // open from time 0 and this call changes nothing.
    if (started_) return;
    started_ = true;
    start_ = time;
}

void VideoRecording::expect(Micros length, std::ostream* progress) {
    expected_ = length;
    progress_ = progress;
}

bool VideoRecording::afterFrame(const World& world, const AdvertOverlay* advert, Micros next, std::string& why) {
    if (!started_ || stopped_) return true;
    bool drawn = false;
    // At 25 fps with next 100,000 microseconds after the start, the frames at 0, 40,000 and 80,000
    // are sent and the one at 120,000 waits. The world stands still meanwhile, so later rounds
    // reuse the drawn picture.
    while (start_ + frameTime(encoder_.frames(), encoder_.fps()) < next) {
        const SDL_Surface* picture = drawn ? screen_->picture() : screen_->draw(world, advert);
        drawn = true;
        if (!encoder_.addFrame(picture->pixels, picture->pitch, why)) return false;
    }
    reportProgress(start_ + frameTime(encoder_.frames(), encoder_.fps()) - start_);
    return true;
}

void VideoRecording::reportProgress(Micros done) {
    if (!progress_ || expected_ <= 0) return;
    // Progress goes in steps of ten percent, each printed once: 7 s of 20 s give 3, so "30%". A
    // span longer than expected stays at 100%.
    int tenths = static_cast<int>(std::min<Micros>(10, done * 10 / expected_));
    if (tenths <= reportedTenths_) return;
    reportedTenths_ = tenths;
    char line[96];
    std::snprintf(line, sizeof line, "vantor-sim: video %d%% (%.1f of %.1f s)\n", tenths * 10, microsToSeconds(std::min(done, expected_)),
                  microsToSeconds(expected_));
    *progress_ << line << std::flush;
}

bool VideoRecording::finish(const std::filesystem::path& sound, std::string& why) {
    if (encoder_.frames() == 0) return why = "the span to show is empty", false;
    // start_ is also the offset into the sound, which keeps it in step with the first picture.
    return encoder_.finish(sound, start_, why);
}

}  // namespace vantor
