#pragma once
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/settings.h"

namespace vantor {

// Stored settings whose file is written on a thread of its own, so a frame never waits for the
// disk: every write to the file is flushed before it is renamed into place, which on a busy disk
// takes from milliseconds to half a second. Reads and writes are answered at once from memory; the
// file store behind gets the writes in order, and all of them before this object is gone.
class BackgroundSettings : public SettingsStore {
public:
    // Takes over the file store: nothing else may touch it while this object lives.
    explicit BackgroundSettings(MemorySettings& file);
    ~BackgroundSettings() override;
    BackgroundSettings(const BackgroundSettings&) = delete;
    BackgroundSettings& operator=(const BackgroundSettings&) = delete;

    std::int64_t getInt(const std::string& key, std::int64_t fallback) const override { return now_.getInt(key, fallback); }
    std::string getText(const std::string& key, const std::string& fallback) const override { return now_.getText(key, fallback); }
    void setInt(const std::string& key, std::int64_t value) override;
    void setText(const std::string& key, const std::string& value) override;

private:
    void queue(std::string key, SettingValue value);
    void writeAll();
    MemorySettings& file_;
    MemorySettings now_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::pair<std::string, SettingValue>> pending_;
    bool ending_ = false;
    std::thread writer_;
};

}  // namespace vantor
