/*
 * Turns the layout's JSON text into a ScreenLayout and refuses one whose parts don't fit together.
 * Reader looks up each value by a dotted path and checks its type and range; once all are read,
 * readScreenLayout compares them with one another. Any failure throws with the file name, the path
 * and the broken rule. screenLayout() does this once for the built-in text and hands out the same
 * result afterwards.
 */
#include "screen_layout.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "platform/ui/anchor.h"

namespace scenegen {

extern const char* const kScreenLayoutText;  // screen_layout.json, built in

namespace {

using nlohmann::json;

class Reader {
public:
    Reader(const std::string& text, std::string file) : file_(std::move(file)) {
        // With exceptions turned off, bad syntax yields a discarded value, which is not an object,
        // so the next line reports both cases.
        doc_ = json::parse(text, nullptr, false);
        if (!doc_.is_object()) throw std::runtime_error(file_ + ": not a JSON object");
    }
    float number(const std::string& at) const {
        const json& v = find(at);
        // Zero is refused too, so positions such as deck.x must also be above 0.
        if (!v.is_number() || v.get<double>() <= 0) fail(at, "must be a number above 0");
        return v.get<float>();
    }
    int count(const std::string& at) const {
        const json& v = find(at);
        // A value written as 3.0 is refused, since JSON parsing stores it as a float.
        if (!v.is_number_integer() || v.get<int>() < 1) fail(at, "must be a whole number, 1 or more");
        return v.get<int>();
    }
    std::string anchor(const std::string& at) const {
        const json& v = find(at);
        if (!v.is_string() || !vantor::anchorNamed(v.get<std::string>())) fail(at, "must name an anchor (left, right, left-right, top-right, ...)");
        return v.get<std::string>();
    }
    [[noreturn]] void fail(const std::string& at, const std::string& why) const { throw std::runtime_error(file_ + ": " + at + ": " + why); }

private:
    // Walks one key per dot: "deck.bar" looks up "deck", then "bar" inside it. The contains test
    // must come before the const operator[], which has no defined result for a missing key, and
    // the error names the whole path.
    const json& find(const std::string& at) const {
        const json* v = &doc_;
        for (std::size_t start = 0; start <= at.size();) {
            std::size_t dot = at.find('.', start);
            std::string key = at.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
            if (!v->is_object() || !v->contains(key)) fail(at, "missing");
            v = &(*v)[key];
            if (dot == std::string::npos) break;
            start = dot + 1;
        }
        return *v;
    }
    std::string file_;
    json doc_;
};

void check(const Reader& r, bool holds, const std::string& at, const std::string& rule) {
    if (!holds) r.fail(at, rule);
}

}  // namespace

ScreenLayout readScreenLayout(const std::string& text, const std::string& file) {
    Reader r(text, file);
    ScreenLayout l{};
    // Values are read in this order and the first bad one throws, so the checks below can count on
    // every number being positive.
    l.canvasW = r.number("canvas.width"), l.canvasH = r.number("canvas.height");
    l.leastWidth = r.number("canvas.leastWidth"), l.mostWidth = r.number("canvas.mostWidth");
    l.touchTarget = r.number("touchTarget");
    l.print = r.number("print"), l.devicePrint = r.number("devicePrint"), l.smallestDeviceScale = r.number("smallestDeviceScale");
    l.menuW = r.number("menu.width"), l.menuAnchor = r.anchor("menu.anchor"), l.badgeAnchor = r.anchor("badge.anchor");
    l.stageH = r.number("stage.height"), l.stageAnchor = r.anchor("stage.anchor");
    l.controlsAnchor = r.anchor("controls.anchor"), l.swipeAnchor = r.anchor("controls.swipe"), l.sliderAnchor = r.anchor("controls.slider");
    l.deckX = r.number("deck.x"), l.deckY = r.number("deck.y"), l.deckW = r.number("deck.width"), l.deckH = r.number("deck.height");
    l.deckAnchor = r.anchor("deck.anchor");
    l.bar = r.number("deck.bar"), l.perPage = r.count("deck.perPage");
    l.tileW = r.number("deck.tileWidth"), l.tileH = r.number("deck.tileHeight"), l.tileGap = r.number("deck.tileGap");
    l.pageTitleH = r.number("deck.pageTitle");
    l.tabColumns = r.count("index.columns");
    l.tabW = r.number("index.tabWidth"), l.tabH = r.number("index.tabHeight"), l.tabGap = r.number("index.gap"), l.tabTop = r.number("index.top");

    // Every control the layout sizes is a full touch target.
    const std::string target = "is under the " + std::to_string(static_cast<int>(l.touchTarget)) + " canvas px touch target (48 dp on a 2400x1080 phone)";
    // Each size is paired with its path so that the message points at the key to change.
    for (auto [at, size] : std::vector<std::pair<const char*, float>>{{"deck.bar", l.bar}, {"deck.tileHeight", l.tileH}, {"deck.tileWidth", l.tileW},
                                                                       {"index.tabHeight", l.tabH}, {"index.tabWidth", l.tabW}})
        check(r, size >= l.touchTarget, at, std::to_string(static_cast<int>(size)) + " " + target);
    // Print on a device shrinks with it: a devicePrint of 40 at a scale of 0.5 comes out at 20,
    // which passes only if print is 20 or less.
    check(r, l.devicePrint * l.smallestDeviceScale >= l.print, "devicePrint",
          "at the devices' smallest size it is under the smallest print (" + std::to_string(static_cast<int>(l.print)) + ")");
    check(r, l.canvasH == 1080 && l.leastWidth <= l.canvasW && l.canvasW <= l.mostWidth, "canvas", "1080 tall, its widths about its own");
    // A row of n tabs has n - 1 gaps: 3 tabs of 200 with gaps of 10 take 620, and the fixed 8
    // makes 628. That must fit beside the menu on the narrowest canvas, not just the nominal one.
    const float grid = static_cast<float>(l.tabColumns) * l.tabW + static_cast<float>(l.tabColumns - 1) * l.tabGap + 8;
    check(r, grid <= l.leastWidth - l.menuW, "index", "its tabs are wider than the group index on the narrowest canvas");
    const float pages = l.deckH - 2 * l.bar - 12;
    // Each tile is counted with a gap and the last gap is taken off again: 4 tiles of 100 with
    // gaps of 10 take 440 - 10 = 430, to which the page title and 6 are added.
    check(r, l.pageTitleH + 6 + static_cast<float>(l.perPage) * (l.tileH + l.tileGap) - l.tileGap <= pages, "deck.perPage",
          "the tiles do not fit between the deck's header and footer");
    check(r, l.tileW + 2 * l.tileGap <= l.deckW, "deck.tileWidth", "wider than the deck");
    // Measured on the nominal canvas width, with deck.x as the deck's left edge; the deck may
    // touch the canvas's right edge but not the menu.
    check(r, l.deckX + l.deckW <= l.canvasW && l.menuW < l.deckX, "deck", "lies off the canvas or over the menu");
    return l;
}

const ScreenLayout& screenLayout() {
    // Built on the first call, so a bad layout throws there; the path passed in serves only for
    // error messages, as no file is opened.
    static const ScreenLayout layout = readScreenLayout(kScreenLayoutText, "tools/scenegen/screen_layout.json");
    return layout;
}

}  // namespace scenegen
