// The page holds the program while it is hidden: the page calls vantor_hold(1) as it goes into
// the background and vantor_hold(0) when it is back.
#include <emscripten.h>

#include <utility>

#include "backend/web/browser.h"

namespace vantor::browser {

namespace {
std::function<void(bool)>& holdListener() {
    static std::function<void(bool)> listener;
    return listener;
}
}  // namespace

void onHold(std::function<void(bool held)> listener) { holdListener() = std::move(listener); }

}  // namespace vantor::browser

extern "C" EMSCRIPTEN_KEEPALIVE void vantor_hold(int held) {
    if (auto& listener = vantor::browser::holdListener()) listener(held != 0);
}
