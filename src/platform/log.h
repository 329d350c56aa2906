/*
 * Front end for messages at three levels, which all go through write to one replaceable sink.
 */
#pragma once
#include <string>
#include <string_view>

namespace vantor {

enum class LogLevel { Info, Warning, Error };

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(LogLevel level, std::string_view text) = 0;
};

// The platform log at info, warning and error level.
class Log {
public:
    explicit Log(LogSink* sink = nullptr) : sink_(sink) {}
    // The sink is borrowed, never deleted here, so it must stay alive until it is replaced; null
    // silences the log.
    void setSink(LogSink* sink) { sink_ = sink; }
    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

private:
    LogSink* sink_;
};

const char* logLevelName(LogLevel level);

}  // namespace vantor
