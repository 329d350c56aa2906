#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "backend/render/sdl_handles.h"

namespace vantor {

// The SDL video subsystem, started for the life of the object.
class SdlVideo {
public:
    SdlVideo();
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
    // Empty when a display is there, else why not.
    const std::string& failure() const { return failure_; }

private:
    std::string failure_;
};

// The program's window: resizable, landscape, sized to most of the screen at the canvas's
// shape, with a renderer that is hardware-accelerated when the machine has one.
class GameWindow {
public:
    // Opens the window; on failure `why` says what went wrong and the window is not usable.
    bool open(const std::string& title, std::string& why);

    SDL_Window* window() const { return window_.get(); }
    SDL_Renderer* renderer() const { return renderer_.get(); }
    void outputSize(int& w, int& h) const;
    void windowSize(int& w, int& h) const;
    void toggleFullscreen();
    // Syncs presents to the display only when the display is no faster than the target, so a
    // 120 fps target on a 60 Hz screen runs at 60 without tearing and a 60 fps target on a 144 Hz
    // screen is paced by the frame pacer instead.
    void matchVSync(int targetFps);
    bool software() const { return software_; }

private:
    bool glIsSoftware() const;
    static bool hasGpu();
    WindowPtr window_;
    RendererPtr renderer_;
    bool software_ = false;
    int vsync_ = -1;
};

}  // namespace vantor
