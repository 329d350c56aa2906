#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "backend/render/advert_overlay.h"
#include "backend/video/folder_opener.h"
#include "backend/video/record_controls.h"

namespace vantor {

class MemorySettings;
class SimulatedAdService;
class WindowRunner;
class World;

// Recording in the window, wired in: the Record and "Make video" controls over the scene, and
// everything the scene takes from the player on its way to it, told to the input recorder:
// pointer events, the back key, advert closes and clicks, the network as the scene saw it.
// Made before the start scene loads, so the stored settings it keeps are those the session
// began with.
class WindowRecording {
public:
    // `program` renders the videos: this program unless told otherwise. In a browser page, which
    // can start no renderer, `savedInPage` hears of each new recording, no video is offered and
    // `downloadInPage` hands a recording to the player; on a desktop a saved video's control
    // opens its folder.
    using Saved = std::function<void(const std::filesystem::path&)>;
    WindowRecording(World& world, const Options& options, const MemorySettings& settings,
                    std::filesystem::path folder = recordingsFolderFor(), std::filesystem::path program = {},
                    Saved savedInPage = {}, Saved downloadInPage = {});
    RecordControls& controls() { return *controls_; }

    // The runner's controls, pointer and back key (`pressBack` is what the back key does).
    void attach(WindowRunner& runner, std::function<void()> pressBack);
    // The advert card, its close and click recorded when they happen.
    AdvertOverlay::Card advertCard(SimulatedAdService& ads);
    // The network's answer, recorded when it changes; returns it.
    bool reachable(bool online);
    // A recording still running is saved (the window is closing).
    void finish() { controls_->finish(); }

    // How a replay starts where the session started.
    static std::vector<std::string> replayArgs(const Options& options);
    static std::filesystem::path recordingsFolderFor();

private:
    World& world_;
    std::unique_ptr<RecordControls> controls_;
    FolderOpener folders_;
};

}  // namespace vantor
