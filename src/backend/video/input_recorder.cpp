#include "backend/video/input_recorder.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>

namespace vantor {

namespace {

// The shortest text that reads back as the same float, so a replayed point is the same point
// (nine significant digits always do). Not to_chars: the browser build's C++ library has none
// for floats.
std::string exactFloat(float v) {
    char buffer[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(v));
        if (std::strtof(buffer, nullptr) == v) break;
    }
    return buffer;
}

// A script word holds no blank: in compact JSON a blank can only stand inside a text, where
// \u0020 reads back as the same blank.
std::string settingsWord(const std::map<std::string, SettingValue>& settings) {
    nlohmann::json j = nlohmann::json::object();
    for (auto& [key, value] : settings) {
        if (auto* i = std::get_if<std::int64_t>(&value)) j[key] = *i;
        else j[key] = std::get<std::string>(value);
    }
    std::string text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), word;
    for (char c : text) {
        if (c == ' ') word += "\\u0020";
        else if (c == '\t') word += "\\t";
        else word += c;
    }
    return word;
}

}  // namespace

std::string InputRecorder::seconds(Micros time) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%lld.%06lld", static_cast<long long>(time / kMicrosPerSecond),
                  static_cast<long long>(time % kMicrosPerSecond));
    return buffer;
}

void InputRecorder::add(Micros time, std::string text) { lines_.push_back({time, std::move(text)}); }

void InputRecorder::pointer(Micros time, const char* phase, float x, float y) {
    add(time, std::string(phase) + " " + exactFloat(x) + " " + exactFloat(y));
}

void InputRecorder::screen(Micros time, float width, float height) {
    if (width * screenHeight_ == height * screenWidth_) return;  // the same shape
    screenWidth_ = width, screenHeight_ = height;
    // Whole pixels as whole numbers (the shortest float text would write 780 as 7.8e+02).
    auto size = [](float v) { return v == std::floor(v) && v < 1e7f ? std::to_string(static_cast<long>(v)) : exactFloat(v); };
    add(time, "screen " + size(width) + " " + size(height));
}

void InputRecorder::advert(Micros time, const char* what) { add(time, std::string("ad ") + what); }

void InputRecorder::back(Micros time) { add(time, "back"); }

void InputRecorder::network(Micros time, bool online) {
    if (online == online_) return;
    online_ = online;
    // The scene saw it all through the frame, so it goes before that frame's other input.
    auto at = lines_.end();
    while (at != lines_.begin() && std::prev(at)->time >= time) --at;
    lines_.insert(at, Line{time, online ? "network online" : "network offline"});
}

void InputRecorder::start(Micros time) {
    recording_ = true;
    start_ = time;
}

std::string InputRecorder::stop(Micros time) {
    recording_ = false;
    std::string text = "# A play recorded in the vantor-sim window: the whole session's input, the span from Record to Stop\n"
                       "# marked. Replay it with\n#   " + session_.replayCommand + "\n";
    text += "0 settings " + settingsWord(session_.settings) + "\n";
    if (session_.seed) text += "0 seed " + std::to_string(*session_.seed) + "\n";
    auto mark = [&](Micros t, const char* what) { text += seconds(t) + " record " + what + "\n"; };
    bool marked = false;
    for (auto& line : lines_) {
        if (line.time > time) break;
        if (!marked && line.time >= start_) mark(start_, "start"), marked = true;
        text += seconds(line.time) + " " + line.text + "\n";
    }
    if (!marked) mark(start_, "start");
    mark(time, "stop");
    return text;
}

}  // namespace vantor
