// The device swipe's four rows and putting the gun on screen, with the real crest pad and
// variant switcher behind the belt controller.
#include <gtest/gtest.h>

#include <algorithm>

#include "belt/belt_rig.h"
#include "crestpad/vantor_crest_pad.h"
#include "variants/vantor_and_ostrel_change.h"

namespace vantor::test {
namespace {

using Lines = std::vector<std::string>;
namespace paths = belt_paths;

const std::string kPadParts = paths::kCrestPadParts + "/";
const std::string kSwitchParts = paths::kSwitchParts + "/";
const std::string kCrestPadOnPlayed = "sound.play " + kSwitchParts + "CrestPadOn";
const std::string kFaceDriver = "image.sprite Belt/Swipe " + kDriverSprite;
const std::string kFaceCrestPad = "image.sprite Belt/Swipe " + kCrestPadSprite;

std::string shown(const std::string& path) { return "object.active " + path + " true"; }
std::string hidden(const std::string& path) { return "object.active " + path + " false"; }

bool isPadOrSwitchLine(const std::string& l) {
    return l.find(" " + kPadParts) != std::string::npos || l.find(" " + kSwitchParts) != std::string::npos;
}

struct SwipeRig : BeltRig {
    using BeltRig::BeltRig;
    VantorCrestPad& pad() { return component<VantorCrestPad>(paths::kCrestPadParts); }

    // Puts the scene objects in the state opposite to what the row sets, so every step shows.
    void arrange(std::initializer_list<std::pair<std::string, bool>> objects) {
        for (auto [path, on] : objects) set(path, on);
    }
    Lines swipe() {
        mark();
        controller().CrestPadSwip();
        return events();
    }
    static Lines ownSteps(const Lines& lines) {
        Lines out;
        for (auto& l : lines)
            if (!isPadOrSwitchLine(l) || l == kCrestPadOnPlayed) out.push_back(l);
        return out;
    }
    static std::ptrdiff_t firstIndex(const Lines& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) - lines.begin();
    }
    static bool anyPadDefaultBetween(const Lines& lines, std::ptrdiff_t from, std::ptrdiff_t to) {
        for (auto i = from + 1; i < to; ++i)
            if (lines[static_cast<std::size_t>(i)].starts_with("anim.play " + kPadParts) &&
                lines[static_cast<std::size_t>(i)].ends_with("\"Default\""))
                return true;
        return false;
    }
    void touchHeroes() {
        for (int hero = 1; hero <= VantorCrestPad::kHeroCount; ++hero) pad().isModern(hero) = true;
    }
    bool anyHeroTouched() {
        for (int hero = 1; hero <= VantorCrestPad::kHeroCount; ++hero)
            if (pad().isModern(hero)) return true;
        return false;
    }
};

TEST(BeltSwipe, BeltRowWithTheToggleFalseBringsUpTheBelt) {
    SwipeRig rig;
    rig.arrange({{"VantorDriver", false}, {"VantorCrestPad", true}});
    EXPECT_EQ(rig.swipe(), (Lines{shown("VantorDriver"), shown("CardSelecter"), hidden("VantorCrestPad"), kFaceCrestPad}));
    EXPECT_TRUE(rig.controller().IsCrestPad);
}

TEST(BeltSwipe, BeltRowWithTheToggleTrueBringsUpAFreshCrestPad) {
    SwipeRig rig(BeltSceneOptions{.isCrestPad = true});
    rig.arrange({{"CardSelecter", true}});
    rig.touchHeroes();
    Lines lines = rig.swipe();
    EXPECT_EQ(SwipeRig::ownSteps(lines), (Lines{hidden("VantorDriver"), kCrestPadOnPlayed, shown("VantorCrestPad"),
                                                kFaceDriver, hidden("CardSelecter")}));
    // The pad's reset comes between the start sound and the pad being shown.
    EXPECT_TRUE(SwipeRig::anyPadDefaultBetween(lines, SwipeRig::firstIndex(lines, kCrestPadOnPlayed),
                                               SwipeRig::firstIndex(lines, shown("VantorCrestPad"))));
    EXPECT_FALSE(rig.anyHeroTouched());
    EXPECT_FALSE(rig.controller().IsCrestPad);
}

TEST(BeltSwipe, GunRowWithTheToggleFalseBringsUpTheCrestPadInTheGunsLook) {
    SwipeRig rig(BeltSceneOptions{.isOstrelCrestPad = true});
    rig.arrange({{"OstrelDriver", true}, {"OstrelCardSelecter", true}});
    rig.touchHeroes();
    Lines lines = rig.swipe();
    // The gun's look plays the start sound; the swipe does not play it again.
    EXPECT_EQ(SwipeRig::ownSteps(lines), (Lines{kCrestPadOnPlayed, hidden("OstrelCardSelecter"), hidden("OstrelDriver"),
                                                shown("VantorCrestPad"), kFaceDriver}));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), hidden(kSwitchParts + "Modern9Button")), 1);
    EXPECT_TRUE(SwipeRig::anyPadDefaultBetween(lines, SwipeRig::firstIndex(lines, kCrestPadOnPlayed),
                                               SwipeRig::firstIndex(lines, hidden("OstrelCardSelecter"))));
    EXPECT_FALSE(rig.anyHeroTouched());
}

