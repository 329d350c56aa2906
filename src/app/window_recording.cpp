/*
 * Connects the record controls to a window and tells their input recorder what the player and the
 * network do. The constructor gathers what a replay needs (settings, seed, command line) into a
 * setup and builds the controls from it. attach() then hooks them into the runner, while
 * advertCard() and reachable() pass calls through and note the outcome, stamped with the world's
 * clock. The hooks hold this object by pointer, so it must stay in place while any of them can
 * run.
 */
#include "app/window_recording.h"

#include <iostream>

#include "backend/ads/simulated_ads.h"
#include "backend/sdl/window_runner.h"
#include "backend/video/recording_files.h"
#include "platform/settings.h"
#include "platform/world.h"

namespace vantor {

namespace {

const char* phaseName(WindowInput::Phase phase) {
    switch (phase) {
        case WindowInput::Phase::Press: return "press";
        case WindowInput::Phase::Move: return "move";
        default: return "release";
    }
}

std::filesystem::path thisProgram() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path("vantor-sim") : self;
}

// Inside single quotes a shell reads nothing specially, so a quote in the word closes them, adds
// an escaped one and opens them again: it's becomes 'it'\''s'. An empty word becomes '', as bare
// it would vanish from the command.
std::string shellWord(const std::string& word) {
    if (word.find_first_of(" \t'\"\\$`!*?[]{}()<>|&;#~") == std::string::npos && !word.empty()) return word;
    std::string quoted = "'";
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

// Paths are made absolute so that a replay started from another folder finds the same files. The
// seed is not here: the constructor puts it in the session.
std::vector<std::string> WindowRecording::replayArgs(const Options& o) {
    std::vector<std::string> args;
    std::error_code ec;
    if (o.sceneFile) args.insert(args.end(), {"--scene-file", std::filesystem::absolute(*o.sceneFile, ec).string()});
    if (o.scene) args.insert(args.end(), {"--scene", *o.scene});
    if (o.assets) args.insert(args.end(), {"--assets", std::filesystem::absolute(*o.assets, ec).string()});
    if (o.fps != 120) args.insert(args.end(), {"--fps", std::to_string(o.fps)});
    return args;
}

std::filesystem::path WindowRecording::recordingsFolderFor() { return recordingsFolder(); }

WindowRecording::WindowRecording(World& world, const Options& o, const MemorySettings& settings, std::filesystem::path folder,
                                 std::filesystem::path program, Saved savedInPage, Saved downloadInPage)
    : world_(world) {
    RecordControls::Setup setup;
    setup.session.settings = settings.values();
    setup.session.seed = o.seed;
    setup.session.replayCommand = "vantor-sim --headless";
    // Quoted because this is one line of shell text; setup.replayArgs below keeps the same words
    // unquoted, as a list.
    for (auto& a : replayArgs(o)) setup.session.replayCommand += " " + shellWord(a);
    setup.session.replayCommand += " --script THIS-FILE [--record VIDEO.mp4]";
    setup.folder = std::move(folder);
    setup.program = program.empty() ? thisProgram() : std::move(program);
    setup.replayArgs = replayArgs(o);
    // A page has no terminal: its notices go to the log, which it shows on the console.
    if (savedInPage) setup.notice = [&world](const std::string& line) { world.log().info(line); };
    else setup.notice = [](const std::string& line) { std::cerr << "vantor-sim: " << line << "\n"; };
    // Must be read before the next line moves savedInPage away.
    setup.videos = !savedInPage;
    setup.saved = std::move(savedInPage);
    if (downloadInPage) {
        setup.open = std::move(downloadInPage);
    } else if (setup.videos) {
        // Where the desktop allows, the saved video's control opens its folder; the caption says
        // where it went either way.
        setup.open = [this, notice = setup.notice](const std::filesystem::path& video) {
            std::string why;
            if (!folders_.open(video.parent_path(), why)) notice("the folder could not be opened (" + why + "): " + video.parent_path().string());
        };
    }
    controls_ = std::make_unique<RecordControls>(world, std::move(setup));
}

void WindowRecording::attach(WindowRunner& runner, std::function<void()> pressBack) {
    runner.controls = controls_.get();
    runner.pointerDelivered = [this](const WindowInput::PointerEvent& e) {
        const CanvasShape& shape = world_.canvas();
        // The size goes in ahead of the pointer event, so the recorder knows the screen its
        // position belongs to.
        controls_->recorder().screen(world_.now(), shape.screenWidth(), shape.screenHeight());
        controls_->recorder().pointer(world_.now(), phaseName(e.phase), e.x, e.y);
    };
    runner.back = [this, pressBack = std::move(pressBack)] {
        // Recorded before the action runs, so the key comes ahead of whatever it causes, and even
        // when no action was given.
        controls_->recorder().back(world_.now());
        if (pressBack) pressBack();
    };
}

AdvertOverlay::Card WindowRecording::advertCard(SimulatedAdService& ads) {
    return {[&ads] { return ads.advertShowing(); }, [&ads] { return ads.advertCaption(); },
            [this, &ads] {
                // A close the service reports as not done leaves no event.
                if (ads.closeAdvert()) controls_->recorder().advert(world_.now(), "close");
            },
            [this, &ads] {
                if (ads.clickAdvert()) controls_->recorder().advert(world_.now(), "click");
            }};
}

bool WindowRecording::reachable(bool online) {
    controls_->recorder().network(world_.now(), online);
    return online;
}

}  // namespace vantor
