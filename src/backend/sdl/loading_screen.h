#pragma once
#include <SDL.h>

#include <cstddef>

namespace vantor {

class GameWindow;

// A progress bar across the canvas while the assets load at start.
void drawLoadingBar(GameWindow& window, std::size_t done, std::size_t total);

}  // namespace vantor
