/*
 * Opens and feeds the pictures, sound and video of a headless run. The prepare step creates just
 * the outputs asked for, and attach then hooks those that exist into the runner, so prepare has to
 * come first. After each frame the waiting screenshots are drawn, the video is given the frame,
 * and the sound is mixed up to the time of the next frame. A failed screenshot or video frame
 * leaves a message in a member and quits the app. The finish step turns that message into the exit
 * status, or closes the sound file and hands it to the video.
 */
#include "app/headless_media.h"

#include <algorithm>

#include "app/headless_main.h"
#include "app/run_files.h"
#include "backend/ads/simulated_ads.h"
#include "backend/headless/headless_runner.h"
#include "backend/openal/audio_recorder.h"
#include "backend/openal/openal_audio.h"
#include "backend/render/advert_overlay.h"
#include "backend/render/offscreen_screen.h"
#include "backend/video/video_recording.h"
#include "platform/assets/asset_store.h"
#include "platform/world.h"

namespace vantor {

namespace {
// The rendered file's rate: that of the generated tones, so they mix without resampling.
constexpr int kRenderRate = 44100;
}  // namespace

HeadlessMedia::HeadlessMedia(World& world, const AssetStore& assets, const Options& options, const std::vector<ScriptEvent>& script,
                             RunFiles& files)
    : world_(world), assets_(assets), options_(options), script_(script), files_(files) {
    // These are pointers into the caller's vector, so it must stay alive and unchanged for as long
    // as this object does.
    for (auto& e : script)
        if (e.verb == "screenshot") shotLines_.push_back(&e);
    screenshots_ = !shotLines_.empty();
}

// The world was given a plain pointer to audio_, so it is cleared before the members are
// destroyed.
HeadlessMedia::~HeadlessMedia() { world_.setAudio(nullptr); }

// An output that cannot be opened ends the call at once with its own status. Asset problems are
// collected instead, so that one run prints them all before returning kExitScene.
int HeadlessMedia::prepare(std::ostream& err) {
    std::vector<std::string> problems;
    if (screenshots_) {
        screen_ = std::make_unique<OffscreenScreen>(options_.width, options_.height, assets_, world_.log());
        if (!screen_->failure().empty()) {
            err << "vantor-sim: screenshots: " << screen_->failure() << "\n";
            return kExitUsage;
        }
        problems = screen_->preload(assets_);
    }
    if (options_.record)
        if (int status = prepareVideo(problems, err); status != kExitOk) return status;
    // A video needs the mix even without --render-audio. When both options are given there is
    // still one mix: it goes to the --render-audio file, and finish passes that same file to the
    // video.
    if (options_.renderAudio || video_) {
        std::string why;
        soundFile_ = options_.renderAudio ? files_.writeTo(*options_.renderAudio) : video_->soundFile();
        const char* asked = options_.renderAudio ? "--render-audio: " : "--record: ";
        const int failed = options_.renderAudio ? kExitUsage : kExitVideo;
        auto loopback = AlContext::openLoopback(kRenderRate, why);
        if (!loopback) {
            err << "vantor-sim: " << asked << why << "\n";
            return failed;
        }
        // The reference is taken before the pointer is moved away. The context itself stays where
        // it is, now held through audio_, and recorder_ is declared after audio_ so it is
        // destroyed first.
        AlContext& context = *loopback;
        audio_ = std::make_unique<OpenALAudio>(std::move(loopback), assets_, world_.log());
        for (auto& [name, entry] : assets_.clips())
            if (std::string p = audio_->load(name); !p.empty()) problems.push_back(p);
        recorder_ = std::make_unique<AudioRecorder>(context, soundFile_);
        if (!recorder_->open(why)) return soundFailed(why, err);
        world_.setAudio(audio_.get());
    }
    for (auto& p : problems) err << p << "\n";
    return problems.empty() ? kExitOk : kExitScene;
}

int HeadlessMedia::prepareVideo(std::vector<std::string>& problems, std::ostream& err) {
    // Dereferencing the format relies on parseOptions, which refuses a --record name that
    // videoFormatFor does not know.
    video_ = std::make_unique<VideoRecording>(files_.writeTo(*options_.record), *videoFormatFor(*options_.record), options_.recordWidth,
                                              options_.recordHeight, options_.recordFps, assets_, world_.log());
    std::string why;
    if (!video_->open(assets_, problems, why)) {
        err << "vantor-sim: --record: " << why << "\n";
        return kExitVideo;
    }
    if (!video_->notice().empty()) err << "vantor-sim: warning: " << video_->notice() << "\n";
    expectVideoSpan(script_, err);
    return kExitOk;
}

// A recording marks the span it shows; the progress lines count against that span.
void HeadlessMedia::expectVideoSpan(const std::vector<ScriptEvent>& script, std::ostream& err) {
    // Without --until the end is the time of the last script line, or 0 for an empty script. With
    // --until 10, a start at 2 s and a stop at 8 s, the span is 6 s; without the stop it is 8 s.
    Micros start = 0, end = options_.until ? secondsToMicros(*options_.until) : (script.empty() ? 0 : script.back().time);
    bool marked = false;
    for (auto& e : script) {
        if (e.verb != "record") continue;
        // The first start line counts and later ones are passed over, while the earliest stop
        // before the end wins.
        if (e.args[0] == "start" && !marked) start = e.time, marked = true;
        if (e.args[0] == "stop" && e.time < end) end = e.time;
    }
    if (marked) video_->waitForStart();
    video_->expect(end - start, &err);
}

void HeadlessMedia::showAdvertsOf(SimulatedAdService& ads) {
    // The card asks the service anew through these calls and holds it by reference, so the service
    // must outlive the overlay's use. Until this method is called, advert_ is null and is passed
    // on as null.
    advert_ = std::make_unique<AdvertOverlay>(AdvertOverlay::Card{[&ads] { return ads.advertShowing(); }, [&ads] { return ads.advertCaption(); },
                                                                  [&ads] { ads.closeAdvert(); }, [&ads] { ads.clickAdvert(); }});
}

void HeadlessMedia::attach(HeadlessRunner& runner) {
    if (screen_)
        // Lines are delivered once each, in order: the n-th call is the n-th screenshot line.
        runner.screenshot = [this](const std::string&, std::string&) {
            pendingShots_.push_back(shotLines_[shotsTaken_++]);  // drawn once the frame is complete, as a user would see it
            return true;
        };
    // A successful prepare makes a recorder whenever there is a video, so this condition covers
    // video runs too.
    if (screen_ || recorder_) runner.afterFrame = [this](Micros) { afterFrame(); };
    if (video_)
        runner.recordMark = [this](const std::string& mark) {
            if (mark == "start") video_->start(world_.now());
            else video_->stop();
        };
}

void HeadlessMedia::afterFrame() {
    for (const ScriptEvent* line : pendingShots_) {
        std::string why;
        const std::string& file = line->args[0];
        // The capture comes first in the condition, so the remaining pictures of this frame are
        // still tried after a failure, but only the first failure is logged and kept.
        if (screen_->capture(world_, advert_.get(), files_.writeTo(file), why) || !shotFailure_.empty()) continue;
        // A picture that cannot be written fails its line: the run ends there.
        world_.log().error("screenshot " + file + ": " + why);
        shotFailure_ = files_.failed({"screenshot", file, line->line, "the screenshot"}, why).message;
        world_.app().quit();
    }
    pendingShots_.clear();
    // The count goes up before the time is worked out: the first call makes it 1, so picture and
    // sound are carried to the start of frame 1. Taking the time from the frame number avoids
    // adding up rounding errors.
    ++frame_;
    Micros next = frameTime(frame_, options_.fps);
    // Once videoFailure_ is set the video gets no more frames, though the sound goes on until the
    // app has quit.
    if (video_ && videoFailure_.empty() && !video_->afterFrame(world_, advert_.get(), next, videoFailure_)) world_.app().quit();
    if (recorder_) recorder_->renderUntil(next);
}

// The mix's file is the --render-audio file, or the video's scratch file.
int HeadlessMedia::soundFailed(const std::string& why, std::ostream& err) const {
    if (!options_.renderAudio) {
        err << "vantor-sim: --record: the sound " << why << "\n";
        return kExitVideo;
    }
    // The lookup finds an entry because RunFiles lists the --render-audio path exactly as given;
    // this needs files_ to be built from the same options.
    RunFiles::Refusal failed = files_.failed(*files_.find(*options_.renderAudio), why);
    err << "vantor-sim: " << failed.message << "\n";
    return failed.status;
}

int HeadlessMedia::finish(std::ostream& err) {
    // A failed screenshot decides the status before the sound or video is completed.
    if (!shotFailure_.empty()) {
        err << "vantor-sim: " << shotFailure_ << "\n";
        return kExitScript;
    }
    std::string why;
    if (video_ && recorder_) recorder_->renderUntil(video_->end());  // the mix lasts as long as the pictures
    // The sound file must be closed before the video's finish call below is given its path.
    if (recorder_ && !recorder_->close(why)) return soundFailed(why, err);
    if (!video_) return kExitOk;
    // A failure from an earlier frame skips this finish and is reported as it stands; otherwise
    // finish writes its own reason into the same string.
    if (videoFailure_.empty() && video_->finish(soundFile_, videoFailure_)) return kExitOk;
    err << "vantor-sim: --record: " << videoFailure_ << "\n";
    return kExitVideo;
}

}  // namespace vantor
