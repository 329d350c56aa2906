#include "backend/sdl/window_runner.h"

#include <algorithm>
#include <utility>

#include "backend/render/advert_overlay.h"
#include "backend/render/dirty_region.h"
#include "backend/render/draw_list.h"
#include "backend/render/load_deadline.h"
#include "backend/render/picture_signature.h"
#include "backend/render/scene_renderer.h"
#include "backend/sdl/game_window.h"
#include "backend/sdl/window_controls.h"
#include "backend/sdl/window_services.h"
#include "platform/world.h"

namespace vantor {

void WindowRunner::deliverInput() {
    for (int n = input_.takeBackPresses(); n > 0; --n)
        if (back) back();
    for (const WindowInput::PointerEvent& e : input_.take()) {
        // A press that began on the window's controls or the advert card stays with them until
        // released.
        if (e.phase == WindowInput::Phase::Press) {
            pressOnControls_ = controls && controls->press(e.x, e.y);
            pressOnAdvert_ = !pressOnControls_ && advert_ && advert_->showing();
        }
        if (pressOnControls_) {
            if (e.phase == WindowInput::Phase::Release) controls->release();
            continue;
        }
        if (pressOnAdvert_) {
            if (e.phase == WindowInput::Phase::Press) advert_->press(e.x, e.y, world_.canvas().width());
            continue;
        }
        if (pointerDelivered) pointerDelivered(e);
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
    std::string controlsLook = controls ? controls->look() : std::string();
    if (controls) signature.overlay(true, controlsLook);
    pictureChanged_ = signature.value() != shown_;
    const float canvasWidth = world_.canvas().width();
    SDL_Rect area = dirty_.update(drawables, w, h, canvasWidth);
    if (!pictureChanged_ && !redraw_) return;
    shown_ = signature.value();
    // SDL's software renderer keeps the window's pixels from frame to frame, so it redraws only
    // what changed; an advert over the scene, changed controls or a window to paint again take a
    // whole frame.
    bool whole = !window_.software() || redraw_ || advert || advertShown_ || controlsLook != controlsShown_ || area.w <= 0 ||
                 (area.w == w && area.h == h);
    redraw_ = false;
    advertShown_ = advert;
    controlsShown_ = controlsLook;
    scene_.draw(drawables, w, h, canvasWidth, whole ? nullptr : &area);
    if (advert) advert_->draw(window_.renderer(), labels_, w, h, canvasWidth);
    if (controls) {
        // Translucent controls drawn again outside the part would darken what is already there.
        SDL_RenderSetClipRect(window_.renderer(), whole ? nullptr : &area);
        controls->draw(window_.renderer(), labels_, w, h, canvasWidth);
        SDL_RenderSetClipRect(window_.renderer(), nullptr);
    }
    if (whole) {
        SDL_RenderPresent(window_.renderer());
    } else {
        SDL_RenderFlush(window_.renderer());
        SDL_UpdateWindowSurfaceRects(window_.window(), &area, 1);
    }
    if (deadline && deadline->leftSome()) {
        redraw_ = true;
        return;
    }
    if (onFirstPicture) std::exchange(onFirstPicture, nullptr)();
}

Micros WindowRunner::nextFrameTime() const {
    // A frame that changed the picture is followed by another: what it set in its late steps
    // (a slider's value from a delayed call) reaches the ticks of the next.
    Micros soonest = slotTime(lastSlot_ + 1);
    if (!ranFrame_ || redraw_ || pictureChanged_ || input_.pointerWaiting() || input_.backWaiting()) return soonest;
    Micros wake = std::min(nextWork(), lastFrame_ + kLongestRest);
    if (controls) wake = std::min(wake, controls->nextChange(lastFrame_));
    return std::max(soonest, slotTime(slotAtOrAfter(wake)));
}

Micros WindowRunner::slotTime(std::int64_t slot) const { return frameTime(slot, frameGrid); }

std::int64_t WindowRunner::slotAtOrBefore(Micros t) const {
    std::int64_t k = t / kMicrosPerSecond * frameGrid + t % kMicrosPerSecond * frameGrid / kMicrosPerSecond;
    while (k > 0 && slotTime(k) > t) --k;
    while (slotTime(k + 1) <= t) ++k;
    return k;
}

std::int64_t WindowRunner::slotAtOrAfter(Micros t) const {
    std::int64_t k = slotAtOrBefore(t);
    return slotTime(k) < t ? k + 1 : k;
}

Micros WindowRunner::nextWork() const {
    Micros work = world_.nextWorkTime();
    return extraInput.nextTime ? std::min(work, extraInput.nextTime()) : work;
}

std::int64_t WindowRunner::workSlot() const {
    Micros work = nextWork();
    if (work == kNever) return INT64_MAX;
    return std::max(lastSlot_ + 1, slotAtOrAfter(work));
}

void WindowRunner::runSlot(std::int64_t slot, bool withInput) {
    // Input from elsewhere is not the window's: it comes in every slot it falls due in.
    world_.inputStep = [this, withInput] {
        if (withInput) deliverInput();
        if (extraInput.deliver) extraInput.deliver();
    };
    if (withInput) world_.renderStep = [this] { render(); };
    world_.runFrame(slotTime(slot));
    world_.inputStep = nullptr;
    world_.renderStep = nullptr;
    ranFrame_ = true;
    lastFrame_ = slotTime(slot);
    lastSlot_ = slot;
}

std::int64_t WindowRunner::restBeforeNextFrame() const { return std::max<Micros>(0, nextFrameTime() - pacer_.now()); }

bool WindowRunner::step() {
    if (!input_.pump(window_, world_.canvas())) app_.quit();
    // The canvas takes the window's shape before the frame's input and drawing, which both read it.
    int ow = 0, oh = 0;
    window_.outputSize(ow, oh);
    world_.canvas().setScreen(static_cast<float>(ow), static_cast<float>(oh));
    redraw_ |= input_.takeRedraw();
    if (app_.quitRequested) return false;
    if (pacer_.held()) return true;
    Micros now = pacer_.now();
    if (now < nextFrameTime()) return true;
    window_.matchVSync(app_.pacedFrameRate());
    // Work that fell due while the loop slept runs in its own slot, as a headless run has it;
    // the slot of now then takes the input and draws.
    std::int64_t current = slotAtOrBefore(now);
    for (std::int64_t k = workSlot(); k < current && !app_.quitRequested; k = workSlot()) runSlot(k, false);
    if (!app_.quitRequested) runSlot(current, true);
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
