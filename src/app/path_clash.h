#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "app/options.h"

namespace vantor {

// Outputs that would land on a run's own files. Each answers why a path cannot be written, or
// nothing when it can; the checks come before anything is opened for writing.

// The trace must be no file the run reads or writes: opening it would empty a scene or a script
// before it was read, wipe the stored settings, or mix two outputs in one file.
std::optional<std::string> traceClash(const Options& options, const std::filesystem::path& trace, const std::filesystem::path& settings);

// The settings must not be written into the scene file or the script the run reads.
std::optional<std::string> settingsClash(const Options& options, const std::filesystem::path& settings);

}  // namespace vantor
