/*
 * Picks the folders for settings, data and temporary files from the environment, with fallbacks.
 * Each public call clears `note` first, so text left in it afterwards belongs to that call.
 */
#include "platform/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace vantor {

namespace fs = std::filesystem;

namespace {

// An environment variable's absolute path, or empty; what was wrong with it goes to `note`.
fs::path absoluteFrom(const char* variable, std::string& note) {
    const char* value = std::getenv(variable);
    if (!value || !*value) return {};
    if (value[0] == '/') return value;
    note = std::string(variable) + " (" + value + ") is not an absolute path and is ignored";
    return {};
}

fs::path home(std::string& note) {
    if (fs::path h = absoluteFrom("HOME", note); !h.empty()) return h;
    if (const passwd* account = ::getpwuid(::getuid()); account && account->pw_dir && account->pw_dir[0] == '/') {
        // The account's folder makes up for a bad HOME, so that complaint is dropped.
        note.clear();
        return account->pw_dir;
    }
    if (note.empty()) note = "HOME is not set";
    note += " and this account has no home folder";
    return {};
}

fs::path baseOr(const char* variable, const fs::path& underHome, std::string& note) {
    note.clear();
    std::string skipped;
    if (fs::path base = absoluteFrom(variable, skipped); !base.empty()) return base;
    fs::path h = home(note);
    // A skipped variable is reported only when the home folder fails too: a relative
    // XDG_CONFIG_HOME with HOME=/home/u quietly gives /home/u/.config.
    if (h.empty() && !skipped.empty()) note = skipped + "; " + note;
    return h.empty() ? h : h / underHome;
}

}  // namespace

fs::path configHome(std::string& note) { return baseOr("XDG_CONFIG_HOME", ".config", note); }

fs::path dataHome(std::string& note) { return baseOr("XDG_DATA_HOME", fs::path(".local") / "share", note); }

fs::path tempFolder(std::string& note) {
    note.clear();
    const char* value = std::getenv("TMPDIR");
    if (!value || !*value) return "/tmp";
    std::error_code ec;
    // Creating a file in a folder takes both write and search permission; the error_code overload
    // makes a failed lookup count as no folder instead of throwing.
    if (value[0] == '/' && fs::is_directory(value, ec) && ::access(value, W_OK | X_OK) == 0) return value;
    note = std::string("TMPDIR (") + value + ") is not a folder that takes files; using /tmp";
    return "/tmp";
}

}  // namespace vantor
