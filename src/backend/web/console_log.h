#pragma once
#include <string>

#include "backend/web/browser.h"
#include "platform/log.h"

namespace vantor {

// The log on the browser's console, each line at its own level.
class ConsoleLog : public LogSink {
public:
    void write(LogLevel level, std::string_view text) override {
        int rank = level == LogLevel::Error ? 2 : level == LogLevel::Warning ? 1 : 0;
        browser::consoleLog(rank, "vantor-sim: " + std::string(logLevelName(level)) + ": " + std::string(text));
    }
};

}  // namespace vantor
