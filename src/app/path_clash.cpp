/*
 * Finds out whether the trace or the settings path is a file the run already uses for something
 * else. It compares the files themselves and not their spelling, so a link or a relative path to
 * the same file also matches.
 */
#include "app/path_clash.h"

#include <utility>
#include <vector>

#include "app/paths.h"
#include "platform/input_file.h"

namespace vantor {

namespace fs = std::filesystem;

namespace {

using NamedFiles = std::vector<std::pair<std::string, fs::path>>;

// A script of "-" is standard input and has no file to protect.
NamedFiles readFiles(const Options& o) {
    NamedFiles files;
    if (o.sceneFile) files.emplace_back("the scene file", *o.sceneFile);
    if (o.scene) files.emplace_back("the scene file", assetRoot() / "scenes" / (*o.scene + ".json"));
    if (o.script && *o.script != "-") files.emplace_back("the script", *o.script);
    return files;
}

std::optional<std::string> sameAsOneOf(const fs::path& file, const NamedFiles& files) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return std::nullopt;
    // With an error code passed in, a listed file that is missing counts as no match instead of
    // throwing.
    for (auto& [what, other] : files)
        if (fs::equivalent(file, other, ec)) return "is " + what;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> traceClash(const Options& o, const fs::path& trace, const fs::path& settings) {
    if (notAFile(trace) == "a directory") return "is a directory";
    NamedFiles files = readFiles(o);
    files.emplace_back("the settings file", settings);
    if (o.renderAudio) files.emplace_back("the --render-audio file", *o.renderAudio);
    if (o.record) files.emplace_back("the --record file", *o.record);
    // The parts join into one reason, such as "is the script; the trace would overwrite it".
    if (auto same = sameAsOneOf(trace, files)) return *same + "; the trace would overwrite it";
    return std::nullopt;
}

std::optional<std::string> settingsClash(const Options& o, const fs::path& settings) {
    if (auto same = sameAsOneOf(settings, readFiles(o))) return *same + "; settings would be written into it";
    return std::nullopt;
}

}  // namespace vantor
