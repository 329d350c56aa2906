/*
 * Remembers in cache.json, under paths relative to the output directory, which stamp each
 * generated file was made from. The constructor loads the notes, upToDate compares them with a
 * stamp, and record changes them in memory only, so they last beyond the run only after save.
 */
#include "build_cache.h"

#include <cstdint>
#include <fstream>

#include "manifests.h"

namespace fs = std::filesystem;

namespace assetgen {

namespace {
std::uint64_t fnv1a(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}
}  // namespace

BuildCache::BuildCache(fs::path out) : out_(std::move(out)) {
    std::vector<std::string> ignored;  // unreadable notes only mean everything is made again
    if (auto old = readObject(out_ / "cache.json", ignored)) notes_ = *old;
}

std::string BuildCache::stamp(const char* version, const nlohmann::json& entry) {
    return std::to_string(fnv1a(std::string(version) + entry.dump()));
}

std::string BuildCache::key(const fs::path& file) const { return fs::relative(file, out_).generic_string(); }

bool BuildCache::upToDate(const fs::path& file, const std::string& stamp) const {
    std::error_code ec;
    auto it = notes_.find(key(file));
    // A deleted file is made again even if its note still matches.
    return fs::exists(file, ec) && it != notes_.end() && *it == stamp;
}

void BuildCache::record(const fs::path& file, const std::string& stamp) { notes_[key(file)] = stamp; }

void BuildCache::save() const {
    fs::path tmp = out_ / "cache.json.tmp";
    {
        // The inner scope closes the stream, so the text is written out before the rename.
        std::ofstream out(tmp, std::ios::trunc);
        out << notes_.dump(1) << "\n";
    }
    std::error_code ec;
    fs::rename(tmp, out_ / "cache.json", ec);
}

}  // namespace assetgen
