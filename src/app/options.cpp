/*
 * Turns the command line into an Options value, or into one error message. The arguments are read
 * once from left to right, and the first bad one ends the parse. Text is converted by small
 * helpers that accept a value only if the whole of it was understood, and each option then applies
 * its own range. Rules that involve two options are checked after the loop, so the order in which
 * they were typed does not matter. An option given twice keeps its last value.
 */
#include "app/options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "backend/headless/script.h"
#include "backend/video/video_format.h"

namespace vantor {

const char* usage() {
    return "usage: vantor-sim [--headless] [--scene NAME | --scene-file FILE] [--script FILE|-] [--until SECONDS]\n"
           "                  [--fps N] [--trace FILE|-|none] [--assets DIR] [--settings FILE] [--seed N]\n"
           "                  [--render-audio FILE.wav] [--size WxH]\n"
           "                  [--record FILE.mp4|FILE.webm] [--record-size WxH] [--record-fps N]\n";
}

namespace {
// The end pointer stops at the first character not understood, so "5s" fails. An empty string
// would leave it on the terminator and has to be refused separately. The finite check turns away
// "inf", "nan" and overflows such as "1e999".
bool toDouble(const std::string& s, double& v) {
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return !s.empty() && *end == '\0' && std::isfinite(v);
}
bool toInt(const std::string& s, long long& v) {
    char* end = nullptr;
    // The library sets errno on overflow but does not clear it on success, so an old ERANGE would
    // make a good number fail. Base 10 reads "010" as 10 and refuses "0x10" at the x.
    errno = 0;
    v = std::strtoll(s.c_str(), &end, 10);
    return !s.empty() && *end == '\0' && errno != ERANGE;
}
bool toSize(const std::string& v, long long& w, long long& h) {
    auto x = v.find('x');
    // "1280x720" splits at index 4 into "1280" and "720"; "1280x720x2" fails because "720x2" is
    // not a number. The range tests come after both conversions, so w and h are not compared
    // before they are set. The limit of 8192 also lets callers narrow them to int.
    return x != std::string::npos && toInt(v.substr(0, x), w) && toInt(v.substr(x + 1), h) && w >= 16 && h >= 16 && w <= 8192 &&
           h <= 8192;
}

}  // namespace

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Steps i onto the value, so the loop does not read it as an option. The value is taken
        // whatever it looks like: "--scene --fps" asks for a scene named "--fps".
        auto value = [&](std::string& out) {
            // The comma stores the message first and then yields the result; the error returns
            // below use the same form with nullopt.
            if (i + 1 >= argc) return error = std::string(a) + " needs a value", false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--scene") {
            if (!value(v)) return std::nullopt;
            o.scene = v;
        } else if (a == "--scene-file") {
            if (!value(v)) return std::nullopt;
            o.sceneFile = v;
        } else if (a == "--script") {
            if (!value(v)) return std::nullopt;
            o.script = v;
        } else if (a == "--until") {
            double d;
            if (!value(v)) return std::nullopt;
            if (!toDouble(v, d) || d < 0 || d > kLongestRunSeconds)
                return error = "--until takes seconds, from 0 to " + longestRunText(), std::nullopt;
            o.until = d;
        } else if (a == "--fps") {
            long long n;
            if (!value(v)) return std::nullopt;
            // The range is tested on the long long, before the cast to int could cut off a large
            // value.
            if (!toInt(v, n) || n < 1 || n > 10000) return error = "--fps takes a frame rate from 1 to 10000", std::nullopt;
            o.fps = static_cast<int>(n);
        } else if (a == "--trace") {
            if (!value(v)) return std::nullopt;
            o.trace = v;
        } else if (a == "--assets") {
            if (!value(v)) return std::nullopt;
            std::error_code ec;
            // With an error code these calls report failure by returning false instead of
            // throwing, so an unreadable path ends in a message too.
            if (!std::filesystem::is_directory(v, ec))
                return error = "--assets " + v + ": " + (std::filesystem::exists(v, ec) ? "is not a directory" : "no such directory"), std::nullopt;
            o.assets = v;
        } else if (a == "--settings") {
            if (!value(v)) return std::nullopt;
            o.settings = v;
        } else if (a == "--seed") {
            long long n;
            if (!value(v)) return std::nullopt;
            // A negative number has to be refused before the cast, which would turn -1 into the
            // largest unsigned value.
            if (!toInt(v, n) || n < 0) return error = "--seed takes a whole number, 0 or more", std::nullopt;
            o.seed = static_cast<unsigned long long>(n);
        } else if (a == "--render-audio") {
            if (!value(v)) return std::nullopt;
            o.renderAudio = v;
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            long long w, h;
            if (!toSize(v, w, h))
                return error = "--size takes WIDTHxHEIGHT, for example 1280x720", std::nullopt;
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else if (a == "--record") {
            if (!value(v)) return std::nullopt;
            // HeadlessMedia looks the format up again and dereferences it unchecked, so an unknown
            // ending must be stopped here.
            if (!videoFormatFor(v)) return error = "--record makes a .mp4 or a .webm file", std::nullopt;
            o.record = v;
        } else if (a == "--record-size") {
            long long w, h;
            if (!value(v)) return std::nullopt;
            // The encoders keep colour at half resolution, which needs even sides.
            if (!toSize(v, w, h) || w % 2 || h % 2)
                return error = "--record-size takes an even WIDTHxHEIGHT, for example 1280x720", std::nullopt;
            o.recordWidth = static_cast<int>(w);
            o.recordHeight = static_cast<int>(h);
        } else if (a == "--record-fps") {
            long long n;
            if (!value(v)) return std::nullopt;
            if (!toInt(v, n) || n < 1 || n > 240) return error = "--record-fps takes a frame rate from 1 to 240", std::nullopt;
            o.recordFps = static_cast<int>(n);
        } else {
            return error = "unknown option " + std::string(a), std::nullopt;
        }
    }
    // Both options name the scene to load, so neither is given precedence over the other.
    if (o.scene && o.sceneFile) return error = "give --scene or --scene-file, not both", std::nullopt;
    if (o.record && !o.headless) return error = "--record renders a replay: give it with --headless", std::nullopt;
    return o;
}

}  // namespace vantor
