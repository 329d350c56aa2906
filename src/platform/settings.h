#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>

namespace vantor {

class Log;

// Persistent key-value store of integers and texts, each read with a default.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::int64_t getInt(const std::string& key, std::int64_t fallback) const = 0;
    virtual std::string getText(const std::string& key, const std::string& fallback) const = 0;
    virtual void setInt(const std::string& key, std::int64_t value) = 0;
    virtual void setText(const std::string& key, const std::string& value) = 0;
};

using SettingValue = std::variant<std::int64_t, std::string>;

// Keeps the values in memory only.
class MemorySettings : public SettingsStore {
public:
    std::int64_t getInt(const std::string& key, std::int64_t fallback) const override;
    std::string getText(const std::string& key, const std::string& fallback) const override;
    void setInt(const std::string& key, std::int64_t value) override;
    void setText(const std::string& key, const std::string& value) override;
    const std::map<std::string, SettingValue>& values() const { return values_; }

protected:
    virtual void changed() {}
    std::map<std::string, SettingValue> values_;
};

// Forwards to the store in use and reports every write, so that writes can be traced.
class ReportingSettings : public SettingsStore {
public:
    using Report = std::function<void(const std::string& key, const SettingValue& value)>;
    ReportingSettings(SettingsStore* target, Report report) : target_(target), report_(std::move(report)) {}
    void setTarget(SettingsStore* target) { target_ = target; }
    SettingsStore* target() const { return target_; }

    std::int64_t getInt(const std::string& key, std::int64_t fallback) const override { return target_->getInt(key, fallback); }
    std::string getText(const std::string& key, const std::string& fallback) const override {
        return target_->getText(key, fallback);
    }
    void setInt(const std::string& key, std::int64_t value) override {
        target_->setInt(key, value);
        report_(key, value);
    }
    void setText(const std::string& key, const std::string& value) override {
        target_->setText(key, value);
        report_(key, value);
    }

private:
    SettingsStore* target_;
    Report report_;
};

// The stored form: the values the store holds, and every other key the file holds (a float, a
// bool, a list, anything a later version or a user put there), kept as its JSON text so that a
// write gives it back unchanged.
struct SettingsDocument {
    std::map<std::string, SettingValue> values;
    std::map<std::string, std::string> kept;  // key -> JSON text
    bool operator==(const SettingsDocument&) const = default;
};

// Parses the stored form; false when it is not a JSON object.
bool parseSettings(const std::string& text, SettingsDocument& out);
std::string serializeSettings(const SettingsDocument& document);

// One JSON file. Every write replaces the file atomically (temporary file, flush, rename), so a
// crash leaves either the old or the new file. Nothing already in the file is lost:
// - keys and values the store does not use are written back as they were;
// - a damaged file (one that does not parse) is first copied beside itself, and the copy named
//   in the one warning; the store then starts empty;
// - a symbolic link is written through, to its target;
// - a path that is no regular file (a directory, a FIFO, a device), one that cannot be read, or
//   a damaged file that cannot be copied: the run goes on without storing, saying so once;
// - two instances on one file lose nothing of each other's: a write takes a lock (a `.lock` file
//   beside it), reads the file again and keeps every key the other stored, writing back only
//   the keys this instance set; a temporary a killed writer left is removed then.
class FileSettings : public MemorySettings {
public:
    FileSettings(std::filesystem::path file, Log& log);
    const std::filesystem::path& file() const { return file_; }
    // The file the writes go to: the path with its links followed.
    const std::filesystem::path& target() const { return target_; }
    // False when the run goes on without storing.
    bool storing() const { return storing_; }
    void setInt(const std::string& key, std::int64_t value) override;
    void setText(const std::string& key, const std::string& value) override;

    // The default place: $XDG_CONFIG_HOME or ~/.config, then vantor-sim/settings.json; empty when
    // the environment names no such folder (a store made on it stores nothing, and says so).
    static std::filesystem::path defaultPath();

private:
    void read();
    void keepDamagedCopy(const std::string& bytes);
    void stopStoring(const std::string& why);
    void changed() override;
    void mergeFromDisk();
    std::filesystem::path file_, target_;
    std::map<std::string, std::string> kept_;
    std::set<std::string> mine_;  // the keys this instance set
    std::string copiedDamage_;    // the damaged text last kept beside the file
    bool storing_ = true;
    Log& log_;
};

}  // namespace vantor
