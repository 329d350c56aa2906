#include "backend/web/main_loop.h"

#include <emscripten.h>

#include <memory>

namespace vantor {

namespace {

std::function<bool()>& loopStep() {
    static std::function<bool()> step;
    return step;
}

void frame() {
    if (loopStep()()) return;
    emscripten_cancel_main_loop();
}

}  // namespace

void runBrowserLoop(std::function<bool()> step) {
    loopStep() = std::move(step);
    // Paced by the browser's animation frames; returns at once, leaving main's stack behind.
    emscripten_set_main_loop(frame, 0, 0);
}

}  // namespace vantor
