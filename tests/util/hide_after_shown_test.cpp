#include <gtest/gtest.h>

#include "support/fixture.h"

namespace vantor {
namespace {

using test::TestWorld;
using Lines = std::vector<std::string>;

// The object is shown (or hidden) at the given times; it must end each showing exactly its
// time after that showing began, never sooner because of an earlier one.
struct Case {
    const char* name;
    std::vector<std::pair<double, bool>> flips;
    Lines expected;
};

TEST(HideAfterShown, EachShowingLastsItsWholeTime) {
    const std::vector<Case> cases = {
        {"one showing", {{0.5, true}}, {"0.500 object.active Effect true", "3.500 object.active Effect false"}},
        {"shown again later: the first removal is dropped",
         {{0.5, true}, {1.0, false}, {3.4, true}},
         {"0.500 object.active Effect true", "1.000 object.active Effect false", "3.400 object.active Effect true",
          "6.400 object.active Effect false"}},
        {"hidden by hand: nothing more", {{0.5, true}, {1.0, false}}, {"0.500 object.active Effect true", "1.000 object.active Effect false"}},
    };
    for (const Case& c : cases) {
        TestWorld tw;
        tw.load(R"({"name": "E", "objects": [{"name": "Effect", "active": false, "components": [{"type": "HideAfterShown", "seconds": 3}]}]})");
        std::size_t next = 0;
        tw.world.inputStep = [&] {
            while (next < c.flips.size() && secondsToMicros(c.flips[next].first) <= tw.world.now())
                tw.world.find("Effect")->SetActive(c.flips[next++].second);
        };
        tw.runUntil(8);
        EXPECT_EQ(tw.lines("object.active Effect"), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace vantor
