#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>

namespace vantor::bench {

// What a draw did to a 32-bit surface: the surface is filled with a colour no scene uses, `draw`
// runs, and every pixel that no longer holds it is counted, with the colours they took (up to
// kEnough). A draw that returned at once changes none; one that only cleared leaves two colours.
struct DrawnPixels {
    static constexpr std::size_t kEnough = 64;
    std::size_t changed = 0, colours = 0;
};

inline DrawnPixels pixelsChangedBy(SDL_Surface* surface, const std::function<void()>& draw) {
    const Uint32 untouched = SDL_MapRGB(surface->format, 0xFF, 0x00, 0xFE);
    SDL_FillRect(surface, nullptr, untouched);
    draw();
    DrawnPixels drawn;
    std::unordered_set<Uint32> colours;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if (row[x] == untouched) continue;
            ++drawn.changed;
            if (colours.size() < DrawnPixels::kEnough) colours.insert(row[x]);
        }
    }
    SDL_UnlockSurface(surface);
    drawn.colours = colours.size();
    return drawn;
}

// Why a frame of a full-canvas scene drew less than it was timed for, or "".
inline std::string lessThanAFullFrame(const DrawnPixels& d, int width, int height) {
    std::size_t all = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (d.changed < all * 9 / 10 || d.colours < DrawnPixels::kEnough / 4)
        return "the frame changed " + std::to_string(d.changed) + " pixels of " + std::to_string(all) + ", in " +
               std::to_string(d.colours) + " colours";
    return "";
}

}  // namespace vantor::bench
