/*
 * Names log levels and hands each message to the sink, dropping it when none is set.
 */
#include "platform/log.h"

namespace vantor {

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    // Reached only by a value outside the enum.
    return "?";
}

void Log::write(LogLevel level, std::string_view text) {
    if (sink_) sink_->write(level, text);
}

}  // namespace vantor
