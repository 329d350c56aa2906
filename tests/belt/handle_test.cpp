// The belt's handle press: open, close and read, and the read at once while the crest-pad
// toggle is set.
#include <gtest/gtest.h>

#include "belt/belt_rig.h"

namespace vantor::test {
namespace {

using Lines = std::vector<std::string>;

const Lines kOpening{R"(anim.play Belt/Rotate "Vantor Open")", R"(anim.play Belt/Left "Vantor L Open")",
                     R"(anim.play Belt/Right "Vantor R Open")", "sound.play Sounds/VantorSetSound"};
const Lines kClosing{R"(anim.play Belt/Rotate "Vantor Close")", R"(anim.play Belt/Left "Vantor L Close")",
                     R"(anim.play Belt/Right "Vantor R Close")", "sound.play Sounds/VantorSetSound",
                     "sound.stop Sounds/LoopStandbySound"};
const std::string kSelectorShown = "object.active CardSelecter true";

Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Lines press(BeltRig& rig) {
    rig.mark();
    rig.controller().VantorHandleActive();
    return rig.events();
}

TEST(BeltHandle, PressesAlternateBetweenOpeningAndClosingAndReadOnlyOnClosing) {
    BeltRig rig;
    rig.insert("Modern1");
    EXPECT_EQ(press(rig), kOpening + Lines{kSelectorShown});
    EXPECT_TRUE(rig.controller().isOpen);
    EXPECT_EQ(press(rig), kClosing + Lines{"sound.play Sounds/Modern1_Sound"});
    EXPECT_FALSE(rig.controller().isOpen);
    EXPECT_EQ(press(rig), kOpening);  // the selector is still shown: the handle never hides it
    EXPECT_EQ(press(rig), kClosing + Lines{"sound.play Sounds/Modern1_Sound"});
}

TEST(BeltHandle, WithNoCardInsertedStillOpensAndClosesWithTheSetSound) {
    BeltRig rig;
    EXPECT_EQ(press(rig), kOpening + Lines{kSelectorShown});
    EXPECT_EQ(press(rig), kClosing);
}

// After an odd number of swipes the toggle is set: whatever the buckle's state, every press
// reads at once and the buckle does not move.
class HandleWithCrestPadToggle : public ::testing::TestWithParam<bool> {};

TEST_P(HandleWithCrestPadToggle, EveryPressReadsAtOnceWithoutBuckleAnimation) {
    BeltSceneOptions options{.isOpen = GetParam(), .isCrestPad = true};
    BeltRig rig(options);
    rig.insert("FAR_Modern2");
    const Lines read{"sound.play Sounds/VantorSetSound", "sound.stop Sounds/LoopStandbySound", "sound.play Sounds/Modern2_DJ"};
    EXPECT_EQ(press(rig), (read + Lines{"object.active Effects/Modern_2_FAR_EEF true", kSelectorShown}));
    EXPECT_EQ(press(rig), read);
    EXPECT_EQ(press(rig), read);
    EXPECT_EQ(rig.controller().isOpen, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Belt, HandleWithCrestPadToggle, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "BuckleOpen" : "BuckleClosed"; });

TEST(BeltHandle, SwipedOnceOnTheCrestPadVariantThePressReadsAtOnce) {
    BeltRig rig;
    rig.set("VantorCrestPad", true);  // the variant comes up with the pad on screen
    rig.controller().CrestPadSwip();
    rig.insert("Vantor");
    EXPECT_EQ(press(rig), (Lines{"sound.play Sounds/VantorSetSound", "sound.stop Sounds/LoopStandbySound",
                                 "sound.play Sounds/Vantor_Sound"}));
}

}  // namespace
}  // namespace vantor::test
