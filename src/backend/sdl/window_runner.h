#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "backend/render/dirty_region.h"
#include "backend/sdl/frame_pacer.h"
#include "backend/sdl/pointer_bridge.h"
#include "backend/sdl/window_input.h"

namespace vantor {

class AdvertOverlay;
class LoadDeadline;
class WindowControls;
class GameWindow;
class LabelCache;
class SceneRenderer;
class WindowServices;
class World;

// The windowed frame loop. A still screen costs next to nothing: a frame runs only when input
// came, when the world has work due (a routine, a delayed call, a start, an animation moving), in
// the frame after one that changed the picture, and a few times a second for the components
// that watch the outside world every frame (the connection badge); it draws only when the
// picture changed or the window must be painted again. Frame times stay the monotonic clock's,
// at the target rate while anything moves.
class WindowRunner {
public:
    WindowRunner(World& world, GameWindow& window, WindowServices& app, SceneRenderer& scene, LabelCache& labels,
                 AdvertOverlay* advert)
        : world_(world), window_(window), app_(app), scene_(scene), labels_(labels), advert_(advert), bridge_(world) {}

    // The desktop loop: steps, then sleeps until the next event or the next step's time.
    void run();
    // What the back key does, in the frame's input step (one level back).
    std::function<void()> back;
    // The window's own controls over the scene (Record), and what sees each pointer event that
    // reaches the scene (the input recorder).
    WindowControls* controls = nullptr;
    std::function<void(const WindowInput::PointerEvent&)> pointerDelivered;
    // Frames stand on the grid of a headless run at this rate: frame k at k * 1000000 / rate
    // microseconds, and work that fell due while the loop slept runs in the frame it fell due in,
    // not in a later one. So a recording of the input replays headless to the same frames.
    int frameGrid = 120;

    // One pass, shared by every way of waiting: reads the window's events, runs a frame if one
    // is wanted now, draws it if its picture changed. Returns false once the program should end.
    bool step();
    // Microseconds on the frame clock until a step has a frame to run without new input; 0 when
    // the next frame slot should run one.
    std::int64_t restBeforeNextFrame() const;
    // Stops the frame clock (and so every frame) until released; released, the world goes on from
    // the moment it was held, with nothing that fell due in between.
    void holdClock(bool held) { held ? pacer_.hold() : pacer_.resume(); }
    bool clockHeld() const { return pacer_.held(); }
    // Called once, when the first frame has been drawn whole.
    std::function<void()> onFirstPicture;
    // What limits the making of pictures and labels in a frame, if anything: a frame that left
    // some for later is drawn again in the next, whether or not its picture changed.
    const LoadDeadline* deadline = nullptr;
    // Input from elsewhere than the window (a replay script in the browser): delivered in each
    // frame's input step after the window's own, and asked when it next has some, on the frame
    // clock, so a resting window wakes for it.
    struct InputSource {
        std::function<void()> deliver;
        std::function<Micros()> nextTime;
    };
    InputSource extraInput;

    // How long a still screen goes without a frame at most: components that look at the outside
    // world every frame (network reachability) see it change within this.
    static constexpr std::int64_t kLongestRest = 250'000;

private:
    void deliverInput();
    void render();
    Micros nextFrameTime() const;
    Micros slotTime(std::int64_t slot) const;
    std::int64_t slotAtOrBefore(Micros t) const;
    std::int64_t slotAtOrAfter(Micros t) const;
    // The next slot that has work of the world's own due, or none (INT64_MAX).
    Micros nextWork() const;  // the world's next work or the extra input's, whichever is sooner
    std::int64_t workSlot() const;
    void runSlot(std::int64_t slot, bool withInput);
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
    bool pressOnControls_ = false;
    std::int64_t lastSlot_ = -1;
    bool redraw_ = true;
    bool pictureChanged_ = true;
    bool advertShown_ = false;
    std::string controlsShown_;
    DirtyRegion dirty_;
    bool ranFrame_ = false;
    Micros lastFrame_ = 0;
    std::uint64_t shown_ = 0;
};

}  // namespace vantor
