// The menu's column of looks holds any number of them above Title and Quit: six on one page, or
// pages of five with a More looks button in the sixth place, every button a full touch target.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "looks.h"

namespace scenegen {
namespace {

constexpr float kButton = 118;   // a full touch target, canvas pixels
constexpr float kTitleFoot = 64;  // the menu's title ends here
constexpr float kFoot = 830;      // Title and Quit start here

TEST(LookMenu, AnyNumberOfLooksFitsBetweenTheTitleAndTitleAndQuit) {
    for (std::size_t count = 1; count <= 40; ++count) {
        const std::size_t pages = lookMenuPages(count);
        std::map<std::size_t, std::vector<float>> tops;
        for (std::size_t i = 0; i < count; ++i) {
            const MenuPlace place = lookMenuPlace(i, count);
            ASSERT_LT(place.page, pages) << count << " looks, look " << i;
            tops[place.page].push_back(place.y);
        }
        ASSERT_EQ(tops.size(), pages) << count << " looks: a page without a look";
        for (auto& [page, ys] : tops) {
            if (pages > 1) ys.push_back(lookMenuMoreY());
            std::sort(ys.begin(), ys.end());
            EXPECT_GE(ys.front(), kTitleFoot) << count << " looks, page " << page;
            EXPECT_LE(ys.back() + kButton, kFoot) << count << " looks, page " << page;
            for (std::size_t k = 1; k < ys.size(); ++k)
                EXPECT_GE(ys[k] - ys[k - 1], kButton) << count << " looks, page " << page << ": two buttons overlap";
        }
    }
    EXPECT_EQ(lookMenuPages(6), 1u);
    EXPECT_EQ(lookMenuPages(7), 2u);
    EXPECT_EQ(lookMenuPages(11), 3u);
}

}  // namespace
}  // namespace scenegen
