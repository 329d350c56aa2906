// Any bytes as a stored-settings file: read or refused; what is read, the values the store holds
// and every other key, writes back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vantor::SettingsDocument document;
    if (!vantor::parseSettings(std::string(reinterpret_cast<const char*>(data), size), document)) return 0;
    vantor::SettingsDocument again;
    if (!vantor::parseSettings(vantor::serializeSettings(document), again) || again != document) __builtin_trap();
    return 0;
}
