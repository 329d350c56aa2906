#include "backend/render/scene_renderer.h"

#include <cmath>

#include "backend/render/draw_list.h"
#include "backend/render/label_cache.h"
#include "backend/render/letterbox.h"
#include "backend/render/quad_painter.h"
#include "platform/ui/slider.h"
#include "backend/render/sdl_handles.h"
#include "backend/render/sprite_textures.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text.h"
#include "platform/world.h"

namespace vantor {

namespace {

// colorByte clamps each channel, so 1.7 becomes 255, a negative value 0, and 0.5 rounds to 128.
SDL_Color toSdl(Color c) { return {colorByte(c.r), colorByte(c.g), colorByte(c.b), colorByte(c.a)}; }

// Anything but the exact words "left" and "right" means centred. The Label case in draw places the
// text by the same rule, so the two must change together.
LabelCache::Align alignOf(const std::string& align) {
    if (align == "left") return LabelCache::Align::Left;
    if (align == "right") return LabelCache::Align::Right;
    return LabelCache::Align::Center;
}

// Output pixels per unit of an object's own rectangle, for sizing text crisply.
float pixelsPerUnit(const Affine& m) { return std::sqrt(std::fabs(m.a * m.d - m.b * m.c)); }

}  // namespace

constexpr SDL_Color kKnob{224, 160, 48, 255};
// A held control darkens under the finger, on every colour and over a see-through touch area.
constexpr SDL_Color kPressShade{0, 0, 0, 110};

void SceneRenderer::draw(const World& world, int outputWidth, int outputHeight) {
    draw(collectDrawables(world), outputWidth, outputHeight, world.canvas().width());
}

void SceneRenderer::draw(const std::vector<Drawable>& drawables, int outputWidth, int outputHeight, float canvasWidth, const SDL_Rect* only) {
    Letterbox box = Letterbox::fit(outputWidth, outputHeight, canvasWidth);
    Affine view = box.canvasToOutput();
    SDL_RenderSetClipRect(renderer_, only);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, kBars.r, kBars.g, kBars.b, kBars.a);
    if (only) SDL_RenderFillRect(renderer_, only);  // a clear would ignore the clip
    else SDL_RenderClear(renderer_);
    SDL_Rect canvas{static_cast<int>(std::lround(box.offsetX)), static_cast<int>(std::lround(box.offsetY)),
                    static_cast<int>(std::lround(canvasWidth * box.scale)), static_cast<int>(std::lround(kCanvasHeight * box.scale))};
    SDL_SetRenderDrawColor(renderer_, kCanvas.r, kCanvas.g, kCanvas.b, kCanvas.a);
    SDL_RenderFillRect(renderer_, &canvas);
    SDL_Rect clip = canvas;
    if (only && !SDL_IntersectRect(&canvas, only, &clip)) clip = {0, 0, 0, 0};
    SDL_RenderSetClipRect(renderer_, &clip);

    for (const Drawable& d : drawables) {
        Affine toOutput = view * d.placement.toCanvas;
        float w = d.placement.width, h = d.placement.height;
        switch (d.kind) {
            case Drawable::Kind::Image: {
                auto& image = static_cast<const Image&>(*d.component);
                SDL_Texture* t = image.sprite().none() ? nullptr : sprites_.get(image.sprite().name);
                painter_.draw(t, toOutput, w, h, toSdl(image.color()));
                break;
            }
            case Drawable::Kind::Sprite: {
                auto& sprite = static_cast<const SpriteRenderer&>(*d.component);
                if (!sprite.sprite().none()) painter_.draw(sprites_.get(sprite.sprite().name), toOutput, w, h, toSdl(sprite.color_));
                break;
            }
            case Drawable::Kind::Label: {
                auto& text = static_cast<const Text&>(*d.component);
                float k = pixelsPerUnit(toOutput);
                if (k <= 0) break;
                auto label = labels_.get(text.text, static_cast<int>(std::lround(text.size * k)), static_cast<int>(std::lround(w * k)),
                                         alignOf(text.align));
                if (!label.texture) break;
                float lw = label.width / k, lh = label.height / k;
                float x = text.align == "left" ? 0 : text.align == "right" ? w - lw : (w - lw) / 2;
                Affine at = toOutput * Affine::translate(x, (h - lh) / 2);
                // Text rendered at its output size lands on whole pixels, so no column of a glyph is doubled or lost.
                if (std::fabs(at.b) < 1e-5f && std::fabs(at.c) < 1e-5f) at.e = std::round(at.e), at.f = std::round(at.f);
                painter_.draw(label.texture, at, lw, lh, toSdl(text.color));
                break;
            }
            case Drawable::Kind::SliderKnob: {
                // The knob stands where the value lies between the slider's ends.
                auto& slider = static_cast<const Slider&>(*d.component);
                float span = slider.max() - slider.min();
                float at = span == 0 ? 0 : (slider.value() - slider.min()) / span;
                float knob = h * 0.6f;
                painter_.draw(nullptr, toOutput * Affine::translate(at * (w - knob), h * 0.1f), knob, h * 0.8f, kKnob);
                break;
            }
            case Drawable::Kind::PressShade: {
                // In the control's own outline where it has a picture, else over its whole area.
                const Image* image = d.component->object().getComponent<Image>();
                SDL_Texture* t = image && !image->sprite().none() ? sprites_.get(image->sprite().name) : nullptr;
                painter_.draw(t, toOutput, w, h, kPressShade);
                break;
            }
        }
    }
    labels_.endFrame();
    // The pictures given up here were not drawn in this frame, so the painter's looks made of
    // them go in the same breath and none outlives its texture.
    sprites_.endFrame();
    painter_.endFrame();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace vantor
