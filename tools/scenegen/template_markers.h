#pragma once
// While blocks are worked out, a placeholder stands in a text as one marker character, its
// column's name and another marker, so that finding a column's value in a text, or what two
// texts share, never cuts a placeholder open. Scene texts hold no control characters, so the
// markers are free; they turn into braces when the scene is written.
#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <string_view>

#include "scene_node.h"

namespace scenegen::templating {

inline constexpr char kOpen = '\x01', kClose = '\x02';

inline std::string marker(const std::string& column) { return std::string(1, kOpen) + column + kClose; }
inline bool textHoldsMarker(std::string_view s) { return s.find_first_of("\x01\x02") != std::string_view::npos; }
// Whether a cut at `at` falls between a placeholder's markers.
inline bool insideMarker(const std::string& s, std::size_t at) {
    std::size_t open = s.rfind(kOpen, at == 0 ? 0 : at - 1), close = s.rfind(kClose, at == 0 ? 0 : at - 1);
    if (at == 0) return false;
    return open != std::string::npos && (close == std::string::npos || close < open);
}

inline bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

inline bool holdsMarker(const json& v) {
    if (v.is_string()) return textHoldsMarker(v.get_ref<const std::string&>());
    if (v.is_array())
        return std::any_of(v.begin(), v.end(), [](const json& e) { return holdsMarker(e); });
    if (v.is_object())
        for (auto& [key, e] : v.items())
            if (textHoldsMarker(key) || holdsMarker(e)) return true;
    return false;
}

// The columns of the blocks inside a value: an outer block names its own columns otherwise, so
// that none of its placeholders in an inner block is taken for the inner row's.
inline void innerColumns(const json& v, std::set<std::string>& out) {
    if (v.is_array())
        for (auto& e : v) innerColumns(e, out);
    if (!v.is_object()) return;
    for (auto& [key, e] : v.items()) {
        if (key == "@each" && e.is_object() && e.contains("columns"))
            for (auto& c : e["columns"]) out.insert(c.get<std::string>());
        else innerColumns(e, out);
    }
}

inline std::size_t written(const json& v) { return v.dump().size(); }

// A text as the scene file writes it: braces doubled, markers turned into braces.
inline std::string patternText(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '{' || c == '}') out += c;
        out += c == kOpen ? '{' : c == kClose ? '}' : c;
    }
    return out;
}


}  // namespace scenegen::templating
