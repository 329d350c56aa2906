#pragma once
#include <functional>
#include <vector>

namespace vantor {

// Hands the frame loop to the browser: `step` runs once per animation frame until it returns
// false. The browser calls back after the caller has returned, so everything `step` uses must
// outlive the caller; this function keeps `step` itself.
void runBrowserLoop(std::function<bool()> step);

// Runs each step in a task of its own, one after the other, so the page paints and answers
// between them; then `done`, in a task of its own too. A step that returns false ends the run
// there (it has said why); `done` is not called. Returns at once, as runBrowserLoop does.
void runInTasks(std::vector<std::function<bool()>> steps, std::function<void()> done);

}  // namespace vantor
