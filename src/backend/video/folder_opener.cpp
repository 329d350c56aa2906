/*
 * Starts xdg-open on a folder's absolute path once a display variable is set and the path proves
 * to be a folder; a refusal puts its reason in `why`, and the child held before is replaced only
 * after the new one started.
 */
#include "backend/video/folder_opener.h"

#include <cstdlib>

namespace vantor {

namespace {
bool set(const char* name) {
    const char* v = std::getenv(name);
    // A variable set to an empty text counts as unset.
    return v && *v;
}
}  // namespace

bool FolderOpener::open(const std::filesystem::path& folder, std::string& why) {
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY")) return why = "no desktop to open it on", false;
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
    if (ec || !std::filesystem::is_directory(absolute, ec)) return why = folder.string() + " is no folder", false;
    ChildProcess::Streams streams;
    streams.quietStdout = true;
    auto child = std::make_unique<ChildProcess>();
    if (!child->start({"xdg-open", absolute.string()}, streams, why)) return false;
    opener_ = std::move(child);
    return true;
}

}  // namespace vantor
