#pragma once
#include <optional>
#include <string>

namespace vantor {

// The command line of vantor-sim.
struct Options {
    bool headless = false;
    std::optional<std::string> scene;       // --scene NAME
    std::optional<std::string> sceneFile;   // --scene-file FILE
    std::optional<std::string> script;      // --script FILE, "-" for standard input
    std::optional<double> until;            // --until SECONDS
    int fps = 120;                          // --fps N
    std::optional<std::string> trace;       // --trace FILE, "-" for standard output, "none" for no trace
    std::optional<std::string> assets;      // --assets DIR
    std::optional<std::string> settings;    // --settings FILE
    std::optional<unsigned long long> seed; // --seed N
    std::optional<std::string> renderAudio; // --render-audio FILE.wav
    int width = 1280, height = 720;         // --size WxH
    std::optional<std::string> record;      // --record FILE.mp4|FILE.webm
    int recordWidth = 1280, recordHeight = 720;  // --record-size WxH
    int recordFps = 30;                     // --record-fps N
    bool help = false;
};

// Parses argv; on a bad command line returns nothing and says why in `error`.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
const char* usage();

}  // namespace vantor
