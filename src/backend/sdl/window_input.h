#pragma once
#include <SDL.h>

#include <utility>
#include <vector>

namespace vantor {

class CanvasShape;
class GameWindow;
class PointerBridge;

// What the window's events mean to the program: one pointer (the mouse's left button or the
// first finger down) at canvas points, queued until the frame's input step, and the keys.
class WindowInput {
public:
    enum class Phase { Press, Move, Release };
    struct PointerEvent {
        Phase phase;
        float x, y;  // canvas pixels
    };

    // Reads every waiting event, each pointer mapped to the canvas of the scene's shape on the
    // window as it is then. Returns false once the user closed the window; Escape and the back key
    // are counted for the frame's input step; F11 toggles fullscreen at once.
    bool pump(GameWindow& window, const CanvasShape& canvas);
    // Hands the queued pointer events over, oldest first, and forgets them.
    std::vector<PointerEvent> take();
    bool pointerWaiting() const { return !queue_.empty(); }
    // Whether the window was shown, uncovered or resized since the last call: its picture must
    // be drawn again even if the scene did not change.
    bool takeRedraw() { return std::exchange(redraw_, false); }
    // How many times back was pressed since the last call.
    int takeBackPresses();
    bool backWaiting() const { return backPresses_ > 0; }

private:
    void pointer(Phase phase, float windowX, float windowY, GameWindow& window);
    bool handle(const SDL_Event& e, GameWindow& window);
    const CanvasShape* canvas_ = nullptr;  // while pumping
    std::vector<PointerEvent> queue_;
    int backPresses_ = 0;
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    bool redraw_ = true;
    SDL_FingerID finger_ = 0;
};

}  // namespace vantor
