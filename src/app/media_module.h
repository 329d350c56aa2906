#pragma once
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/options.h"
#include "backend/headless/script.h"

namespace vantor {

class AssetStore;
class RunFiles;
class HeadlessRunner;
class SimulatedAdService;
class World;

// What a headless run shows and plays when asked to (screenshots, a rendered mix, a video).
class HeadlessOutputs {
public:
    virtual ~HeadlessOutputs() = default;
    // Opens what is asked for and loads every shipped picture or clip it needs. A missing or
    // broken shipped asset is a load error here; problems go to `err`. Returns the exit status.
    virtual int prepare(std::ostream& err) = 0;
    virtual void attach(HeadlessRunner& runner) = 0;
    // Screenshots show this service's advert card while an advert is on screen.
    virtual void showAdvertsOf(SimulatedAdService& ads) = 0;
    // Finishes the sound file and the video; the exit status (reason on `err`).
    virtual int finish(std::ostream& err) = 0;
};

// The window, drawing, sound and video live in a module of their own (vantor-media.so, beside
// the program), opened only by a run that shows or plays something. Mapping their libraries
// (dozens: the display servers', the codecs') costs more than reading the main scene, and a
// headless run that only traces needs none of them.
struct MediaModule {
    int (*runWindowed)(const Options& options);
    std::unique_ptr<HeadlessOutputs> (*headlessOutputs)(World& world, const AssetStore& assets, const Options& options,
                                                         const std::vector<ScriptEvent>& script, RunFiles& files);
};

// The module's one exported symbol, which it defines and the program looks up.
inline constexpr const char* kMediaModuleSymbol = "vantor_media_module";
inline constexpr const char* kMediaModuleFile = "vantor-media.so";

// Opens the module beside this program once; nullptr with the reason in `why` when it cannot.
const MediaModule* openMediaModule(std::string& why);

// Whether a headless run needs the module: screenshot lines, --render-audio or --record.
bool headlessRunShowsOrPlays(const Options& options, const std::vector<ScriptEvent>& script);

}  // namespace vantor
