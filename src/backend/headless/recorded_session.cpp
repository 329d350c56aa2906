/*
 * Looks through a parsed script for its starting conditions, the stored settings and the random
 * seed, before it is replayed.
 */
#include "backend/headless/recorded_session.h"

#include <nlohmann/json.hpp>
#include <string>

namespace vantor {

std::unique_ptr<MemorySettings> recordedSettings(const std::vector<ScriptEvent>& script) {
    for (auto& e : script) {
        if (e.verb != "settings") continue;
        auto store = std::make_unique<MemorySettings>();
        // The script reader let through only an object of integers and texts.
        const nlohmann::json values = nlohmann::json::parse(e.args[0]);
        for (auto& [key, value] : values.items()) {
            if (value.is_string()) store->setText(key, value.get<std::string>());
            else store->setInt(key, value.get<std::int64_t>());
        }
        return store;
    }
    return nullptr;
}

std::optional<unsigned long long> recordedSeed(const std::vector<ScriptEvent>& script) {
    std::optional<unsigned long long> seed;
    for (auto& e : script)
        if (e.verb == "seed") seed = std::stoull(e.args[0]);
    // Were there several seed lines, the last would win; parseScript allows just one. Its limit of
    // 19 digits keeps stoull in range.
    return seed;
}

}  // namespace vantor
