#include "placeholder_art.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>

namespace assetgen {

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

std::optional<Rgba> colorField(const nlohmann::json& entry, const char* key, std::string& why) {
    if (!entry.contains(key)) return std::nullopt;
    const auto& v = entry[key];
    auto c = v.is_string() ? parseColor(v.get<std::string>()) : std::nullopt;
    if (!c) why = std::string("\"") + key + "\" must be a colour \"#rrggbb\" or \"#rrggbbaa\"";
    return c;
}

// Signed distance-like coverage test for each shape, in pixel centres.
bool inside(const ArtSpec& s, float x, float y, float inset) {
    float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    if (x < inset || y < inset || x > w - inset || y > h - inset) return false;
    if (s.shape == "circle") {
        float rx = w / 2 - inset, ry = h / 2 - inset;
        float dx = (x - w / 2) / rx, dy = (y - h / 2) / ry;
        return dx * dx + dy * dy <= 1;
    }
    if (s.shape == "round" || s.shape == "card") {
        float r = std::min(w, h) * (s.shape == "card" ? 0.08f : 0.25f) - inset;
        if (r <= 0) return true;
        float cx = std::clamp(x, inset + r, w - inset - r), cy = std::clamp(y, inset + r, h - inset - r);
        float dx = x - cx, dy = y - cy;
        return dx * dx + dy * dy <= r * r;
    }
    return true;
}

Uint32 pack(const SDL_PixelFormat* f, Rgba c) { return SDL_MapRGBA(f, c.r, c.g, c.b, c.a); }

void paintShape(SDL_Surface* surface, const ArtSpec& s) {
    float border = s.outline ? std::max(2.f, std::min(s.width, s.height) / 24.f) : 0.f;
    auto* px = static_cast<Uint32*>(surface->pixels);
    int stride = surface->pitch / 4;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            Uint32 v = 0;
            if (inside(s, fx, fy, 0)) v = pack(surface->format, s.outline && !inside(s, fx, fy, border) ? *s.outline : s.fill);
            // A card has a band across its top in the outline colour, where its kind reads.
            if (s.shape == "card" && s.outline && inside(s, fx, fy, 0) && fy < s.height * 0.18f) v = pack(surface->format, *s.outline);
            px[y * stride + x] = v;
        }
}

// The largest type that fits every line inside the given box.
TTF_Font* fittingFont(const std::string& fontFile, const std::vector<std::string>& lines, int boxW, int boxH) {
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
    return TTF_OpenFont(fontFile.c_str(), 6);
}

bool paintLabel(SDL_Surface* surface, const ArtSpec& s, const std::string& fontFile, std::string& why) {
    std::vector<std::string> lines;
    std::stringstream in(s.label);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    if (lines.empty()) return true;
    int boxW = s.width * 8 / 10, boxH = s.height * 7 / 10;
    TTF_Font* font = fittingFont(fontFile, lines, boxW, boxH);
    if (!font) return why = std::string("font ") + fontFile + ": " + TTF_GetError(), false;
    int skip = TTF_FontLineSkip(font);
    int y = (s.height - skip * static_cast<int>(lines.size())) / 2;
    for (auto& l : lines) {
        if (!l.empty()) {
            Surface text(TTF_RenderUTF8_Blended(font, l.c_str(), SDL_Color{s.text.r, s.text.g, s.text.b, s.text.a}));
            if (text) {
                SDL_Rect at{(s.width - text->w) / 2, y, text->w, text->h};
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
    static const std::vector<std::string> keys{"shape", "size", "fill", "outline", "label", "text"};
    for (auto& [key, value] : entry.items())
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) return why = "unknown key \"" + key + "\"", std::nullopt;
    ArtSpec s;
    if (entry.contains("shape")) {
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
    return s;
}

bool drawPlaceholder(const ArtSpec& spec, const std::filesystem::path& file, const std::string& fontFile, std::string& why) {
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, spec.width, spec.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return why = SDL_GetError(), false;
    paintShape(surface.get(), spec);
    if (!paintLabel(surface.get(), spec, fontFile, why)) return false;
    if (IMG_SavePNG(surface.get(), file.c_str()) != 0) return why = IMG_GetError(), false;
    return true;
}

}  // namespace assetgen
