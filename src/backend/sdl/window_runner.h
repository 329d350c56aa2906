#pragma once
#include "backend/sdl/frame_pacer.h"
#include "backend/sdl/pointer_bridge.h"
#include "backend/sdl/window_input.h"

namespace vantor {

class AdvertOverlay;
class GameWindow;
class LabelCache;
class SceneRenderer;
class WindowServices;
class World;

// The windowed frame loop: reads the window's events, runs a frame at the monotonic time with
// the pointer events delivered in its input step, draws it, and waits for the next frame's slot
// at the target frame rate, until the user or the program quits.
class WindowRunner {
public:
    WindowRunner(World& world, GameWindow& window, WindowServices& app, SceneRenderer& scene, LabelCache& labels,
                 AdvertOverlay* advert)
        : world_(world), window_(window), app_(app), scene_(scene), labels_(labels), advert_(advert), bridge_(world) {}

    void run();

private:
    void deliverInput();
    void render();
    World& world_;
    GameWindow& window_;
    WindowServices& app_;
    SceneRenderer& scene_;
    LabelCache& labels_;
    AdvertOverlay* advert_;
    PointerBridge bridge_;
    WindowInput input_;
    FramePacer pacer_;
    bool pressOnAdvert_ = false;
};

}  // namespace vantor
