#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace vantor {

// Where recordings live: $XDG_DATA_HOME/vantor-sim/recordings, else
// ~/.local/share/vantor-sim/recordings; empty when the environment names no such folder (a save
// there then fails, saying why).
std::filesystem::path recordingsFolder();

// Writes `text` into `folder` as a new file named after the local date and time with `extension`
// ("vantor-2026-12-23_20-05-12.script"), never over an existing file: a name already taken gets
// "-2", "-3", ... Returns the file, or nothing with why.
std::optional<std::filesystem::path> saveNewFile(const std::filesystem::path& folder, const std::string& extension,
                                                 const std::string& text, std::string& why);

// Claims a name in `folder` that no file had, from `stem` and `extension`, by making it as an empty
// file; nothing when none can be had.
std::optional<std::filesystem::path> reserveName(const std::filesystem::path& folder, const std::string& stem,
                                                 const std::string& extension);

}  // namespace vantor
