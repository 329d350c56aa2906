// The player's first touch, click or key: the page calls vantor_touch() from inside that event's
// handler, where a browser lets the page open its sound.
#include <emscripten.h>

#include <utility>

#include "backend/web/browser.h"

namespace vantor::browser {

namespace {
std::function<void()>& touchListener() {
    static std::function<void()> listener;
    return listener;
}
}  // namespace

void onFirstTouch(std::function<void()> listener) { touchListener() = std::move(listener); }

}  // namespace vantor::browser

extern "C" EMSCRIPTEN_KEEPALIVE void vantor_touch() {
    // Once: the listener goes before it runs, so a touch inside it calls nothing again.
    if (auto listener = std::exchange(vantor::browser::touchListener(), nullptr)) listener();
}
