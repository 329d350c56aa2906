#include "platform/settings.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

#include "platform/log.h"

namespace vantor {

namespace fs = std::filesystem;

std::int64_t MemorySettings::getInt(const std::string& key, std::int64_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    auto* v = std::get_if<std::int64_t>(&it->second);
    return v ? *v : fallback;
}

std::string MemorySettings::getText(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : fallback;
}

void MemorySettings::setInt(const std::string& key, std::int64_t value) {
    values_[key] = value;
    changed();
}

void MemorySettings::setText(const std::string& key, const std::string& value) {
    values_[key] = value;
    changed();
}

bool parseSettings(const std::string& text, std::map<std::string, SettingValue>& out) {
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) return false;
    std::map<std::string, SettingValue> values;
    for (auto& [k, v] : doc.items()) {
        if (v.is_number_integer()) values[k] = v.get<std::int64_t>();
        else if (v.is_string()) values[k] = v.get<std::string>();
        else return false;
    }
    out = std::move(values);
    return true;
}

std::string serializeSettings(const std::map<std::string, SettingValue>& values) {
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [key, value] : values) {
        const std::string& k = key;  // structured bindings cannot be captured before C++20 in clang 14
        std::visit([&](auto& x) { doc[k] = x; }, value);
    }
    return doc.dump(2) + "\n";
}

fs::path FileSettings::defaultPath() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    fs::path base;
    if (xdg && *xdg) base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) base = fs::path(home) / ".config";
    else base = ".";
    return base / "vantor-sim" / "settings.json";
}

FileSettings::FileSettings(fs::path file, Log& log) : file_(std::move(file)), log_(log) {
    std::error_code ec;
    if (!fs::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    if (!in.good() && !in.eof()) {
        log_.warning("settings file " + file_.string() + " cannot be read; starting with no settings");
        return;
    }
    if (!parseSettings(ss.str(), values_)) {
        values_.clear();
        log_.warning("settings file " + file_.string() + " is damaged; starting with no settings");
    }
}

void FileSettings::changed() {
    // Write a temporary file beside the real one, flush it to disk, then rename over: a crash at
    // any point leaves the old file or the new one, never a torn one.
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    fs::path tmp = file_;
    tmp += ".tmp" + std::to_string(::getpid());
    std::string data = serializeSettings(values_);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    std::size_t done = 0;
    while (ok && done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n <= 0) ok = false;
        else done += static_cast<std::size_t>(n);
    }
    if (ok) ok = ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (ok) ok = ::rename(tmp.c_str(), file_.c_str()) == 0;
    if (!ok) {
        ::unlink(tmp.c_str());
        log_.warning("settings could not be saved to " + file_.string());
        return;
    }
    if (file_.has_parent_path()) {
        int dir = ::open(file_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
}

}  // namespace vantor
