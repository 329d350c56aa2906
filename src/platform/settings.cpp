#include "platform/settings.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

#include "platform/input_file.h"
#include "platform/log.h"
#include "platform/user_folders.h"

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

bool parseSettings(const std::string& text, SettingsDocument& out) {
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) return false;
    SettingsDocument read;
    for (auto& [k, v] : doc.items()) {
        if (v.is_number_integer() && !(v.is_number_unsigned() && v.get<std::uint64_t>() > INT64_MAX)) read.values[k] = v.get<std::int64_t>();
        else if (v.is_string()) read.values[k] = v.get<std::string>();
        else read.kept[k] = v.dump();
    }
    out = std::move(read);
    return true;
}

std::string serializeSettings(const SettingsDocument& document) {
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [key, text] : document.kept) doc[key] = nlohmann::json::parse(text, nullptr, false);
    for (auto& [key, value] : document.values) {
        const std::string& k = key;  // structured bindings cannot be captured before C++20 in clang 14
        std::visit([&](auto& x) { doc[k] = x; }, value);
    }
    return doc.dump(2) + "\n";
}

fs::path FileSettings::defaultPath() {
    std::string note;
    fs::path base = configHome(note);
    return base.empty() ? base : base / "vantor-sim" / "settings.json";
}

namespace {

// The path with its symbolic links followed, as far as they lead (the last may lead nowhere yet:
// the first write makes the file there). Nothing when the links go round or on too long.
std::optional<fs::path> followLinks(fs::path path) {
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
        fs::path to = fs::read_symlink(path, ec);
        if (ec) return std::nullopt;
        path = to.is_absolute() ? to : path.parent_path() / to;
    }
    return std::nullopt;
}

bool writeAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return ::fsync(fd) == 0;
}

void syncDirectory(const fs::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

FileSettings::FileSettings(fs::path file, Log& log) : file_(std::move(file)), log_(log) { read(); }

void FileSettings::stopStoring(const std::string& why) {
    storing_ = false;
    log_.warning("settings file " + file_.string() + " " + why + "; settings will not be stored this run");
}

void FileSettings::read() {
    if (file_.empty()) {
        std::string why;
        configHome(why);
        storing_ = false;
        log_.warning("no folder for the settings file (" + why + "); settings will not be stored this run");
        return;
    }
    auto target = followLinks(file_);
    if (!target) return stopStoring("has symbolic links that go round or on too long");
    target_ = *target;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(target_, ec))) return;  // nothing stored yet
    if (std::string kind = notAFile(target_); !kind.empty()) return stopStoring("is " + kind + ", not a file");
    std::string text, why;
    if (!readInputFile(target_, kSettingsFileLimit, text, why)) return stopStoring(why);
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return;  // an empty file holds nothing to keep
    SettingsDocument doc;
    if (!parseSettings(text, doc)) return keepDamagedCopy(text);
    values_ = std::move(doc.values);
    kept_ = std::move(doc.kept);
}

// A damaged file may still hold what a user wants back: its bytes go to a fresh file beside it
// (never over an earlier copy) before anything is written over it.
void FileSettings::keepDamagedCopy(const std::string& bytes) {
    for (int n = 1; n <= 100; ++n) {
        fs::path copy = target_;
        copy += n == 1 ? std::string(".damaged") : ".damaged-" + std::to_string(n);
        int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        bool ok = fd >= 0 && writeAll(fd, bytes);
        if (fd >= 0) ::close(fd);
        if (!ok) {
            ::unlink(copy.c_str());
            break;
        }
        syncDirectory(copy.parent_path());
        copiedDamage_ = bytes;
        log_.warning("settings file " + file_.string() + " is damaged; kept it as " + copy.string() + " and starting with no settings");
        return;
    }
    stopStoring("is damaged and no copy of it could be kept");
}

void FileSettings::setInt(const std::string& key, std::int64_t value) {
    mine_.insert(key);
    MemorySettings::setInt(key, value);
}

void FileSettings::setText(const std::string& key, const std::string& value) {
    mine_.insert(key);
    MemorySettings::setText(key, value);
}

namespace {

// Held while a writer reads the file back and replaces it: another instance's write waits, so
// neither replaces the file with a copy that misses what the other stored. The lock is on a file
// of its own beside the settings, which stays (removing it would let two writers lock two files).
class WriteLock {
public:
    explicit WriteLock(const fs::path& target) {
        fs::path file = target;
        file += ".lock";
        fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
        while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~WriteLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

private:
    int fd_ = -1;
};

// A writer's temporary is `TARGET.tmp` (earlier versions: `TARGET.tmpPID`). Under the lock no
// other writer is at work, so any such file is left from one that was killed.
void removeStaleTemporaries(const fs::path& target) {
    const std::string prefix = target.filename().string() + ".tmp";
    std::error_code ec;
    for (auto it = fs::directory_iterator(target.has_parent_path() ? target.parent_path() : ".", ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        if (name.find_first_not_of("0123456789", prefix.size()) == std::string::npos) ::unlink(it->path().c_str());
    }
}

}  // namespace

// What other instances stored since this one read the file is taken in: every key this instance
// has not set itself is as the file now has it.
void FileSettings::mergeFromDisk() {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(target_, ec))) return;
    std::string text, why;
    if (!readInputFile(target_, kSettingsFileLimit, text, why)) return;  // replaced whole, as before
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return;
    SettingsDocument disk;
    // Damage already kept beside it (as it was read at the start) is not copied twice.
    if (!parseSettings(text, disk)) return text == copiedDamage_ ? void() : keepDamagedCopy(text);
    std::erase_if(values_, [this](const auto& entry) { return !mine_.count(entry.first); });
    std::erase_if(kept_, [this](const auto& entry) { return !mine_.count(entry.first); });
    for (auto& [key, value] : disk.values)
        if (!mine_.count(key)) values_[key] = std::move(value);
    for (auto& [key, json] : disk.kept)
        if (!mine_.count(key)) kept_[key] = std::move(json);
}

void FileSettings::changed() {
    if (!storing_) return;
    // Write a temporary file beside the real one, flush it to disk, then rename over: a crash at
    // any point leaves the old file or the new one, never a torn one.
    std::error_code ec;
    if (target_.has_parent_path()) fs::create_directories(target_.parent_path(), ec);
    // What the path names may have changed since it was read; a rename over a device or a FIFO
    // would replace it with a regular file.
    if (std::string kind = notAFile(target_); !kind.empty()) return stopStoring("is " + kind + ", not a file");
    WriteLock lock(target_);
    removeStaleTemporaries(target_);
    mergeFromDisk();
    if (!storing_) return;
    fs::path tmp = target_;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    bool ok = fd >= 0 && writeAll(fd, serializeSettings({values_, kept_}));
    if (fd >= 0) ::close(fd);
    if (ok) ok = ::rename(tmp.c_str(), target_.c_str()) == 0;
    if (!ok) {
        int why = errno;
        ::unlink(tmp.c_str());
        log_.warning("settings could not be saved to " + file_.string() + " (" + std::strerror(why) + ")");
        return;
    }
    syncDirectory(target_.parent_path());
}

}  // namespace vantor
