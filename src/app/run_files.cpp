#include "app/run_files.h"

#include <algorithm>

#include "app/headless_main.h"
#include "app/paths.h"
#include "backend/ads/ad_settings.h"
#include "platform/input_file.h"

namespace vantor {

namespace fs = std::filesystem;

namespace {

// Two names for one file: the same file when both are there, else the same place once links
// and dots are resolved (two outputs that neither exists yet may still collide).
bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
    fs::path ra = fs::weakly_canonical(a, ec);
    if (ec) return false;
    fs::path rb = fs::weakly_canonical(b, ec);
    return !ec && ra == rb;
}

bool inside(const fs::path& file, const fs::path& folder) {
    std::error_code ec;
    fs::path f = fs::weakly_canonical(file, ec);
    if (ec) return false;
    fs::path d = fs::weakly_canonical(folder, ec);
    if (ec) return false;
    auto [end, _] = std::mismatch(d.begin(), d.end(), f.begin(), f.end());
    return end == d.end();
}

}  // namespace

RunFiles::RunFiles(const Options& o, fs::path settings, const std::vector<ScriptEvent>& script) : options_(o), settings_(std::move(settings)) {
    if (o.sceneFile) inputs_.push_back({"the scene file", *o.sceneFile});
    if (o.scene) inputs_.push_back({"the scene file", assetRoot() / "scenes" / (*o.scene + ".json")});
    if (o.script && *o.script != "-") inputs_.push_back({"the script", *o.script});
    inputs_.push_back({"the settings file", settings_});
    const std::optional<fs::path> pack = o.assets ? std::optional<fs::path>(*o.assets) : std::nullopt;
    inputs_.push_back({"the advertising settings", adSettingsFile(assetRoot(), pack)});
    // Places read as a whole, any file of them at any time: a scene loads others by name, and a
    // pack supplies whatever its folders and its ads.json hold (other files in it are the user's).
    if (pack) {
        folders_.push_back({"the asset pack", *pack / "sprites"});
        folders_.push_back({"the asset pack", *pack / "sounds"});
        folders_.push_back({"the asset pack", *pack / "ads.json"});
    }
    folders_.push_back({"the shipped assets", assetRoot()});
    folders_.push_back({"the shipped assets", generatedRoot()});

    if (o.trace && *o.trace != "-" && *o.trace != "none") outputs_.push_back({"--trace", *o.trace, 0, "the trace"});
    if (o.renderAudio) outputs_.push_back({"--render-audio", *o.renderAudio, 0, "the sound"});
    if (o.record) outputs_.push_back({"--record", *o.record, 0, "the video"});
    for (auto& e : script)
        if (e.verb == "screenshot") outputs_.push_back({"screenshot", e.args[0], e.line, "the screenshot"});
}

RunFiles::~RunFiles() = default;

RunFiles::Refusal RunFiles::failed(const Output& output, const std::string& why) const {
    if (output.option == "screenshot")
        return {kExitScript, options_.script.value_or("-") + ":" + std::to_string(output.line) + ": screenshot " + output.path.string() + ": " + why};
    return {output.option == "--record" ? kExitVideo : kExitUsage, output.option + " " + output.path.string() + ": " + why};
}

const RunFiles::Output* RunFiles::find(const fs::path& output) const {
    for (auto& o : outputs_)
        if (o.path == output) return &o;
    return nullptr;
}

std::optional<std::string> RunFiles::landsOnAnother(const Output& output) const {
    if (notAFile(output.path) == "a directory") return "is a directory";
    for (auto& input : inputs_)
        if (sameFile(output.path, input.path)) return "is " + input.what + "; " + output.noun + " would overwrite it";
    for (auto& folder : folders_)
        if (inside(output.path, folder.path)) return "is in " + folder.what + "; " + output.noun + " would change it";
    for (auto& other : outputs_) {
        if (&other == &output) break;  // each pair once, named at the later of the two
        // Screenshots of one file at two times: the later one is the file, as the script says.
        if (other.option == "screenshot" && output.option == "screenshot") continue;
        if (sameFile(output.path, other.path)) {
            std::string what = other.option == "screenshot" ? "the screenshot of line " + std::to_string(other.line)
                                                              : "the " + other.option + " file";
            return "is " + what + "; " + output.noun + " would overwrite it";
        }
    }
    return std::nullopt;
}

std::optional<RunFiles::Refusal> RunFiles::clash() const {
    for (auto& input : inputs_) {
        if (input.what != "the scene file" && input.what != "the script") continue;
        if (sameFile(settings_, input.path))
            return Refusal{kExitUsage, "--settings " + settings_.string() + ": is " + input.what + "; settings would be written into it"};
    }
    for (auto& folder : folders_)
        if (!settings_.empty() && inside(settings_, folder.path))
            return Refusal{kExitUsage, "--settings " + settings_.string() + ": is in " + folder.what + "; settings would be written into it"};
    // A clash is a bad command line (or a bad script line), whatever the output.
    for (auto& output : outputs_)
        if (auto why = landsOnAnother(output)) {
            Refusal refusal = failed(output, *why);
            if (refusal.status == kExitVideo) refusal.status = kExitUsage;
            return refusal;
        }
    return std::nullopt;
}

std::optional<RunFiles::Refusal> RunFiles::open() {
    for (auto& output : outputs_) {
        if (files_.count(output.path)) continue;  // a screenshot taken twice
        auto file = std::make_unique<OutputFile>(output.path);
        std::string why;
        if (!file->open(why)) return failed(output, why);
        files_.emplace(output.path, std::move(file));
    }
    return std::nullopt;
}

fs::path RunFiles::writeTo(const fs::path& output) const {
    auto it = files_.find(output);
    return it == files_.end() ? output : it->second->temporary();
}

std::optional<RunFiles::Refusal> RunFiles::commit(bool traceOnly) {
    for (auto& output : outputs_) {
        if (traceOnly && output.option != "--trace") continue;
        auto it = files_.find(output.path);
        if (it == files_.end()) continue;
        std::string why;
        if (!it->second->commit(why)) return failed(output, why);
        files_.erase(it);
    }
    return std::nullopt;
}

}  // namespace vantor
