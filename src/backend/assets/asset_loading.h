#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/assets/asset_store.h"
#include "platform/log.h"

namespace vantor {

// Decodes one file into T, or says why it cannot.
template <class T>
using AssetDecoder = std::function<std::optional<T>(const std::filesystem::path& file, std::string& why)>;

// Reads an asset through its sources, best first. A pack file that does not decode costs one
// warning and gives way to the shipped asset, so a user's pack can never take an asset away.
// When nothing decodes, nothing is returned; `problem` then says why, naming the asset and the
// file, when a shipped asset is broken or missing, or the name is unknown. The caller decides
// whether that is fatal (headless) or a placeholder (window). An asset only a pack has, whose
// file is broken, leaves `problem` empty: its warning is given and its default is the placeholder.
template <class T>
std::optional<T> loadAsset(const char* kind, const std::string& name, const std::vector<AssetStore::Source>& sources,
                           const AssetDecoder<T>& decode, Log& log, std::string& problem) {
    problem.clear();
    if (sources.empty()) problem = std::string("no ") + kind + " named " + name + " in the assets";
    for (const AssetStore::Source& source : sources) {
        std::string why;
        if (auto value = decode(source.file, why)) return value;
        if (source.fromPack)
            log.warning(std::string("asset pack: ") + kind + " " + name + ": " + source.file.string() + ": " + why +
                        "; using the default");
        else
            problem = std::string(kind) + " " + name + ": " + source.file.string() + ": " + why;
    }
    return std::nullopt;
}

}  // namespace vantor
