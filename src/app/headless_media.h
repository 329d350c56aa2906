#pragma once
#include <filesystem>
#include <memory>
#include <ostream>
#include <vector>

#include "app/media_module.h"
#include "app/options.h"
#include "backend/headless/script.h"

namespace vantor {

class AdvertOverlay;
class AssetStore;
class SimulatedAdService;
class AudioRecorder;
class HeadlessRunner;
class OffscreenScreen;
class OpenALAudio;
class RunFiles;
class VideoRecording;
class World;

// What a headless run shows and plays when asked to: `screenshot` lines drawn by the software
// renderer, and with --render-audio every sound player mixed offline into a WAV file on the
// virtual clock, and with --record both drawn and mixed into a video. A run that asks for none of
// these loads no pictures or clips at all.
class HeadlessMedia final : public HeadlessOutputs {
public:
    // Each file is written where `files` says, and put in place by it once the run succeeded.
    HeadlessMedia(World& world, const AssetStore& assets, const Options& options, const std::vector<ScriptEvent>& script,
                  RunFiles& files);
    ~HeadlessMedia() override;

    int prepare(std::ostream& err) override;
    void attach(HeadlessRunner& runner) override;
    void showAdvertsOf(SimulatedAdService& ads) override;
    int finish(std::ostream& err) override;

private:
    int prepareVideo(std::vector<std::string>& problems, std::ostream& err);
    void expectVideoSpan(const std::vector<ScriptEvent>& script, std::ostream& err);
    void afterFrame();
    int soundFailed(const std::string& why, std::ostream& err) const;
    World& world_;
    const AssetStore& assets_;
    const Options& options_;
    const std::vector<ScriptEvent>& script_;
    RunFiles& files_;
    bool screenshots_;
    std::unique_ptr<OffscreenScreen> screen_;
    std::unique_ptr<AdvertOverlay> advert_;
    std::unique_ptr<OpenALAudio> audio_;
    std::unique_ptr<AudioRecorder> recorder_;
    std::unique_ptr<VideoRecording> video_;
    std::string videoFailure_;
    std::filesystem::path soundFile_;
    std::vector<const ScriptEvent*> shotLines_;  // every screenshot line, in the order they come
    std::size_t shotsTaken_ = 0;
    std::vector<const ScriptEvent*> pendingShots_;
    std::string shotFailure_;  // the first screenshot that could not be written, as a message
    std::int64_t frame_ = 0;
};

}  // namespace vantor
