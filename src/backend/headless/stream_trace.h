#pragma once
#include <ostream>

#include "platform/log.h"
#include "platform/trace.h"
#include "platform/world.h"

namespace vantor {

// Writes trace lines to a stream as they happen.
class StreamTrace : public TraceSink {
public:
    explicit StreamTrace(std::ostream& out) : out_(out) {}
    void line(std::string_view text) override { out_ << text << '\n'; }

private:
    std::ostream& out_;
};

// In headless mode the log is part of the trace: log.info "...", log.warning "...", log.error "...".
class TraceLog : public LogSink {
public:
    explicit TraceLog(World& world) : world_(world) {}
    void write(LogLevel level, std::string_view text) override {
        if (!world_.tracing()) return;  // no trace, no log line to make
        world_.emit(std::string("log.") + logLevelName(level), fmt::quoted(text));
    }

private:
    World& world_;
};

}  // namespace vantor
