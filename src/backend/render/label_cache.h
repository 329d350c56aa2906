#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>

#include "backend/render/load_deadline.h"
#include "backend/render/sdl_handles.h"

namespace vantor {

class Log;

inline constexpr const char* kLabelFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Text labels rendered to textures, in white so a colour can tint them. A label is kept while it
// is drawn from frame to frame and dropped after a frame without it, so changing texts do not pile up.
class LabelCache {
public:
    LabelCache(SDL_Renderer* renderer, Log& log, std::string fontFile = kLabelFont);
    ~LabelCache();
    LabelCache(const LabelCache&) = delete;
    LabelCache& operator=(const LabelCache&) = delete;

    struct Label {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    enum class Align { Left, Center, Right };
    // The label for a text at a pixel size, wrapped at a width in pixels; an empty label when the
    // text is empty or no font can be had.
    Label get(const std::string& text, int pixelSize, int wrapWidth, Align align);
    // Ends a frame: labels not drawn since the last call are dropped.
    void endFrame();
    // New labels are made only while `deadline` allows (none: always); the others come empty.
    void setDeadline(LoadDeadline* deadline) { deadline_ = deadline; }

private:
    TTF_Font* font(int pixelSize);
    struct Entry {
        TexturePtr texture;
        int width = 0, height = 0;
        bool used = true;
    };
    SDL_Renderer* renderer_;
    Log& log_;
    std::string fontFile_;
    bool ttfReady_ = false;
    bool warned_ = false;
    std::map<int, TTF_Font*> fonts_;
    std::map<std::string, Entry> labels_;
    LoadDeadline* deadline_ = nullptr;
};

}  // namespace vantor
