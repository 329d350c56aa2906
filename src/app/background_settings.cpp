/*
 * Settings changes land in now_ at once and reach file_ later, on one writer thread, in the order
 * they were queued. The destructor returns only once that queue is drained.
 */
#include "app/background_settings.h"

namespace vantor {

BackgroundSettings::BackgroundSettings(MemorySettings& file) : file_(file) {
    for (auto& [key, value] : file.values()) {
        if (auto* text = std::get_if<std::string>(&value)) now_.setText(key, *text);
        else now_.setInt(key, std::get<std::int64_t>(value));
    }
    // Started after the copy above, because from here on the writer thread may change file_.
    writer_ = std::thread([this] { writeAll(); });
}

BackgroundSettings::~BackgroundSettings() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, or the writer could check it, miss the wake-up and sleep forever.
        ending_ = true;
    }
    wake_.notify_one();
    writer_.join();
}

void BackgroundSettings::setInt(const std::string& key, std::int64_t value) {
    now_.setInt(key, value);
    queue(key, value);
}

void BackgroundSettings::setText(const std::string& key, const std::string& value) {
    now_.setText(key, value);
    queue(key, value);
}

void BackgroundSettings::queue(std::string key, SettingValue value) {
    {
        std::lock_guard lock(mutex_);
        pending_.emplace_back(std::move(key), std::move(value));
    }
    wake_.notify_one();
}

void BackgroundSettings::writeAll() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return ending_ || !pending_.empty(); });
        if (pending_.empty()) return;  // ending, and everything is written
        auto [key, value] = std::move(pending_.front());
        pending_.pop_front();
        // Writing unlocked keeps a slow write from blocking queue(); the entry has already left
        // pending_.
        lock.unlock();
        if (auto* text = std::get_if<std::string>(&value)) file_.setText(key, *text);
        else file_.setInt(key, std::get<std::int64_t>(value));
        lock.lock();
    }
}

}  // namespace vantor
