// The browser's back gesture (and a replay's `back`) as the phone's back key, so it goes through
// the same path as the window's Escape.
#include <SDL.h>
#include <emscripten.h>

#include "backend/web/browser.h"

namespace vantor::browser {

void pressBack() {
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.state = SDL_PRESSED;
    down.key.keysym.sym = SDLK_AC_BACK;
    down.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&down);
    SDL_Event up = down;
    up.type = SDL_KEYUP;
    up.key.state = SDL_RELEASED;
    SDL_PushEvent(&up);
}

}  // namespace vantor::browser

extern "C" EMSCRIPTEN_KEEPALIVE void vantor_back() { vantor::browser::pressBack(); }
