// Drags on the shipped main scene, through the pointer as a finger's: across the stage the face
// flips as the swipe control flips it, across a deck's page the page turns and the card under
// the finger is not picked; a drag from a control that acted on its press stays that control's,
// and a short drag is still a tap.
#include <gtest/gtest.h>

#include <sstream>

#include "support/fixture.h"

namespace vantor {
namespace {

std::vector<std::string> within(const std::string& trace, double from, double to, const std::string& piece) {
    std::vector<std::string> out;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);) {
        double t = std::stod(line.substr(0, line.find(' ')));
        if (t >= from && t < to && line.find(piece) != std::string::npos) out.push_back(line.substr(line.find(' ') + 1));
    }
    return out;
}

TEST(Drags, TheStageSwipesAndTheDeckTurnsItsPage) {
    test::TempDir dir;
    std::string t, err;
    ASSERT_EQ(test::runSim({"--headless", "--scene", "Main", "--script", test::testFile("scenes/scripts/drags.script").string(), "--settings",
                            dir.file("settings.json").string()},
                           &t, &err),
              0)
        << err;
    struct Step {
        const char* what;
        double from, to;
        std::string piece;
        std::vector<std::string> lines;
    };
    const std::string pages = "object.active Canvas/Decks/CardSelecter/Pages/";
    const Step steps[] = {
        {"a leftward drag on the stage brings the pad up", 0.5, 1, "DriverSwipImg", {"image.sprite Canvas/Controls/DriverSwipImg ui/swipe_driver"}},
        {"a rightward drag across the pad brings the belt back", 1, 1.5, "DriverSwipImg", {"image.sprite Canvas/Controls/DriverSwipImg ui/swipe_crestpad"}},
        {"a leftward drag on a card turns to the next page", 1.5, 2, pages, {pages + "Page_Modern1_1 false", pages + "Page_Modern1_2 true"}},
        {"a rightward one turns back", 2, 2.5, pages, {pages + "Page_Modern1_1 true", pages + "Page_Modern1_2 false"}},
        {"no card is picked by a drag", 1.5, 2.5, "_Card true", {}},
        {"a drag from the handle opens the buckle and swipes nothing", 2.5, 3, "DriverSwipImg", {}},
        {"", 2.5, 3, "Rotate \"Vantor Open\"", {"anim.play Canvas/Stage/Device/Fit/Vantor/VantorDriver/Rotate \"Vantor Open\""}},
        {"a short drag picks its card", 3, 3.5, "Cards/FAR_Modern1_Card true", {"object.active Canvas/Stage/Device/Fit/Vantor/VantorDriver/Cards/FAR_Modern1_Card true"}},
    };
    for (const Step& s : steps) EXPECT_EQ(within(t, s.from, s.to, s.piece), s.lines) << s.what << " (" << s.piece << ")";
}

}  // namespace
}  // namespace vantor
