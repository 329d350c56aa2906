// The layout's data file and the rules the generator holds it to: the shipped file reads, and a
// layout with a control under the touch target, print under the smallest, tabs wider than the
// narrowest canvas or an unknown anchor is refused with the entry and the rule; a control the
// layout writes too small is refused by its path.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "screen_layout.h"
#include "touch_targets.h"

namespace scenegen {
namespace {

// Reads the shipped file anew on each call. If it can't be opened the result is an empty string,
// which nlohmann::json::parse rejects by throwing, so the tests that edit the text stop there.
std::string shippedText() {
    std::ifstream in(std::string(VANTOR_TEST_DIR) + "/../tools/scenegen/screen_layout.json");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(ScreenLayout, TheShippedLayoutReadsAsTheGeneratorUsesIt) {
    ScreenLayout l = readScreenLayout(shippedText(), "screen_layout.json");
    EXPECT_EQ(l.leastWidth, 1440);
    EXPECT_EQ(l.mostWidth, 2520);
    EXPECT_EQ(l.deckAnchor, "right");
    // Only these two values are compared with the built-in copy; another field needs its own line
    // here to be covered.
    EXPECT_EQ(screenLayout().touchTarget, l.touchTarget) << "the built-in copy is the file";
    EXPECT_EQ(screenLayout().perPage, l.perPage);
}

TEST(ScreenLayout, ALayoutThatBreaksARuleIsRefusedWithItsEntryAndTheRule) {
    struct Case {
        const char* entry;  // a path in the file, dot-separated
        nlohmann::json value;
        // Looked for right after the file name and as a substring, so a case may give just the
        // start of the message.
        const char* problem;
    };
    // A rule that spans several values names their group: index.columns is reported as index,
    // canvas.leastWidth as canvas.
    const Case cases[] = {
        {"deck.bar", 100, "deck.bar: 100 is under the 118 canvas px touch target (48 dp on a 2400x1080 phone)"},
        {"deck.tileHeight", 90, "deck.tileHeight: 90 is under the 118 canvas px touch target"},
        {"index.tabWidth", 110, "index.tabWidth: 110 is under the 118 canvas px touch target"},
        {"devicePrint", 40, "devicePrint: at the devices' smallest size it is under the smallest print (34)"},
        {"index.columns", 6, "index: its tabs are wider than the group index on the narrowest canvas"},
        {"deck.perPage", 6, "deck.perPage: the tiles do not fit between the deck's header and footer"},
        {"menu.anchor", "middle", "menu.anchor: must name an anchor"},
        {"print", "big", "print: must be a number above 0"},
        {"deck.perPage", 2.5, "deck.perPage: must be a whole number, 1 or more"},
        {"canvas.leastWidth", 2000, "canvas: 1080 tall, its widths about its own"},
    };
    for (const Case& c : cases) {
        // Parsed afresh for each case, so one case's broken value can't trip the next.
        nlohmann::json doc = nlohmann::json::parse(shippedText());
        nlohmann::json* at = &doc;
        std::string entry = c.entry;
        // Each pass steps into the part before the dot and cuts it off: deck.bar moves the pointer
        // to the deck object and leaves bar. An entry without a dot, such as print, is set on the
        // document itself. The non-const [] adds a misspelt key instead of failing.
        for (std::size_t dot; (dot = entry.find('.')) != std::string::npos; entry = entry.substr(dot + 1)) at = &(*at)[entry.substr(0, dot)];
        (*at)[entry] = c.value;
        try {
            readScreenLayout(doc.dump(), "layout.json");
            ADD_FAILURE() << c.entry << " " << c.value << " was taken";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("layout.json: ") + c.problem), std::string::npos) << e.what();
        }
    }
    // A key left out must be refused as well; here only the exception's type is checked.
    nlohmann::json missing = nlohmann::json::parse(shippedText());
    missing["deck"].erase("bar");
    EXPECT_THROW(readScreenLayout(missing.dump(), "layout.json"), std::runtime_error);
}

TEST(TouchTargets, AControlTooSmallIsRefusedByItsPathUnderItsParentsScale) {
    Scene scene("T");
    Node& canvas = scene.root("Canvas").rect(0, 0, 1920, 1080);
    canvas.child("Big").rect(0, 0, 200, 120).image("").button();
    canvas.child("Picture").rect(0, 0, 50, 50).image("", false).button();  // lets touches through: no control
    Node& half = canvas.child("Half").rect(0, 0, 400, 400).scale(0.5f);
    // The parent's scale makes this 200x200 button 100x100 on the canvas, under 118, though its
    // own rect is large enough.
    half.child("Shrunk").rect(0, 0, 200, 200).image("").button();
    Node& stage = canvas.child("Stage").rect(0, 0, 400, 400);
    stage.child("Device").rect(0, 0, 50, 50).image("").button();
    try {
        // The listed path excuses the 50x50 Device below it. Big passes because its shorter side
        // is 120.
        checkTouchTargets(scene, 118, {"Canvas/Stage"});
        ADD_FAILURE() << "a 100x100 control was taken";
    } catch (const std::runtime_error& e) {
        std::string why = e.what();
        EXPECT_NE(why.find("Canvas/Half/Shrunk: 100x100 canvas px"), std::string::npos) << why;
        EXPECT_EQ(why.find("Canvas/Big"), std::string::npos) << why;
        EXPECT_EQ(why.find("Picture"), std::string::npos) << why;
        EXPECT_EQ(why.find("Stage"), std::string::npos) << why;
    }
}

}  // namespace
}  // namespace scenegen
