#pragma once
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace assetgen {

// What each generated file was made from, kept beside the files (cache.json), so a file whose
// description and maker are unchanged is not made again.
class BuildCache {
public:
    explicit BuildCache(std::filesystem::path out);

    // The stamp of a description under a maker's version: it changes when either does.
    static std::string stamp(const char* version, const nlohmann::json& entry);
    // True when the file is there and was made from this stamp.
    bool upToDate(const std::filesystem::path& file, const std::string& stamp) const;
    void record(const std::filesystem::path& file, const std::string& stamp);
    // Writes the notes through a temporary file and a rename.
    void save() const;

private:
    std::string key(const std::filesystem::path& file) const;
    std::filesystem::path out_;
    nlohmann::json notes_ = nlohmann::json::object();
};

}  // namespace assetgen
