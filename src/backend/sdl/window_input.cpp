/*
 * Turns SDL's events into a queue of press, move and release points on the canvas, a count of back
 * presses and a redraw flag. The pump drains SDL's queue through handle(), which narrows mouse and
 * touch to a single pointer and passes its window position on to be mapped and queued. The canvas
 * shape is borrowed just for that drain, so mapping depends on it being set first. The take
 * functions later hand the results over and reset them.
 */
#include "backend/sdl/window_input.h"

#include "backend/render/letterbox.h"
#include "backend/sdl/game_window.h"
#include "platform/ui/canvas_shape.h"

namespace vantor {

void WindowInput::pointer(Phase phase, float windowX, float windowY, GameWindow& window) {
    // With an 800-point window over a 1600-pixel output, x = 100 becomes output pixel 200. The
    // divisors fall back to 1, so a zero-sized window divides by nothing harmful.
    int ww = 1, wh = 1, ow = 1, oh = 1;
    window.windowSize(ww, wh);
    window.outputSize(ow, oh);
    // Window points to output pixels (they differ on high-density screens), then to the canvas.
    float ox = windowX * static_cast<float>(ow) / static_cast<float>(ww > 0 ? ww : 1);
    float oy = windowY * static_cast<float>(oh) / static_cast<float>(wh > 0 ? wh : 1);
    PointerEvent e{phase, 0, 0};
    // Works on a copy because setScreen() changes the shape, and the caller's canvas is const
    // here.
    CanvasShape shape = canvas_ ? *canvas_ : CanvasShape();
    shape.setScreen(static_cast<float>(ow), static_cast<float>(oh));
    Letterbox::fit(ow, oh, shape.width()).toCanvas(ox, oy, e.x, e.y);
    queue_.push_back(e);
}

bool WindowInput::handle(const SDL_Event& e, GameWindow& window) {
    switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED)
                redraw_ = true;
            break;
        case SDL_KEYDOWN:
            // Key repeats are skipped, so holding the key down counts as one step back.
            if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) && !e.key.repeat) ++backPresses_;
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) window.toggleFullscreen();
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events under SDL_TOUCH_MOUSEID; the finger cases
            // handle those, and taking both would queue each touch twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerDown_) break;
            mouseDown_ = true;
            pointer(Phase::Press, static_cast<float>(e.button.x), static_cast<float>(e.button.y), window);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            pointer(Phase::Move, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), window);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            pointer(Phase::Release, static_cast<float>(e.button.x), static_cast<float>(e.button.y), window);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            bool first = e.type == SDL_FINGERDOWN && !fingerDown_ && !mouseDown_;
            // Past this line comes either a new pointer or the finger being followed; a second
            // finger fails the id check.
            if (!first && (!fingerDown_ || e.tfinger.fingerId != finger_)) break;
            int ww = 1, wh = 1;
            window.windowSize(ww, wh);
            float x = e.tfinger.x * static_cast<float>(ww), y = e.tfinger.y * static_cast<float>(wh);
            if (first) fingerDown_ = true, finger_ = e.tfinger.fingerId;
            if (e.type == SDL_FINGERUP) fingerDown_ = false;
            pointer(e.type == SDL_FINGERDOWN ? Phase::Press : e.type == SDL_FINGERUP ? Phase::Release : Phase::Move, x, y, window);
            break;
        }
        default: break;
    }
    return true;
}

bool WindowInput::pump(GameWindow& window, const CanvasShape& canvas) {
    SDL_Event e;
    bool running = true;
    canvas_ = &canvas;
    // Keeps draining after a quit event, so the events behind it are still handled.
    while (SDL_PollEvent(&e))
        if (!handle(e, window)) running = false;
    canvas_ = nullptr;
    return running;
}

int WindowInput::takeBackPresses() {
    int n = backPresses_;
    backPresses_ = 0;
    return n;
}

std::vector<WindowInput::PointerEvent> WindowInput::take() {
    std::vector<PointerEvent> out;
    out.swap(queue_);
    return out;
}

}  // namespace vantor
