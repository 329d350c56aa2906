/*
 * Checks asset names and gathers the manifests of one kind into a single JSON object.
 * readManifests() lists the files, reads each through readObject() and merges their entries. A
 * duplicate name is reported and merging goes on, while a file that readObject() refuses ends it
 * without a result.
 */
#include "manifests.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;
using nlohmann::json;

namespace assetgen {

bool validName(const std::string& name) {
    // The trailing slash is tested here because getline below yields just "a" for "a/", with no
    // empty part to refuse.
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    std::stringstream in(name);
    for (std::string part; std::getline(in, part, '/');)
        if (part.empty() || part == "." || part == ".." || part.find_first_of(" \t\n\\") != std::string::npos) return false;
    return true;
}

std::optional<json> readObject(const fs::path& file, std::vector<std::string>& errors) {
    std::ifstream in(file);
    if (!in) return json::object();
    try {
        json j = json::parse(in);
        if (!j.is_object()) throw std::runtime_error("the file holds one JSON object of asset names");
        return j;
    } catch (const std::exception& e) {
        errors.push_back(file.string() + ": " + e.what());
        return std::nullopt;
    }
}

std::optional<json> readManifests(const fs::path& assets, const std::string& kind, std::vector<std::string>& errors) {
    std::vector<fs::path> files{assets / (kind + ".json")}, more;
    std::error_code ec;
    std::string suffix = "." + kind + ".json";
    // An absent manifests folder sets ec, so the loop does not run and the folder stays optional.
    for (auto it = fs::directory_iterator(assets / "manifests", ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string f = it->path().filename().string();
        if (f.size() > suffix.size() && f.compare(f.size() - suffix.size(), suffix.size(), suffix) == 0) more.push_back(it->path());
    }
    // Directory order is unspecified; sorting fixes the merge order, and with it which file a
    // duplicate is reported against.
    std::sort(more.begin(), more.end());
    files.insert(files.end(), more.begin(), more.end());
    json merged = json::object();
    std::map<std::string, fs::path> from;
    for (const fs::path& file : files) {
        auto one = readObject(file, errors);
        if (!one) return std::nullopt;
        for (auto& [name, entry] : one->items()) {
            if (from.count(name)) errors.push_back(file.string() + ": " + name + " is already in " + from[name].string());
            from[name] = file;
            // For a duplicate the later file's entry wins, though the error above already stands.
            merged[name] = entry;
        }
    }
    return merged;
}

}  // namespace assetgen
