#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/settings.h"
#include "platform/time.h"

namespace vantor {

// The player's input as a headless script, from the session's first frame on: every pointer
// event the window handed the scene, every advert closed or clicked and every change of the
// network, each at the frame-clock time of the frame that took it. The window steps its world on
// the headless runner's frame grid, so a replay runs the very same frames with the very same
// input. A replay must begin where the session began, so a recording holds the whole session up
// to its stop, and marks with `record start` where the player pressed Record: the span a video
// of it shows.
class InputRecorder {
public:
    struct Session {
        std::map<std::string, SettingValue> settings;  // the stored settings when it began
        std::optional<unsigned long long> seed;
        std::string replayCommand;                     // how to replay it, for the file's header
    };
    explicit InputRecorder(Session session) : session_(std::move(session)) {}

    void pointer(Micros time, const char* phase, float x, float y);
    // The screen's shape as the scene laid out for it in the frame at `time` (its pointer
    // points are on that canvas); only changes are kept.
    void screen(Micros time, float width, float height);
    void advert(Micros time, const char* what);
    void back(Micros time);
    // The network as the scene saw it in the frame at `time`; only changes are kept.
    void network(Micros time, bool online);

    bool recording() const { return recording_; }
    Micros startedAt() const { return start_; }
    void start(Micros time);
    // Ends the span at `time` and gives the recording's text.
    std::string stop(Micros time);

    // Seconds with six decimals, exactly the microsecond (no rounding through a double).
    static std::string seconds(Micros time);

private:
    void add(Micros time, std::string text);
    Session session_;
    struct Line {
        Micros time;
        std::string text;
    };
    std::vector<Line> lines_;
    bool recording_ = false;
    Micros start_ = 0;
    bool online_ = true;  // what a replay assumes until told otherwise
    float screenWidth_ = 1920, screenHeight_ = 1080;  // likewise
};

}  // namespace vantor
