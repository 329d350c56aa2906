#include "backend/sdl/game_window.h"

#include <algorithm>
#include <filesystem>

namespace vantor {

SdlVideo::SdlVideo() {
    // Touches arrive as finger events only; mouse events synthesised from them would double every tap.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
#if defined(__linux__) && !defined(__ANDROID__)
    // Outside a Wayland session, asking Wayland only prints its own complaint about the session.
    if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,KMSDRM");
#endif
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        failure_ = SDL_GetError();
        if (failure_.empty() || failure_.find("not been initialized") != std::string::npos) failure_ = "no screen found";
        return;
    }
    // Without a screen SDL falls back to drivers that show nothing; a window there would run
    // unseen. Only a user who names such a driver gets one.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) failure_ = "no screen found";
}

SdlVideo::~SdlVideo() { SDL_Quit(); }

bool GameWindow::open(const std::string& title, std::string& why) {
    int w = 1280, h = 720;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // Most of the screen, at the canvas's 16:9.
        w = std::max(480, std::min(usable.w * 85 / 100, usable.h * 85 / 100 * 16 / 9));
        h = w * 9 / 16;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#ifdef __EMSCRIPTEN__
    // The page's renderer is always GLES 2 (WebGL): a window made for it at once is not made
    // again, and the canvas's context gets no depth, stencil or multisampled buffer, which a 2D
    // renderer never reads and a phone would allocate and clear at every frame.
    flags |= SDL_WINDOW_OPENGL;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
#endif
    window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags));
    if (!window_) return why = SDL_GetError(), false;
    SDL_SetWindowMinimumSize(window_.get(), 320, 180);
    // SDL_RENDER_DRIVER=software asks for the software renderer and no GPU at all, not even to
    // put the finished frame on screen.
    // On a machine without a GPU any OpenGL is a software rasterizer; loading it only to find
    // that out costs tens of megabytes that stay mapped, so SDL's own renderer draws at once.
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if ((asked && SDL_strcasecmp(asked, "software") == 0) || (!asked && !hasGpu())) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    else renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
    // OpenGL drawn by a software rasterizer (a machine without a GPU) is slower and far larger than
    // SDL's own software renderer, which then draws instead.
    if (renderer_ && glIsSoftware()) {
        renderer_.reset();
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (!renderer_) {
        software_ = true;
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer_) return why = SDL_GetError(), false;
    return true;
}

bool GameWindow::hasGpu() {
#if defined(__linux__) && !defined(__ANDROID__)
    // Every GPU driver has a render node; without one there is nothing to accelerate with.
    std::error_code error;
    for (auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
#else
    return true;
#endif
}

bool GameWindow::glIsSoftware() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_.get(), &info) != 0 || !info.name || SDL_strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kRenderer = 0x1F01;  // GL_RENDERER
    const char* name = getString ? reinterpret_cast<const char*>(getString(kRenderer)) : nullptr;
    if (!name) return false;
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (SDL_strstr(name, soft)) return true;
    return false;
}

void GameWindow::outputSize(int& w, int& h) const {
    if (SDL_GetRendererOutputSize(renderer_.get(), &w, &h) != 0) windowSize(w, h);
}

void GameWindow::windowSize(int& w, int& h) const { SDL_GetWindowSize(window_.get(), &w, &h); }

void GameWindow::toggleFullscreen() {
    bool full = SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void GameWindow::matchVSync(int targetFps) {
#ifdef __EMSCRIPTEN__
    // The browser paces frames by its own animation frames; a swap interval would turn them into timers.
    (void)targetFps;
    return;
#endif
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window_.get());
    int refresh = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
    int want = refresh > 0 && refresh <= targetFps ? 1 : 0;
    if (want == vsync_) return;
    vsync_ = want;
    SDL_RenderSetVSync(renderer_.get(), want);
}

}  // namespace vantor
