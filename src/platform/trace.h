#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/time.h"

namespace vantor {

// Receives one line per observable event: time, event, object path, values.
class TraceSink {
public:
    virtual ~TraceSink() = default;
    virtual void line(std::string_view text) = 0;
};

// How many worlds write a trace now (World::setTraceSink keeps it). A change made in a tick tests
// it before reaching its world through its object's memory: most runs write no trace at all.
inline int g_worldsTracing = 0;

// Keeps the lines in memory; used by tests and by the runner when writing to a file at the end.
class MemoryTrace : public TraceSink {
public:
    void line(std::string_view text) override { lines.emplace_back(text); }
    std::vector<std::string> lines;
};

namespace fmt {
std::string time(Micros t);              // seconds with three decimals
std::string number(double v);            // three decimals
std::string quoted(std::string_view s);  // "..." with \" and \\ and every control character escaped
std::string boolean(bool b);             // true / false
std::string vec3(Vec3 v);
std::string color(Color c);
}  // namespace fmt

}  // namespace vantor
