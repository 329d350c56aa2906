/*
 * Fills the {{...}} slots of an SVG drawing with colours, label text and an emblem taken from an
 * ArtSpec. fillSlots copies the text between slots and asks slot() for each replacement; a slot it
 * cannot fill ends the whole template with a reason. An emblem is itself a template, so its slots
 * go through fillSlots again before it is set into the art. Labels are sized from text widths
 * measured with the real font, under a lock shared by all measuring.
 */
#include "svg_template.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <sstream>

namespace assetgen {

namespace {

// The type library is not safe to use from several threads at once.
std::mutex measureLock;

// Widths are measured at this one size and scaled, so a larger value means less rounding in the
// result.
constexpr int kMeasureSize = 100;
constexpr double kLineSpacing = 1.18;

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

double fittingSize(const std::vector<std::string>& lines, double width, double height, const TypeMeasure& type) {
    double widest = 0;
    for (auto& l : lines) widest = std::max(widest, type.widthPerUnit(l));
    double byHeight = height / (kLineSpacing * static_cast<double>(std::max<std::size_t>(lines.size(), 1)));
    return widest > 0 ? std::min(width / widest, byHeight) : byHeight;
}

// The blank nearest the middle, so the two lines come out about as long.
std::vector<std::string> splitInTwo(const std::string& line) {
    std::size_t best = std::string::npos;
    // Compares twice the position with the length, which avoids halves. In "red fire truck" (14
    // long) the blanks at 3 and 8 are off by 8 and 2, so it splits after "fire". On a tie the
    // earlier blank stays.
    for (std::size_t i = line.find(' '); i != std::string::npos; i = line.find(' ', i + 1))
        if (best == std::string::npos || std::abs(static_cast<long>(2 * i) - static_cast<long>(line.size())) <
                                             std::abs(static_cast<long>(2 * best) - static_cast<long>(line.size())))
            best = i;
    if (best == std::string::npos) return {line};
    return {line.substr(0, best), line.substr(best + 1)};
}

// Label text comes from the manifest and goes into XML, where a bare & or < would break the
// drawing. Other bytes pass unchanged, so UTF-8 survives.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

// Leaves the alpha out; a drawing that wants it asks for the "alpha" variant as a separate
// opacity.
std::string hex(const Rgba& c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
    return buf;
}

// Towards white (amount > 0) or black (amount < 0).
Rgba shade(const Rgba& c, double amount) {
    // Moves each channel a share of the way to the target and keeps the alpha: 100 lightened by
    // 0.45 gives 170, 200 darkened by 0.4 gives 120.
    double target = amount > 0 ? 255 : 0, t = std::abs(amount);
    auto mix = [&](std::uint8_t v) { return static_cast<std::uint8_t>(v + (target - v) * t + 0.5); };
    return {mix(c.r), mix(c.g), mix(c.b), c.a};
}

std::optional<std::string> colourSlot(const Rgba& c, const std::string& variant) {
    if (variant.empty()) return hex(c);
    if (variant == "light") return hex(shade(c, 0.45));
    if (variant == "dark") return hex(shade(c, -0.4));
    if (variant == "deep") return hex(shade(c, -0.72));
    if (variant == "alpha") return number(c.a / 255.0);
    return std::nullopt;
}

std::string labelElements(const ArtSpec& spec, double x, double y, double w, double h, const TypeMeasure& type) {
    LabelLayout layout = fitLabel(spec.label, w, h, type);
    // The lines are centred as a block. Two lines of size 30 in a box 100 high take 70.8, so the
    // first starts 14.6 down and its baseline is at 43.1. An empty label has no lines and the slot
    // simply vanishes.
    double lineHeight = layout.size * kLineSpacing;
    double top = y + (h - lineHeight * static_cast<double>(layout.lines.size())) / 2;
    std::string out;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        // The baseline sits so that capitals are centred in their line.
        double baseline = top + lineHeight * (static_cast<double>(i) + 0.5) + layout.size * 0.36;
        out += "<text x=\"" + number(x + w / 2) + "\" y=\"" + number(baseline) + "\" font-size=\"" + number(layout.size) +
               "\" text-anchor=\"middle\">" + escaped(layout.lines[i]) + "</text>";
    }
    return out;
}

// Declared early because the calls form a ring: fillSlots, slot, emblemElements and back to
// fillSlots.
std::optional<std::string> fillSlots(const std::string& svg, const ArtSpec& spec, const TypeMeasure& type, std::string& why);

// The emblem drawing inside a box of the art: its own slots filled with the emblem's colour,
// its ids made its own so they meet none of the art's.
std::optional<std::string> emblemElements(const ArtSpec& spec, double x, double y, double size, const TypeMeasure& type) {
    if (spec.emblemSvg.empty()) return "";
    // Keeps only what is between the opening svg tag and the last closing one, so an XML header or
    // outer size does not end up inside the art.
    auto open = spec.emblemSvg.find("<svg"), start = spec.emblemSvg.find('>', open), end = spec.emblemSvg.rfind("</svg>");
    if (open == std::string::npos || start == std::string::npos || end == std::string::npos || end < start) return std::nullopt;
    // A fresh spec holding only the emblem's colour. Its own emblem text is empty, so an emblem
    // slot inside an emblem yields nothing and the recursion ends.
    ArtSpec own;
    own.fill = spec.emblemFill;
    std::string why;
    auto inner = fillSlots(spec.emblemSvg.substr(start + 1, end - start - 1), own, type, why);
    if (!inner) return std::nullopt;
    // Ids and the url(#...) references to them get the same prefix, so they still match: "a"
    // becomes "emblem-a" in both.
    for (const char* pattern : {"id=\"", "url(#"})
        for (std::size_t at = 0; (at = inner->find(pattern, at)) != std::string::npos;) {
            at += std::string(pattern).size();
            inner->insert(at, "emblem-");
        }
    char scale[32];
    // Five decimals, because number() would round too far: 20 / 256 is 0.07813 here, but 0.08
    // would draw the emblem 20.48 wide.
    std::snprintf(scale, sizeof scale, "%.5f", size / 256);  // emblems are drawn on a 256 square
    return "<g transform=\"translate(" + number(x) + " " + number(y) + ") scale(" + scale + ")\">" + *inner + "</g>";
}

std::optional<std::string> slot(const std::string& body, const ArtSpec& spec, const TypeMeasure& type) {
    std::stringstream in(body);
    std::string head;
    in >> head;
    if (head == "emblem") {
        double x, y, size;
        if (!(in >> x >> y >> size) || size <= 0) return std::nullopt;
        return emblemElements(spec, x, y, size, type);
    }
    if (head == "label") {
        double x, y, w, h;
        if (!(in >> x >> y >> w >> h) || w <= 0 || h <= 0) return std::nullopt;
        return labelElements(spec, x, y, w, h, type);
    }
    // "fill:dark" splits into the colour "fill" and the variant "dark"; without a colon the
    // variant is empty and means the plain colour.
    std::string colour = head.substr(0, head.find(':'));
    std::string variant = head.find(':') == std::string::npos ? "" : head.substr(head.find(':') + 1);
    if (colour == "fill") return colourSlot(spec.fill, variant);
    if (colour == "text") return colourSlot(spec.text, variant);
    // Art without an outline colour gets a darker fill in its place, and variants then apply to
    // that shade.
    if (colour == "outline") return colourSlot(spec.outline.value_or(shade(spec.fill, -0.4)), variant);
    return std::nullopt;
}

}  // namespace

