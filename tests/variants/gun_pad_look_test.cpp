/*
 * Checks what OstrelCrestPadOn and the three colour operations do to the nine pad slots, mostly
 * through the order and text of trace lines. One table of slots drives both the expected lines and
 * the checks on live images. Each test builds its own world, so nothing carries over between
 * tests, and calls newLines to throw away the trace of its preparation before the operation it
 * measures. The colour tests run once per family, with the operation held as a member pointer and
 * the family's names as suffixes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "variants/variants_fixture.h"

namespace vantor {
namespace {

using test::VariantsWorld;
using Lines = std::vector<std::string>;

// The fixture's pad objects per slot (the lead hero's button is CrestPad/Lead) and the gun
// hero each slot takes on, by the asset-name stem the fixture gives that hero.
struct Slot {
    std::string path;
    std::string gunHero;
};
// The order is part of the expectation, as traces are compared line by line. The lead slot stands
// last so that a count of 8 leaves it out. Hero numbers do not follow slot numbers: Modern1 takes
// modern_2, but Modern7 takes modern_9.
const std::vector<Slot> kSlots = {
    {"CrestPad/Modern1", "modern_2_ally_c"}, {"CrestPad/Modern2", "modern_3_ally_k"},
    {"CrestPad/Modern3", "modern_4_ally_d"}, {"CrestPad/Modern4", "modern_5_ally_d"},
    {"CrestPad/Modern5", "modern_6_ally_j"}, {"CrestPad/Modern6", "modern_7_ally_i"},
    {"CrestPad/Modern7", "modern_9_ally_d"}, {"CrestPad/Modern8", "neo_modern_1_ally_b"},
    {"CrestPad/Lead", "ostrel"},
};
const std::string kGunPad = "variants/gun_pad/";

Lines perSlot(std::size_t count, const std::string& event, const std::string& part, const std::string& value,
              bool valueIsHeroAsset) {
    Lines out;
    for (std::size_t i = 0; i < count; ++i)
        out.push_back(event + " " + kSlots[i].path + part + " " +
                      (valueIsHeroAsset ? kGunPad + kSlots[i].gunHero + value : value));
    return out;
}

constexpr bool kHeroAsset = true;
constexpr bool kFixedValue = false;

// The trace of OstrelCrestPadOn up to the pad's light reset, and from it on.
struct Split {
    Lines look;
    Lines reset;
};
// Cuts before the first line that begins with "anim.". Without such a line everything goes to
// `look` and `reset` stays empty, so a caller must test `reset` before using its last line.
Split splitAtReset(const Lines& lines) {
    auto firstAnim = std::find_if(lines.begin(), lines.end(), [](auto& l) { return l.rfind("anim.", 0) == 0; });
    return {Lines(lines.begin(), firstAnim), Lines(firstAnim, lines.end())};
}

TEST(OstrelCrestPadOn, StepsInOrder) {
    VariantsWorld w;
    w.change().ChangeDriver("Ostrel");
    w.newLines();
    w.change().OstrelCrestPadOn();
    Split trace = splitAtReset(w.newLines());

    Lines look = {"sound.play Sounds/CrestPadOn", "object.active CrestPad/Modern9 false",
                  "image.sprite CrestPad/Base variants/gun_pad/base"};
    // Each family runs through all its slots before the next begins: pictures, then clips, then
    // colours. The "/Final" clips take 8 slots because none is expected for the lead.
    for (Lines part : {perSlot(9, "image.sprite", "", "", kHeroAsset), perSlot(9, "image.sprite", "/LED", "_led", kHeroAsset),
                       perSlot(9, "image.sprite", "/Overlay", "_led", kHeroAsset),
                       perSlot(9, "sound.clip", "/Call", "_call", kHeroAsset),
                       perSlot(8, "sound.clip", "/Final", "_final", kHeroAsset),
                       perSlot(9, "image.color", "", "0.302 0.561 0.576 0.153", kFixedValue),
                       perSlot(9, "image.color", "/LED", "0.000 1.000 1.000 0.000", kFixedValue),
                       perSlot(9, "image.color", "/Overlay", "0.000 1.000 1.000 0.000", kFixedValue)})
        look.insert(look.end(), part.begin(), part.end());
    EXPECT_EQ(trace.look, look);

    // The pad's light reset: every button and overlay light back to "Default", then the scale.
    ASSERT_FALSE(trace.reset.empty());
    EXPECT_EQ(trace.reset.back(), "slider.value Controls/MainScale 0.750");
    Lines lights(trace.reset.begin(), trace.reset.end() - 1);
    // The scale line was cut off above, so these are lights alone. The ten characters compared
    // below are the space, the two quotes and the seven letters of the state's name.
    EXPECT_EQ(lights.size(), 20u);
    for (auto& l : lights) EXPECT_EQ(l.substr(l.size() - 10), " \"Default\"") << l;
}

TEST(OstrelCrestPadOn, ColoursAreTheChannelsOver255) {
    VariantsWorld w;
    w.change().OstrelCrestPadOn();
    for (auto& slot : kSlots) {
        // Traces show 77/255 only as 0.302, so this compares the colour held by the image with the
        // quotients themselves.
        EXPECT_EQ(w.image(slot.path).color(), (Color{77 / 255.f, 143 / 255.f, 147 / 255.f, 39 / 255.f})) << slot.path;
        EXPECT_EQ(w.image(slot.path + "/LED").color(), (Color{0, 1, 1, 0})) << slot.path;
        EXPECT_EQ(w.image(slot.path + "/Overlay").color(), (Color{0, 1, 1, 0})) << slot.path;
    }
}

TEST(OstrelCrestPadOn, ClearsTheHeroFlags) {
    VariantsWorld w;
    w.change().ChangeDriver("Ostrel");
    // Two heroes are activated beforehand, yet the loop below looks at all nine flags.
    w.pad().HeroActive(3);
    w.pad().HeroActive(9);
    w.change().OstrelCrestPadOn();
    for (int hero = 1; hero <= 9; ++hero) EXPECT_FALSE(w.pad().isModern(hero)) << hero;
}

TEST(OstrelCrestPadOn, SecondRunLeavesTheLookAsTheFirstAndResetsTheLightsAgain) {
    VariantsWorld w;
    w.change().ChangeDriver("NeoOstrel");
    w.change().OstrelCrestPadOn();
    w.newLines();
    w.pad().HeroActive(2);
    w.newLines();

    w.change().OstrelCrestPadOn();
    Split second = splitAtReset(w.newLines());
    // Every value is set again to what it already is, so only the sound and the reset show.
    EXPECT_EQ(second.look, Lines{"sound.play Sounds/CrestPadOn"});
    EXPECT_FALSE(w.pad().isModern(2));
    // The light reset plays "Default" on every light, touched or not.
    EXPECT_EQ(second.reset.size(), 20u);
    // No scale line follows the lights this time, since the first run already left the scale at
    // 0.75. That is why the whole reset is 20 lines here and one more in the first run.
    for (auto& l : second.reset) EXPECT_EQ(l.rfind("anim.play ", 0), 0u) << l;
    EXPECT_FALSE(w.object("CrestPad/Modern9").activeSelf());
    EXPECT_EQ(w.mainScale().value(), 0.75f);
}

TEST(OstrelCrestPadOn, GunPadCompletesWithTheEightVisibleHeroes) {
    VariantsWorld w;
    w.change().ChangeDriver("Ostrel");
    w.change().OstrelCrestPadOn();
    // Hero 9 is left out because OstrelCrestPadOn hides its button, so the set has to complete
    // without it.
    for (int hero = 1; hero <= 8; ++hero) w.pad().HeroActive(hero);
    EXPECT_TRUE(w.pad().isSetComplete());
    EXPECT_TRUE(w.pad().isPlayingPiPiPiLoop());
    EXPECT_FALSE(w.pad().isModern(9));
}

// --- colour operations

using ColourOp = void (VantorAndOstrelChange::*)(int, int, int, int);
// One colour operation with the suffixes that find its images: for Modern6 the LED family uses the
// object "CrestPad/Modern6/LED" and the switch's field "Modern6_LED_Image".
struct ColourCase {
    const char* name;
    ColourOp op;
    std::string part;    // the family's object under each slot
    std::string field;   // its fields' suffix
    friend void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }
};
const ColourCase kColourCases[] = {
    {"Button", &VantorAndOstrelChange::CrestPadButtonColour, "", "_Image"},
    {"LED", &VantorAndOstrelChange::CrestPadLEDColour, "/LED", "_LED_Image"},
    {"Overlay", &VantorAndOstrelChange::CrestPadOverlayColour, "/Overlay", "_Overlay_Image"},
};

class ColourOperation : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ColourOperation, DividesBy255WithoutClamping) {
    VariantsWorld w;
    (w.change().*GetParam().op)(510, 255, 0, 300);
    for (auto& slot : kSlots)
        EXPECT_EQ(w.image(slot.path + GetParam().part).color(), (Color{2.f, 1.f, 0.f, 300 / 255.f})) << slot.path;
    // The last line belongs to the lead, which shows that it is coloured after the numbered slots.
    // 510/255 gives 2.000 and 300/255 gives 1.176, both above one.
    EXPECT_EQ(w.newLines().back(), "image.color CrestPad/Lead" + GetParam().part + " 2.000 1.000 0.000 1.176");
}

TEST_P(ColourOperation, NegativeChannelsAreNotClampedEither) {
    VariantsWorld w;
    (w.change().*GetParam().op)(-255, 0, 0, 255);
    EXPECT_EQ(w.image("CrestPad/Modern4" + GetParam().part).color(), (Color{-1.f, 0.f, 0.f, 1.f}));
}

TEST_P(ColourOperation, OneImageNeverAssignedChangesNoneOfTheNine) {
    VariantsWorld w([](nlohmann::json& scene) {
        // Removing the field from the scene's JSON leaves the reference unset from the start,
        // unlike the next test, where the image exists at load and is destroyed later.
        test::componentIn(scene, "Switch", "VantorAndOstrelChange").erase(std::string("Modern6") + GetParam().field);
    });
    (w.change().*GetParam().op)(10, 20, 30, 40);
    EXPECT_EQ(w.newLines(), Lines{});
}

TEST_P(ColourOperation, OneImageDestroyedChangesNoneOfTheNine) {
    VariantsWorld w;
    w.tw.world.destroy(w.object("CrestPad/Lead" + GetParam().part));
    // A frame passes after the destruction, and its trace lines are dropped so that only the
    // colour operation could add any.
    w.tw.step();
    w.newLines();
    (w.change().*GetParam().op)(10, 20, 30, 40);
    EXPECT_EQ(w.newLines(), Lines{});
}

TEST_P(ColourOperation, TestsOnlyItsOwnImages) {
    // Another family's missing image does not stop this one.
    for (auto& other : kColourCases) {
        if (other.op == GetParam().op) continue;
        VariantsWorld w([&](nlohmann::json& scene) {
            test::componentIn(scene, "Switch", "VantorAndOstrelChange").erase(std::string("Modern1") + other.field);
        });
        (w.change().*GetParam().op)(0, 0, 255, 255);
        // Setting a value that is already held leaves no trace line, so nine lines mean that nine
        // images really changed colour.
        EXPECT_EQ(w.newLines().size(), 9u) << other.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Families, ColourOperation, ::testing::ValuesIn(kColourCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OstrelCrestPadOn, MissingButtonImageSkipsItsPictureAndTheButtonColoursButNotTheRest) {
    VariantsWorld w([](nlohmann::json& scene) {
        test::componentIn(scene, "Switch", "VantorAndOstrelChange").erase("Modern3_Image");
    });
    w.change().OstrelCrestPadOn();
    EXPECT_EQ(w.image("CrestPad/Modern3").sprite().name, "variants/pad/modern_3");
    EXPECT_EQ(w.image("CrestPad/Modern4").sprite().name, "variants/gun_pad/modern_5_ally_d");
    // Modern4 gets its new picture but stays white: pictures are set one by one, while the button
    // colours need all nine images. The LED and overlay families have theirs complete and are
    // coloured.
    EXPECT_EQ(w.image("CrestPad/Modern4").color(), (Color{1, 1, 1, 1}));
    EXPECT_EQ(w.image("CrestPad/Modern4/LED").color(), (Color{0, 1, 1, 0}));
    EXPECT_EQ(w.image("CrestPad/Modern4/Overlay").color(), (Color{0, 1, 1, 0}));
    EXPECT_EQ(w.mainScale().value(), 0.75f);
    EXPECT_EQ(w.tw.lines("anim.play CrestPad/Modern1/LED \"Default\"").size(), 1u);
}

}  // namespace
}  // namespace vantor
