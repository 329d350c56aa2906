#pragma once
#include <functional>

namespace vantor {

// Hands the frame loop to the browser: `step` runs once per animation frame until it returns
// false. The browser calls back after the caller has returned, so everything `step` uses must
// outlive the caller; this function keeps `step` itself.
void runBrowserLoop(std::function<bool()> step);

}  // namespace vantor