TypeMeasure::TypeMeasure(const std::string& fontFile) {
    std::lock_guard<std::mutex> hold(measureLock);
    font_ = TTF_OpenFont(fontFile.c_str(), kMeasureSize);
}

TypeMeasure::~TypeMeasure() {
    std::lock_guard<std::mutex> hold(measureLock);
    if (font_) TTF_CloseFont(font_);
}

double TypeMeasure::widthPerUnit(const std::string& line) const {
    if (!font_ || line.empty()) return 0;
    std::lock_guard<std::mutex> hold(measureLock);
    int w = 0, h = 0;
    TTF_SizeUTF8(font_, line.c_str(), &w, &h);
    return static_cast<double>(w) / kMeasureSize;
}

LabelLayout fitLabel(const std::string& label, double width, double height, const TypeMeasure& type) {
    LabelLayout best{splitLines(label), 0};
    if (best.lines.empty()) return best;
    best.size = fittingSize(best.lines, width, height, type);
    // Only a label written as one line may be split; line breaks in the manifest are kept. If one
    // line fits at size 40, the split must fit at more than 46 to win.
    if (best.lines.size() == 1) {
        std::vector<std::string> two = splitInTwo(best.lines[0]);
        double size = two.size() == 2 ? fittingSize(two, width, height, type) : 0;
        if (size > best.size * 1.15) best = {two, size};  // two lines only when clearly larger
    }
    return best;
}

std::optional<std::string> fillTemplate(const std::string& svg, const ArtSpec& spec, const TypeMeasure& type, std::string& why) {
    return fillSlots(svg, spec, type, why);
}

namespace {

std::optional<std::string> fillSlots(const std::string& svg, const ArtSpec& spec, const TypeMeasure& type, std::string& why) {
    std::string out;
    std::size_t at = 0;
    for (std::size_t open; (open = svg.find("{{", at)) != std::string::npos;) {
        std::size_t close = svg.find("}}", open);
        if (close == std::string::npos) return why = "a {{ without its }}", std::nullopt;
        std::string body = svg.substr(open + 2, close - open - 2);
        auto filled = slot(body, spec, type);
        if (!filled) return why = "no slot {{" + body + "}} (fill, text, outline[:light|dark|deep|alpha], label X Y W H, emblem X Y SIZE)", std::nullopt;
        out += svg.substr(at, open - at) + *filled;
        // The search goes on behind the slot in the source, not in the filled text, so braces
        // inside a label are never taken for a slot.
        at = close + 2;
    }
    return out + svg.substr(at);
}

}  // namespace

}  // namespace assetgen
