/*
 * Reads a sprite entry into a checked ArtSpec, and draws the kind that is a plain shape with a
 * label. Drawing fills a 32-bit surface pixel by pixel, asking Coverage which colour lies at a
 * point, then sets the label over it and saves a PNG. Pictures may be drawn on several threads,
 * each with its own surface; only the label step takes a shared lock. Functions that can fail give
 * their reason through `why`.
 */
#include "placeholder_art.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <sstream>

#include "manifests.h"

namespace assetgen {

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Gives nothing both for an absent key and for a bad colour; only `why` tells them apart. It must
// therefore be empty on entry, or an absent key would look like an error to the caller.
std::optional<Rgba> colorField(const nlohmann::json& entry, const char* key, std::string& why) {
    if (!entry.contains(key)) return std::nullopt;
    const auto& v = entry[key];
    auto c = v.is_string() ? parseColor(v.get<std::string>()) : std::nullopt;
    if (!c) why = std::string("\"") + key + "\" must be a colour \"#rrggbb\" or \"#rrggbbaa\"";
    return c;
}

// Which colour of the picture covers a point: fill, outline (a border, and a card's band across
// its top, where its kind reads) or nothing.
class Coverage {
public:
    // The border is a 24th of the shorter side but at least 2 pixels: about 10.7 on a 256 square,
    // 2 on a 32 square. On that 256 square the corner radius is 64 for "round" and about 20.5 for
    // "card".
    explicit Coverage(const ArtSpec& s)
        : spec_(s), w_(static_cast<float>(s.width)), h_(static_cast<float>(s.height)),
          border_(s.outline ? std::max(2.f, std::min(w_, h_) / 24.f) : 0.f),
          kind_(s.shape == "circle" ? Kind::Circle : s.shape == "round" || s.shape == "card" ? Kind::Round : Kind::Rect),
          radius_(std::min(w_, h_) * (s.shape == "card" ? 0.08f : 0.25f)), card_(s.shape == "card") {}

    // Returns a pointer into the spec, or null outside the shape. paintShape compares these
    // pointers, so fill and outline count as different even when their colours are equal.
    const Rgba* at(float x, float y) const {
        if (!inside(x, y, 0)) return nullptr;
        // A card's band is the top 18 percent, 46 of 256 pixels, and appears only when an outline
        // colour is set.
        if (spec_.outline && (!inside(x, y, border_) || (card_ && y < h_ * 0.18f))) return &*spec_.outline;
        return &spec_.fill;
    }

private:
    enum class Kind { Rect, Round, Circle };
    // The shape shrunk by `inset` on each side: 0 tests the outer edge, the border width tests the
    // area within the border.
    bool inside(float x, float y, float inset) const {
        if (x < inset || y < inset || x > w_ - inset || y > h_ - inset) return false;
        if (kind_ == Kind::Circle) {
            // Scaled by half the width and half the height separately, so a "circle" on an oblong
            // picture is an ellipse that touches all four sides.
            float dx = (x - w_ / 2) / (w_ / 2 - inset), dy = (y - h_ / 2) / (h_ / 2 - inset);
            return dx * dx + dy * dy <= 1;
        }
        if (kind_ == Kind::Round) {
            float r = radius_ - inset;
            // A border as wide as the radius uses up the rounding, and the inner corner is square.
            if (r <= 0) return true;
            // Distance to the nearest corner centre, zero along the straight sides. With radius 64
            // and no inset, the point (10, 10) is 54 away on both axes: 5832 is more than 4096, so
            // it lies outside. The radius is at most half the shorter side, which keeps the clamp
            // bounds in order.
            float dx = x - std::clamp(x, inset + r, w_ - inset - r), dy = y - std::clamp(y, inset + r, h_ - inset - r);
            return dx * dx + dy * dy <= r * r;
        }
        return true;
    }
    // A reference, so the spec must outlive this object.
    const ArtSpec& spec_;
    float w_, h_, border_;
    Kind kind_;
    float radius_;
    bool card_;
};

Uint32 mixSamples(const SDL_PixelFormat* format, const Coverage& cover, int x, int y) {
    constexpr int kSamples = 4;
    float r = 0, g = 0, b = 0, a = 0;
    for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx)
            if (const Rgba* c = cover.at(x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples)) {
                // Colours are weighted by their alpha, so samples outside the shape thin the pixel
                // without darkening it. An opaque edge covering 8 of 16 samples keeps its full
                // colour and gets alpha 128.
                float w = c->a / 255.f;
                r += c->r * w, g += c->g * w, b += c->b * w, a += w;
            }
    // Also guards the divisions by `a` below.
    if (a <= 0) return 0;
    auto byte = [](float f) { return static_cast<Uint8>(std::clamp(f, 0.f, 255.f) + 0.5f); };
    return SDL_MapRGBA(format, byte(r / a), byte(g / a), byte(b / a), byte(a * 255 / (kSamples * kSamples)));
}

