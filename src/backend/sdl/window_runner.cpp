#include "backend/sdl/window_runner.h"

#include "backend/render/scene_renderer.h"
#include "backend/render/advert_overlay.h"
#include "backend/sdl/game_window.h"
#include "backend/sdl/window_services.h"
#include "platform/world.h"

namespace vantor {

void WindowRunner::deliverInput() {
    for (const WindowInput::PointerEvent& e : input_.take()) {
        // A press that began on the advert card stays with it until released.
        if (e.phase == WindowInput::Phase::Press) pressOnAdvert_ = advert_ && advert_->showing();
        if (pressOnAdvert_) {
            if (e.phase == WindowInput::Phase::Press) advert_->press(e.x, e.y);
            continue;
        }
        switch (e.phase) {
            case WindowInput::Phase::Press: bridge_.press(e.x, e.y); break;
            case WindowInput::Phase::Move: bridge_.move(e.x, e.y); break;
            case WindowInput::Phase::Release: bridge_.release(e.x, e.y); break;
        }
    }
}

void WindowRunner::render() {
    int w = 0, h = 0;
    window_.outputSize(w, h);
    scene_.draw(world_, w, h);
    if (advert_ && advert_->showing()) advert_->draw(window_.renderer(), labels_, w, h);
    SDL_RenderPresent(window_.renderer());
}

void WindowRunner::run() {
    world_.inputStep = [this] { deliverInput(); };
    world_.renderStep = [this] { render(); };
    while (!app_.quitRequested) {
        if (!input_.pump(window_)) app_.quit();
        if (app_.quitRequested) break;
        window_.matchVSync(app_.pacedFrameRate());
        world_.runFrame(pacer_.now());
        pacer_.waitForNextFrame(app_.pacedFrameRate());
    }
    world_.inputStep = nullptr;
    world_.renderStep = nullptr;
}

}  // namespace vantor
