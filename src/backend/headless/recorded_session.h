#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "backend/headless/script.h"
#include "platform/settings.h"

namespace vantor {

// How a recorded session began, as its first lines say: the stored settings then (`settings`),
// which a replay keeps in memory so that it neither reads nor changes anyone's stored settings,
// and the seed of its random picks (`seed`). The native program and the page replay alike.

// The recorded settings, or nothing when the script has no `settings` line.
std::unique_ptr<MemorySettings> recordedSettings(const std::vector<ScriptEvent>& script);
std::optional<unsigned long long> recordedSeed(const std::vector<ScriptEvent>& script);

}  // namespace vantor
