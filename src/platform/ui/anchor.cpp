/*
 * Finds anchors by name in a fixed table, checks that an anchor's shares are usable, and applies
 * one to a rectangle when its parent grows.
 */
#include "platform/ui/anchor.h"

namespace vantor {

namespace {

struct NamedAnchor {
    std::string_view name;
    Anchor anchor;
};
// Minimums and maximums: 0 pins an edge to the parent's left or top, 1 to its right or bottom.
constexpr NamedAnchor kNamed[] = {
    {"center", {0.5f, 0.5f, 0.5f, 0.5f}},   {"left", {0, 0.5f, 0, 0.5f}},      {"right", {1, 0.5f, 1, 0.5f}},
    {"top", {0.5f, 0, 0.5f, 0}},            {"bottom", {0.5f, 1, 0.5f, 1}},    {"top-left", {0, 0, 0, 0}},
    {"top-right", {1, 0, 1, 0}},            {"bottom-left", {0, 1, 0, 1}},     {"bottom-right", {1, 1, 1, 1}},
    {"left-right", {0, 0.5f, 1, 0.5f}},     {"top-bottom", {0.5f, 0, 0.5f, 1}}, {"fill", {0, 0, 1, 1}},
};

// NaN fails both comparisons, so validAnchor rejects it too.
bool share(float v) { return v >= 0 && v <= 1; }

}  // namespace

std::optional<Anchor> anchorNamed(std::string_view name) {
    for (const NamedAnchor& n : kNamed)
        if (n.name == name) return n.anchor;
    return std::nullopt;
}

bool validAnchor(const Anchor& a) {
    return share(a.minX) && share(a.minY) && share(a.maxX) && share(a.maxY) && a.minX <= a.maxX && a.minY <= a.maxY;
}

// The min shares move the corner and the gap between min and max stretches the size: for a parent
// 100 wider, "right" adds 100 to x and keeps w, while "fill" keeps x and adds 100 to w.
Rect anchoredRect(const Rect& r, const Anchor& a, float grownWidth, float grownHeight) {
    return {r.x + a.minX * grownWidth, r.y + a.minY * grownHeight, r.w + (a.maxX - a.minX) * grownWidth,
            r.h + (a.maxY - a.minY) * grownHeight};
}

}  // namespace vantor
