#include "app/media_module.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>

namespace vantor {

namespace {

// The module is looked for beside the program itself, never on a search path an environment
// variable could point elsewhere.
std::filesystem::path moduleBesideProgram(std::string& why) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        why = "cannot tell where this program lives (" + ec.message() + ")";
        return {};
    }
    return self.parent_path() / kMediaModuleFile;
}

}  // namespace

const MediaModule* openMediaModule(std::string& why) {
    static const MediaModule* opened = nullptr;
    static std::string failure;
    if (opened || !failure.empty()) {
        why = failure;
        return opened;
    }
    std::filesystem::path file = moduleBesideProgram(failure);
    if (!file.empty()) {
        // Kept open for the rest of the run: what it made may be in use until exit.
        if (void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            opened = static_cast<const MediaModule*>(::dlsym(handle, kMediaModuleSymbol));
            if (!opened) failure = file.string() + ": not the window and sound module (no " + kMediaModuleSymbol + ")";
        } else {
            const char* error = ::dlerror();
            failure = "cannot open the window and sound module: " + std::string(error ? error : file.string());
        }
    }
    why = failure;
    return opened;
}

bool headlessRunShowsOrPlays(const Options& options, const std::vector<ScriptEvent>& script) {
    return options.renderAudio || options.record ||
           std::any_of(script.begin(), script.end(), [](const ScriptEvent& e) { return e.verb == "screenshot"; });
}

}  // namespace vantor
