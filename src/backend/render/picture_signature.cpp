/*
 * Folds what decides a picture's look into one running hash, so two frames or two drawables can be
 * compared by a number. The full constructor takes the output size and every drawable in sequence;
 * DirtyRegion instead hashes one drawable at a time. Equal values mean equal looks only up to a
 * hash collision.
 */
#include "backend/render/picture_signature.h"

#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text.h"

namespace vantor {

void PictureSignature::bytes(const void* data, std::size_t size) {
    auto* p = static_cast<const unsigned char*>(data);
    // Each step multiplies what came before, so the order of the bytes matters as well as their
    // values.
    for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ p[i]) * 1099511628211ull;
}

void PictureSignature::add(std::string_view text) {
    // The length goes in first to keep neighbouring texts apart: "ab" then "c" would otherwise
    // feed the same bytes as "a" then "bc".
    add(text.size());
    bytes(text.data(), text.size());
}

PictureSignature::PictureSignature(const std::vector<Drawable>& drawables, int outputWidth, int outputHeight) {
    add(outputWidth);
    add(outputHeight);
    for (const Drawable& d : drawables) drawable(d);
}

// The draw order number is not added; in a whole list it shows through the sequence of the
// drawables.
void PictureSignature::drawable(const Drawable& d) {
    const Affine& m = d.placement.toCanvas;
    add(d.kind);
    add(d.component);
    for (float f : {m.a, m.b, m.c, m.d, m.e, m.f, d.placement.width, d.placement.height}) add(f);
    // Each kind adds the properties that change its pixels. A new visible property has to be added
    // here too, or DirtyRegion will see no change and leave the old pixels standing.
    switch (d.kind) {
        case Drawable::Kind::Image: {
            auto& image = static_cast<const Image&>(*d.component);
            add(std::string_view(image.sprite().name));
            add(image.color());
            break;
        }
        case Drawable::Kind::Sprite: {
            auto& sprite = static_cast<const SpriteRenderer&>(*d.component);
            add(std::string_view(sprite.sprite().name));
            add(sprite.color_);
            break;
        }
        case Drawable::Kind::Label: {
            auto& text = static_cast<const Text&>(*d.component);
            add(std::string_view(text.text));
            add(std::string_view(text.align));
            add(text.size);
            add(text.color);
            break;
        }
        case Drawable::Kind::SliderKnob: {
            auto& slider = static_cast<const Slider&>(*d.component);
            for (float f : {slider.value(), slider.min(), slider.max()}) add(f);
            break;
        }
        // The shade's kind, button and placement, added above, are all that is hashed for it.
        case Drawable::Kind::PressShade:
            break;
    }
}

void PictureSignature::overlay(bool shown, std::string_view caption) {
    add(shown);
    // A hidden card's caption is left out, so changing it does not make the picture count as new.
    if (shown) add(caption);
}

}  // namespace vantor
