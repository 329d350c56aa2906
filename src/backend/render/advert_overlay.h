#pragma once
#include <SDL.h>

#include <functional>
#include <string>

namespace vantor {

class LabelCache;

// The full-screen card of a shown advert, drawn over the scene. While it shows it takes every
// press: its close box closes the advert, the rest of the card is a click on the advert.
class AdvertOverlay {
public:
    struct Card {
        std::function<bool()> showing;
        std::function<std::string()> caption;
        std::function<void()> close;
        std::function<void()> click;
    };
    explicit AdvertOverlay(Card card) : card_(std::move(card)) {}

    bool showing() const { return card_.showing && card_.showing(); }
    std::string caption() const { return card_.caption ? card_.caption() : std::string("Advert"); }
    // A press at a canvas point while the card shows, on a canvas that wide.
    void press(float x, float y, float canvasWidth);
    void draw(SDL_Renderer* renderer, LabelCache& labels, int outputWidth, int outputHeight, float canvasWidth) const;

    // Where the card and its close box lie on the 1920-wide canvas; on a wider or narrower one
    // they keep to its centre, and the veil covers it all.
    static constexpr float kCard[4] = {240, 90, 1440, 900};
    static constexpr float kClose[4] = {1580, 110, 80, 80};

private:
    Card card_;
};

}  // namespace vantor
