#include "app/headless_main.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/media_module.h"
#include "app/run_files.h"
#include "app/paths.h"
#include "app/start_heap.h"
#include "app/start_scene.h"
#include "backend/ads/simulated_ads.h"
#include "backend/navigation/back_key.h"
#include "backend/headless/headless_runner.h"
#include "backend/headless/recorded_session.h"
#include "backend/headless/stream_trace.h"
#include "backend/sdl/pointer_bridge.h"
#include "platform/assets/asset_store.h"
#include "platform/input_file.h"
#include "platform/scene/scene_files.h"
#include "platform/settings.h"
#include "platform/stop_signals.h"

namespace vantor {

namespace {

// No script gives an empty list, which is a valid run; nullopt means a failure that has already
// been reported, so the caller only has to return its status.
std::optional<std::vector<ScriptEvent>> readScript(const Options& o) {
    ScriptError err;
    std::optional<std::vector<ScriptEvent>> events = std::vector<ScriptEvent>{};
    if (!o.script) return events;
    if (*o.script == "-") {
        events = parseScript(std::cin, err);
    } else {
        std::string text, why;
        // A named file is read whole before parsing, so a read failure is reported with its own
        // reason, while a parse failure names the line.
        if (!readInputFile(*o.script, kScriptFileLimit, text, why)) {
            std::cerr << "vantor-sim: " << *o.script << ": " << why << "\n";
            return std::nullopt;
        }
        std::istringstream in(std::move(text));
        events = parseScript(in, err);
    }
    if (!events) std::cerr << "vantor-sim: " << *o.script << ":" << err.line << ": " << err.why << "\n";
    return events;
}

// A recording runs on the settings it began with, in memory; any other run on the file.
std::unique_ptr<SettingsStore> settingsFor(const std::vector<ScriptEvent>& script, const std::filesystem::path& file, Log& log) {
    if (auto recorded = recordedSettings(script)) return recorded;
    return std::make_unique<FileSettings>(file, log);
}

// A refusal or a failed output: its one line.
int refuse(const RunFiles::Refusal& refusal) {
    std::cerr << "vantor-sim: " << refusal.message << "\n";
    return refusal.status;
}

// The trace's last words: whether every line reached its file, or standard output.
std::optional<RunFiles::Refusal> traceWritten(std::ostream& out, std::ofstream& file, const RunFiles& files, const Options& o) {
    errno = 0;
    out.flush();
    if (file.is_open()) file.close();
    if (out) return std::nullopt;
    const std::string why = "cannot be written" + (errno ? std::string(" (") + std::strerror(errno) + ")" : std::string());
    if (const RunFiles::Output* output = o.trace ? files.find(*o.trace) : nullptr) return files.failed(*output, why);
    return RunFiles::Refusal{kExitUsage, "the trace on standard output " + why};
}

}  // namespace

int runHeadless(const Options& o) {
    tuneHeapForStartUp();
    auto script = readScript(o);
    if (!script) return kExitScript;

    const std::filesystem::path settingsPath = o.settings ? std::filesystem::path(*o.settings) : FileSettings::defaultPath();
    RunFiles files(o, settingsPath, *script);
    if (auto clash = files.clash()) return refuse(*clash);
    // From here on a stop asked for ends the run at its next frame, and what it made goes.
    StopSignals stop;
    if (auto refused = files.open()) return refuse(*refused);
    // `--trace none`: no trace at all, and none of its text made (`./none` names a file).
    const bool traceOff = o.trace && *o.trace == "none";
    const bool traceToFile = o.trace && *o.trace != "-" && !traceOff;
    std::ofstream traceFile;
    if (traceToFile) traceFile.open(files.writeTo(*o.trace), std::ios::trunc);
    std::ostream& out = traceToFile ? traceFile : std::cout;

    World world;
    StreamTrace trace(out);
    if (!traceOff) world.setTraceSink(&trace);
    TraceLog log(world);
    world.setLogSink(&log);
    HeadlessApp app(world);
    world.setApp(&app);
    VirtualWallClock clock(world);
    world.setWallClock(&clock);
    if (o.seed) world.random().seed(*o.seed);
    if (auto seed = recordedSeed(*script)) world.random().seed(*seed);
    std::unique_ptr<SettingsStore> settings = settingsFor(*script, settingsPath, world.log());
    world.setSettings(settings.get());
    SimulatedAdService ads(world, loadAdSettings(adSettingsFile(assetRoot(), o.assets ? std::optional<std::filesystem::path>(*o.assets) : std::nullopt),
                                                 world.log()));
    world.setAds(&ads);

    AssetStore assets(assetRoot(), generatedRoot(), o.assets ? std::optional<std::filesystem::path>(*o.assets) : std::nullopt,
                      world.log());
    world.setAnimations(&assets);
    SceneFiles scenes(assetRoot() / "scenes", &assets);
    world.setScenes(&scenes);
    std::unique_ptr<HeadlessOutputs> media;
    if (headlessRunShowsOrPlays(o, *script)) {
        std::string why;
        const MediaModule* module = openMediaModule(why);
        if (!module) {
            std::cerr << "vantor-sim: " << why << "\n";
            return o.record ? kExitVideo : kExitUsage;
        }
        media = module->headlessOutputs(world, assets, o, *script, files);
        if (int status = media->prepare(std::cerr); status != kExitOk) return status;
    }

    std::vector<std::string> errors;
    bool loaded = loadStartScene(world, scenes, o, errors);
    if (!loaded) {
        for (auto& e : errors) std::cerr << e << "\n";
        return kExitScene;
    }

    HeadlessRunner runner(world, app, clock, o.fps);
    // A recorded pointer goes through the window's own pointer, drags and sliders and all.
    PointerBridge bridge(world);
    runner.pointer = [&bridge](const std::string& phase, float x, float y) {
        if (phase == "press") bridge.press(x, y);
        else if (phase == "move") bridge.move(x, y);
        else bridge.release(x, y);
    };
    if (media) {
        media->attach(runner);
        media->showAdvertsOf(ads);
    }
    runner.adControl = [&ads](const std::string& what, std::string& why) { return ads.scriptControl(what, why); };
    runner.back = [&world, &ads] { pressBack(world, &ads); };
    runner.stopRequested = &StopSignals::requested;
    runner.run(*script, o.until ? std::optional<Micros>(secondsToMicros(*o.until)) : std::nullopt);
    // A stop asked for, while the run ran or while its video was muxed: nothing it made stays.
    auto endIfStopped = [&] {
        if (!StopSignals::requested()) return;
        media.reset();  // the encoder ended and its scratch folder gone
        files.discard();
        stop.endByTheSignal();
    };
    endIfStopped();
    if (!traceOff)
        if (auto failed = traceWritten(out, traceFile, files, o)) return refuse(*failed);
    // A run that ended at a failing script line keeps its trace up to there, the report of what
    // happened, and nothing else; a run that failed otherwise keeps nothing.
    if (const auto& failed = runner.failure()) {
        std::cerr << "vantor-sim: " << *o.script << ":" << failed->line << ": " << failed->why << "\n";
        if (auto refused = files.commit(true)) return refuse(*refused);
        return kExitScript;
    }
    int finished = media ? media->finish(std::cerr) : kExitOk;
    endIfStopped();
    if (finished != kExitOk) {
        if (finished == kExitScript)
            if (auto refused = files.commit(true)) return refuse(*refused);
        return finished;
    }
    if (auto refused = files.commit(false)) return refuse(*refused);
    return kExitOk;
}

}  // namespace vantor