TEST(BeltSwipe, GunRowWithTheToggleTrueBringsBackTheGunAndHidesTheBeltsSelector) {
    SwipeRig rig(BeltSceneOptions{.isCrestPad = true, .isOstrelCrestPad = true});
    rig.arrange({{"VantorCrestPad", true}, {"CardSelecter", true}});
    EXPECT_EQ(rig.swipe(), (Lines{shown("OstrelDriver"), shown("OstrelCardSelecter"), hidden("VantorCrestPad"), kFaceCrestPad,
                                  hidden("CardSelecter")}));
}

// The row follows the face on screen, whatever the toggle says: the plain belt's first swipe
// brings up the crest pad, and the handle keeps its buckle once the belt is back.
TEST(BeltSwipe, OnThePlainBeltTheFirstSwipeBringsUpTheCrestPadAndTheSecondTheBelt) {
    SwipeRig rig;
    rig.arrange({{"CardSelecter", true}});
    EXPECT_EQ(SwipeRig::ownSteps(rig.swipe()),
              (Lines{hidden("VantorDriver"), kCrestPadOnPlayed, shown("VantorCrestPad"), kFaceDriver, hidden("CardSelecter")}));
    EXPECT_EQ(rig.swipe(), (Lines{shown("VantorDriver"), shown("CardSelecter"), hidden("VantorCrestPad"), kFaceCrestPad}));
    EXPECT_FALSE(rig.controller().IsCrestPad);
}

TEST(BeltSwipe, EverySwipeToTheCrestPadResetsWhatWasTouched) {
    SwipeRig rig;
    rig.swipe();  // to the crest pad
    for (int round = 0; round < 3; ++round) {
        rig.touchHeroes();
        rig.swipe();  // to the belt
        rig.swipe();  // to the crest pad
        EXPECT_FALSE(rig.anyHeroTouched()) << round;
    }
}

TEST(BeltGunOn, ShowsTheGunAndSwitchesGunModeOnWithoutTouchingTheBeltOrTheToggle) {
    SwipeRig rig;
    rig.arrange({{"VantorCrestPad", true}, {kSwitchParts + "CrestPadUI", false}});
    rig.mark();
    rig.controller().OstrelOn();
    EXPECT_EQ(rig.events(), (Lines{shown("OstrelDriver"), shown("OstrelCardSelecter"), hidden("VantorCrestPad"),
                                   shown(kSwitchParts + "CrestPadUI"), kFaceCrestPad}));
    EXPECT_TRUE(rig.controller().IsOstrelCrestPad);
    EXPECT_FALSE(rig.controller().IsCrestPad);
    EXPECT_TRUE(rig.at("VantorDriver").activeSelf());
}

TEST(BeltGunOn, FirstSwipeShowsTheGunPadAndTheSecondBringsTheGunBack) {
    SwipeRig rig;
    rig.controller().OstrelOn();
    EXPECT_EQ(SwipeRig::ownSteps(rig.swipe()),
              (Lines{kCrestPadOnPlayed, hidden("OstrelCardSelecter"), hidden("OstrelDriver"), shown("VantorCrestPad"), kFaceDriver}));
    EXPECT_EQ(rig.swipe(), (Lines{shown("OstrelDriver"), shown("OstrelCardSelecter"), hidden("VantorCrestPad"), kFaceCrestPad}));
    EXPECT_TRUE(rig.controller().IsOstrelCrestPad);
}

// A toggle left set by the belt does not put the gun's swipe a step behind: the first swipe on
// the gun brings up its crest pad.
TEST(BeltGunOn, AToggleLeftByTheBeltDoesNotDelayTheGunsFirstSwipe) {
    SwipeRig rig;
    rig.swipe();
    rig.component<VantorAndOstrelChange>(paths::kSwitchParts).ChangeDriver("Ostrel");
    EXPECT_TRUE(rig.controller().IsOstrelCrestPad);
    EXPECT_TRUE(rig.controller().IsCrestPad);
    EXPECT_EQ(SwipeRig::ownSteps(rig.swipe()),
              (Lines{kCrestPadOnPlayed, hidden("OstrelCardSelecter"), hidden("OstrelDriver"), shown("VantorCrestPad"), kFaceDriver}));
}

// Gun mode ends with a belt choice: the belt swipes to its own pad, in the pad's own look.
TEST(BeltGunOn, ChoosingABeltAfterTheGunGivesTheBeltItsOwnFaces) {
    SwipeRig rig;
    auto& change = rig.component<VantorAndOstrelChange>(paths::kSwitchParts);
    change.ChangeDriver("Ostrel");
    rig.swipe();  // the pad in the gun's look
    rig.swipe();  // the gun
    change.ChangeDriver("Vantor");
    rig.arrange({{"CardSelecter", true}});
    EXPECT_FALSE(rig.controller().IsOstrelCrestPad);
    EXPECT_FALSE(rig.controller().IsCrestPad);
    EXPECT_TRUE(rig.at(kSwitchParts + "Modern9Button").activeSelf()) << "the belt's pad has its ninth hero";
    Lines lines = rig.swipe();
    EXPECT_EQ(SwipeRig::ownSteps(lines),
              (Lines{hidden("VantorDriver"), kCrestPadOnPlayed, shown("VantorCrestPad"), kFaceDriver, hidden("CardSelecter")}));
}

}  // namespace
}  // namespace vantor::test
