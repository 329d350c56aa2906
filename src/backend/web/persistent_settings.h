#pragma once
#include <functional>

#include "platform/settings.h"

namespace vantor {

// A store whose every write is followed by a call that makes it last (in the browser: the
// settings folder lives in memory until written through to IndexedDB).
class PersistentSettings : public SettingsStore {
public:
    PersistentSettings(SettingsStore& store, std::function<void()> persist) : store_(store), persist_(std::move(persist)) {}
    std::int64_t getInt(const std::string& key, std::int64_t fallback) const override { return store_.getInt(key, fallback); }
    std::string getText(const std::string& key, const std::string& fallback) const override {
        return store_.getText(key, fallback);
    }
    void setInt(const std::string& key, std::int64_t value) override {
        store_.setInt(key, value);
        persist_();
    }
    void setText(const std::string& key, const std::string& value) override {
        store_.setText(key, value);
        persist_();
    }

private:
    SettingsStore& store_;
    std::function<void()> persist_;
};

}  // namespace vantor
