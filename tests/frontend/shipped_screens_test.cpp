// Screenshots of the shipped main scene at 1920x1080, where a screen pixel is a canvas pixel,
// checked where a player would look: the pick frame shows on every card colour, and the open
// group index hides what lies under it.
#include <gtest/gtest.h>

#include "media_files.h"
#include "support/fixture.h"

namespace vantor::test {
namespace {

// Shoots the main scene after a script; the screenshot goes to a file of the test's own.
Picture shootMain(const TempDir& dir, const std::string& steps) {
    std::string shot = dir.file("shot.png").string();
    std::string err;
    int status = runSim({"--headless", "--scene", "Main", "--settings", dir.file("settings.json").string(), "--script", "-", "--size",
                         "1920x1080"},
                        nullptr, &err, steps + "5.00 screenshot " + shot + "\n5.10 quit\n");
    EXPECT_EQ(status, 0) << err;
    return readPicture(shot);
}

int brightness(Picture::Rgb c) { return (c.r + c.g + c.b) / 3; }

struct PickedCard {
    const char* what;
    const char* page;
    int nexts;  // presses of Next from the group's first page
    const char* card;
    float x, y;  // the card's top left on the canvas
};

TEST(ShippedScreens, ThePickFrameShowsOnEveryCardColour) {
    const std::string deck = "Canvas/Decks/CardSelecter/";
    // The deck's pages start at (1470, 134); a page's cards sit in one column of 428x146 tiles,
    // 152 apart, below the page's title.
    const std::vector<PickedCard> cards = {
        {"red hero card", "Page_Vantor_1", 0, "Pick_Vantor", 1476, 184},
        {"purple final form card", "Page_Vantor_1", 0, "Pick_FFR_Vantor", 1476, 336},
        {"green final attack card", "Page_Vantor_1", 0, "Pick_FAR_Vantor", 1476, 488},
        {"orange attack card", "Page_Vantor_1", 0, "Pick_VantorBlast", 1476, 640},
        {"yellow final card", "Page_Vantor_3", 2, "Pick_FVAF_Vantor", 1476, 336},
    };
    for (const PickedCard& c : cards) {
        TempDir dir;
        std::string steps = "0.20 click Canvas/Menu/Device_Vantor\n0.30 click " + deck + "Header/Groups\n0.40 click " + deck +
                            "GroupIndex/Tab_Vantor_1\n";
        for (int n = 0; n < c.nexts; ++n) steps += "0.4" + std::to_string(n + 1) + " click " + deck + "Header/Next\n";
        steps += "0.50 click " + deck + "Pages/" + c.page + "/" + c.card + "\n";
        Picture p = shootMain(dir, steps);
        ASSERT_EQ(p.width, 1920) << c.what;
        // Half-way down the card's left edge: a dark band outside, a bright one inside it.
        const int y = static_cast<int>(c.y + 73);
        int darkest = 255, brightest = 0;
        for (int dx = 0; dx < 12; ++dx) {
            int b = brightness(p.at(static_cast<int>(c.x) + dx, y));
            darkest = std::min(darkest, b);
            brightest = std::max(brightest, b);
        }
        EXPECT_LE(darkest, 40) << c.what;
        EXPECT_GE(brightest, 215) << c.what;
    }
}

TEST(ShippedScreens, TheOpenGroupIndexHidesTheDeckAndTheStageUnderIt) {
    TempDir dir;
    Picture p = shootMain(dir, "0.20 click Canvas/Menu/Device_Vantor\n0.30 click Canvas/Decks/CardSelecter/Header/Groups\n");
    const Picture::Rgb panel{28, 36, 51};
    struct Point {
        const char* what;
        int x, y;
    } points[] = {{"over the deck's header", 1880, 60}, {"over the deck's last card", 1880, 880},
                  {"over the belt, between two columns of tabs", 768, 700}, {"over the stage beside the tabs", 400, 500}};
    for (auto& pt : points) {
        Picture::Rgb c = p.at(pt.x, pt.y);
        EXPECT_NEAR(c.r, panel.r, 3) << pt.what;
        EXPECT_NEAR(c.g, panel.g, 3) << pt.what;
        EXPECT_NEAR(c.b, panel.b, 3) << pt.what;
    }
}

}  // namespace
}  // namespace vantor::test
