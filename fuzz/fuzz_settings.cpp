// Any bytes as a stored-settings file: read or refused; what is read writes back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::map<std::string, vantor::SettingValue> values;
    if (!vantor::parseSettings(std::string(reinterpret_cast<const char*>(data), size), values)) return 0;
    std::map<std::string, vantor::SettingValue> again;
    if (!vantor::parseSettings(vantor::serializeSettings(values), again) || again != values) __builtin_trap();
    return 0;
}