// A pixel whose corners and centre share one colour is that colour; one on an edge is the
// average of 4x4 samples, so curved edges come out smooth.
void paintShape(SDL_Surface* surface, const ArtSpec& s) {
    Coverage cover(s);
    auto* px = static_cast<Uint32*>(surface->pixels);
    // The pitch counts bytes and may include padding, so rows are stepped by it and not by the
    // width.
    int stride = surface->pitch / 4;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            float fx = static_cast<float>(x), fy = static_cast<float>(y);
            const Rgba* c = cover.at(fx + 0.5f, fy + 0.5f);
            bool uniform = cover.at(fx, fy) == c && cover.at(fx + 1, fy) == c && cover.at(fx, fy + 1) == c && cover.at(fx + 1, fy + 1) == c;
            Uint32 v = 0;
            if (!uniform) v = mixSamples(surface->format, cover, x, y);
            else if (c) v = SDL_MapRGBA(surface->format, c->r, c->g, c->b, c->a);
            px[y * stride + x] = v;
        }
}

// The largest type that fits every line inside the given box.
TTF_Font* fittingFont(const std::string& fontFile, const std::vector<std::string>& lines, int boxW, int boxH) {
    // Starts from the height of one line's share of the box, held between 6 and 160. Two lines in
    // a box 179 high start at 89, then try 80, 72 and so on.
    int size = std::max(6, boxH / static_cast<int>(std::max<std::size_t>(lines.size(), 1)));
    size = std::min(size, 160);
    for (; size >= 6; size = size * 9 / 10) {
        TTF_Font* f = TTF_OpenFont(fontFile.c_str(), size);
        if (!f) return nullptr;
        int widest = 0;
        for (auto& l : lines) {
            int w = 0, h = 0;
            TTF_SizeUTF8(f, l.c_str(), &w, &h);
            widest = std::max(widest, w);
        }
        if (widest <= boxW && TTF_FontLineSkip(f) * static_cast<int>(lines.size()) <= boxH) return f;
        TTF_CloseFont(f);
    }
    // Text too long even at size 6 is still set at size 6. The caller closes the font, whichever
    // return it came from.
    return TTF_OpenFont(fontFile.c_str(), 6);
}

// The type library is not safe to use from several threads at once.
std::mutex typeLock;

bool paintLabel(SDL_Surface* surface, const ArtSpec& s, const std::string& fontFile, std::string& why) {
    // Held until the font is closed, so labels are set one at a time while shapes are painted in
    // parallel.
    std::lock_guard<std::mutex> hold(typeLock);
    std::vector<std::string> lines;
    std::stringstream in(s.label);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    // A picture without a label returns before the font is opened, so it can be drawn without one.
    if (lines.empty()) return true;
    int boxW = s.width * 8 / 10, boxH = s.height * 7 / 10;
    TTF_Font* font = fittingFont(fontFile, lines, boxW, boxH);
    if (!font) return why = std::string("font ") + fontFile + ": " + TTF_GetError(), false;
    int skip = TTF_FontLineSkip(font);
    int y = (s.height - skip * static_cast<int>(lines.size())) / 2;
    for (auto& l : lines) {
        // An empty line renders nothing but still moves y down, which keeps blank lines in a
        // label.
        if (!l.empty()) {
            Surface text(TTF_RenderUTF8_Blended(font, l.c_str(), SDL_Color{s.text.r, s.text.g, s.text.b, s.text.a}));
            if (text) {
                SDL_Rect at{(s.width - text->w) / 2, y, text->w, text->h};
                // Blending lets the shape show through the soft edges of the letters and around
                // them.
                SDL_SetSurfaceBlendMode(text.get(), SDL_BLENDMODE_BLEND);
                SDL_BlitSurface(text.get(), nullptr, surface, &at);
            }
        }
        y += skip;
    }
    TTF_CloseFont(font);
    return true;
}

}  // namespace

