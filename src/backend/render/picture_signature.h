#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "backend/render/draw_list.h"

namespace vantor {

// A fingerprint of everything a frame's picture is made of: each drawable's placement, sprite,
// colour, text and slider value, the output's size and anything drawn over the scene. Two frames
// with the same fingerprint draw the same pixels, so the window draws only when it changes, and
// no code that changes what is shown has to report it.
class PictureSignature {
public:
    PictureSignature() = default;
    PictureSignature(const std::vector<Drawable>& drawables, int outputWidth, int outputHeight);
    // Folds in one drawable: where it lies and what it shows.
    void drawable(const Drawable& d);
    // Folds in what is drawn over the scene (an advert card and its caption).
    void overlay(bool shown, std::string_view caption);
    std::uint64_t value() const { return hash_; }

private:
    void bytes(const void* data, std::size_t size);
    template <class T>
    void add(const T& v) {
        bytes(&v, sizeof v);
    }
    void add(std::string_view text);
    std::uint64_t hash_ = 14695981039346656037ull;  // FNV-1a
};

}  // namespace vantor
