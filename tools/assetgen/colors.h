/*
 * Turns a hex colour string into four 8-bit channels, refusing other lengths and non-hex digits;
 * alpha keeps its opaque default when the text has only six digits.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace assetgen {

struct Rgba {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

// "#rrggbb" or "#rrggbbaa".
inline std::optional<Rgba> parseColor(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    auto hex = [&](std::size_t at, std::uint8_t& out) {
        unsigned v = 0;
        for (std::size_t i = at; i < at + 2; ++i) {
            char c = text[i];
            int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (d < 0) return false;
            // For "8f" v goes from 0 to 8 and then to 8 * 16 + 15 = 143; two digits reach at most
            // 255, so the cast below loses nothing.
            v = v * 16 + static_cast<unsigned>(d);
        }
        out = static_cast<std::uint8_t>(v);
        return true;
    };
    Rgba c;
    if (!hex(1, c.r) || !hex(3, c.g) || !hex(5, c.b)) return std::nullopt;
    if (text.size() == 9 && !hex(7, c.a)) return std::nullopt;
    return c;
}

}  // namespace assetgen
