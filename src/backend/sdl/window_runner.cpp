#include "backend/sdl/window_runner.h"

#include <algorithm>
#include <utility>

#include "backend/render/advert_overlay.h"
#include "backend/render/draw_list.h"
#include "backend/render/picture_signature.h"
#include "backend/render/scene_renderer.h"
#include "backend/sdl/game_window.h"
#include "backend/sdl/window_services.h"
#include "platform/world.h"

namespace vantor {

void WindowRunner::deliverInput() {
    for (int n = input_.takeBackPresses(); n > 0; --n)
        if (back) back();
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
    std::vector<Drawable> drawables = collectDrawables(world_);
    PictureSignature signature(drawables, w, h);
    bool advert = advert_ && advert_->showing();
    signature.overlay(advert, advert ? advert_->caption() : std::string());
    pictureChanged_ = signature.value() != shown_;
    if (!pictureChanged_ && !redraw_) return;
    shown_ = signature.value();
    redraw_ = false;
    scene_.draw(drawables, w, h);
    if (advert) advert_->draw(window_.renderer(), labels_, w, h);
    SDL_RenderPresent(window_.renderer());
    if (onFirstPicture) std::exchange(onFirstPicture, nullptr)();
}

Micros WindowRunner::nextFrameTime() const {
    // A frame that changed the picture is followed by another: what it set in its late steps
    // (a slider's value from a delayed call) reaches the ticks of the next.
    if (!ranFrame_ || redraw_ || pictureChanged_ || input_.pointerWaiting() || input_.backWaiting()) return 0;
    return std::min(world_.nextWorkTime(), lastFrame_ + kLongestRest);
}

std::int64_t WindowRunner::restBeforeNextFrame() const { return std::max<Micros>(0, nextFrameTime() - pacer_.now()); }

bool WindowRunner::step() {
    if (!input_.pump(window_)) app_.quit();
    redraw_ |= input_.takeRedraw();
    if (app_.quitRequested) return false;
    Micros now = pacer_.now();
    if (now < nextFrameTime()) return true;
    window_.matchVSync(app_.pacedFrameRate());
    world_.inputStep = [this] { deliverInput(); };
    world_.renderStep = [this] { render(); };
    world_.runFrame(now);
    world_.inputStep = nullptr;
    world_.renderStep = nullptr;
    ranFrame_ = true;
    lastFrame_ = now;
    return !app_.quitRequested;
}

void WindowRunner::run() {
    while (step()) {
        std::int64_t rest = restBeforeNextFrame();
        if (rest == 0) {
            pacer_.waitForNextFrame(app_.pacedFrameRate());
            continue;
        }
        // Whole milliseconds, rounded up: the wait ends at or after the work's time, or at once
        // when an event comes.
        SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<std::int64_t>((rest + 999) / 1000, kLongestRest / 1000)));
        pacer_.restart();
    }
}

}  // namespace vantor
