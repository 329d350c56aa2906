#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace assetgen {

// An asset name: no blanks, no empty parts, no . or .. parts, no leading or trailing /.
bool validName(const std::string& name);

// A JSON object read from a file; an absent file reads as an empty object. A file that does not
// parse adds its error and gives nothing.
std::optional<nlohmann::json> readObject(const std::filesystem::path& file, std::vector<std::string>& errors);

// The manifests of one kind ("sprites" or "sounds") merged: ASSETS/KIND.json, then every
// ASSETS/manifests/*.KIND.json by file name. A name in two of them is an error.
std::optional<nlohmann::json> readManifests(const std::filesystem::path& assets, const std::string& kind, std::vector<std::string>& errors);

}  // namespace assetgen
