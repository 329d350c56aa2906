#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "build_cache.h"
#include "placeholder_art.h"
#include "svg_template.h"
#include "voices.h"

namespace assetgen {

// Makes every manifest entry that describes its asset instead of naming a file: pictures (drawn
// shapes, or SVG art rendered by rsvg-convert) into OUT/sprites/NAME.png, tones and voices into
// OUT/sounds/NAME.wav, each only when its description (and drawing) changed since it was last made. Entries that name a file are checked to exist.
class Generator {
public:
    Generator(std::filesystem::path assets, std::filesystem::path out, std::string font, int jobs);
    // Returns 0 when everything is made, else 1 with every problem on stderr.
    int run();

private:
    void makeSprites(const nlohmann::json& manifest);
    void queueArt(const std::string& name, const nlohmann::json& entry, const ArtSpec& spec);
    void drawAll();
    void renderAllSvgs();
    void makeSounds(const nlohmann::json& manifest);
    void speakAllVoices();
    bool isFileEntry(const char* kind, const std::string& name, const nlohmann::json& entry);
    void error(const char* kind, const std::string& name, const std::string& why);
    bool moveIntoPlace(const std::filesystem::path& made, const std::filesystem::path& file, const std::string& stamp, const char* kind,
                       const std::string& name);
    std::filesystem::path scratch() const { return out_ / ".scratch"; }
    std::filesystem::path scratchFile(const std::string& stem, std::size_t i, const char* ext) const;

    struct ArtJob {
        ArtSpec spec;
        std::filesystem::path file;
        std::string stamp, name;
    };
    std::filesystem::path assets_, out_;
    std::string font_;
    int jobs_;
    BuildCache cache_;
    std::vector<std::string> errors_;
    std::vector<ArtJob> art_;
    struct SvgJob {
        std::string svg;  // the template with its slots filled
        int width, height;
        std::filesystem::path file;
        std::string stamp, name;
    };
    std::vector<SvgJob> svgs_;
    TypeMeasure type_;
    std::vector<VoiceJob> voices_;
    std::vector<std::string> voiceStamps_;
    int made_ = 0, kept_ = 0;
};

}  // namespace assetgen
