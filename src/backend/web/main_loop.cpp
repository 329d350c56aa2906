#include "backend/web/main_loop.h"

#include <emscripten.h>

#include <memory>

namespace vantor {

namespace {

std::function<bool()>& loopStep() {
    static std::function<bool()> step;
    return step;
}

struct Tasks {
    std::vector<std::function<bool()>> steps;
    std::function<void()> done;
    std::size_t next = 0;
};

void nextTask(void* arg) {
    auto* tasks = static_cast<Tasks*>(arg);
    if (tasks->next < tasks->steps.size()) {
        if (!tasks->steps[tasks->next++]()) return delete tasks;
        // A timer of 0 ms: the browser paints and handles input before it fires.
        return emscripten_async_call(nextTask, tasks, 0);
    }
    auto done = std::move(tasks->done);
    delete tasks;
    done();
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

void runInTasks(std::vector<std::function<bool()>> steps, std::function<void()> done) {
    emscripten_async_call(nextTask, new Tasks{std::move(steps), std::move(done)}, 0);
}

}  // namespace vantor