std::optional<ArtSpec> readArtSpec(const nlohmann::json& entry, std::string& why) {
    if (!entry.is_object()) return why = "an entry is an object", std::nullopt;
    static const std::vector<std::string> keys{"shape", "size", "fill", "outline", "label", "text", "art", "emblem", "emblemFill"};
    for (auto& [key, value] : entry.items())
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) return why = "unknown key \"" + key + "\"", std::nullopt;
    ArtSpec s;
    if (entry.contains("shape")) {
        // A value that is no string becomes "", which the check below rejects with the same
        // message.
        s.shape = entry["shape"].is_string() ? entry["shape"].get<std::string>() : "";
        if (s.shape != "rect" && s.shape != "round" && s.shape != "circle" && s.shape != "card")
            return why = "\"shape\" is rect, round, circle or card", std::nullopt;
    }
    if (entry.contains("size")) {
        const auto& z = entry["size"];
        if (!z.is_array() || z.size() != 2 || !z[0].is_number_integer() || !z[1].is_number_integer() || z[0].get<int>() < 1 ||
            z[1].get<int>() < 1 || z[0].get<int>() > 4096 || z[1].get<int>() > 4096)
            return why = "\"size\" is [width, height], 1 to 4096 pixels", std::nullopt;
        s.width = z[0].get<int>();
        s.height = z[1].get<int>();
    }
    // `why` is still empty when this loop starts, as every earlier failure has returned;
    // colorField needs that.
    for (auto [key, target] : {std::pair<const char*, Rgba*>{"fill", &s.fill}, {"text", &s.text}}) {
        if (auto c = colorField(entry, key, why)) *target = *c;
        else if (!why.empty()) return std::nullopt;
    }
    if (auto c = colorField(entry, "outline", why)) s.outline = c;
    else if (!why.empty()) return std::nullopt;
    if (entry.contains("label")) {
        if (!entry["label"].is_string()) return why = "\"label\" is a text", std::nullopt;
        s.label = entry["label"].get<std::string>();
    }
    // Only the form of the path is checked here. Whether the drawing exists shows when it is
    // opened.
    if (entry.contains("art")) {
        const auto& a = entry["art"];
        if (!a.is_string() || !validName(a.get<std::string>()) || !a.get<std::string>().ends_with(".svg"))
            return why = "\"art\" is the path of an .svg file inside assets/", std::nullopt;
        s.art = a.get<std::string>();
    }
    if (entry.contains("emblem")) {
        const auto& e = entry["emblem"];
        if (!e.is_string() || !validName(e.get<std::string>()) || !e.get<std::string>().ends_with(".svg"))
            return why = "\"emblem\" is the path of an .svg file inside assets/", std::nullopt;
        s.emblem = e.get<std::string>();
    }
    if (auto c = colorField(entry, "emblemFill", why)) s.emblemFill = *c;
    else if (!why.empty()) return std::nullopt;
    return s;
}

bool drawPlaceholder(const ArtSpec& spec, const std::filesystem::path& file, const std::string& fontFile, std::string& why) {
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, spec.width, spec.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return why = SDL_GetError(), false;
    // The shape goes first because it overwrites every pixel, label included. It writes Uint32
    // values, which the 32-bit format chosen above must match.
    paintShape(surface.get(), spec);
    if (!paintLabel(surface.get(), spec, fontFile, why)) return false;
    if (IMG_SavePNG(surface.get(), file.c_str()) != 0) return why = IMG_GetError(), false;
    return true;
}

}  // namespace assetgen
