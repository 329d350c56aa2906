#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "variants/variants_fixture.h"

namespace vantor {
namespace {

using test::VariantsWorld;
using Lines = std::vector<std::string>;

// The fixture gives every picture list two images, <part>A then <part>B.
Lines fillLines(const std::string& list, const std::string& sprite) {
    return {"image.sprite " + list + "A " + sprite, "image.sprite " + list + "B " + sprite};
}

Lines beltLook(const std::string& look) {
    Lines out;
    for (auto [part, sprite] : {std::pair{"Front2Plate", "front_2_plate"}, {"FrontPlate", "front_plate"},
                                {"LButton", "lbutton"}, {"RButton", "rbutton"}, {"RaerPlate", "raer_plate"}})
        for (auto& l : fillLines(std::string("Vantor/") + part, "variants/" + look + "/" + sprite)) out.push_back(l);
    return out;
}

Lines gunLook(const std::string& look) {
    Lines out;
    for (auto [part, sprite] : {std::pair{"Base", "base"}, {"Plate", "plate"}, {"Top", "top"},
                                {"TopPlate", "top_plate"}, {"TriggerButton", "trigger_button"}})
        for (auto& l : fillLines(std::string("Ostrel/") + part, "variants/" + look + "/" + sprite)) out.push_back(l);
    return out;
}

Lines concat(std::initializer_list<Lines> parts) {
    Lines out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// What the belt controller shows when a gun is chosen, in the fixture (the gun, its card
// selector, the crest pad's controls, the swipe face); the crest pad object is already hidden.
const Lines kGunOn = {"object.active OstrelCardSelecter true", "object.active CrestPadUI true",
                      "image.sprite Controls/Swipe variants/ui/swipe_crest_pad"};

// Every active player under the lowered branch, in scene order; Sounds/Hidden and
// Sounds/Box/Deep are inactive and Outside lies outside the branch.
const Lines kDarkPitch = {"sound.pitch Sounds 0.875",
                          "sound.pitch Sounds/VantorOn 0.875",
                          "sound.pitch Sounds/OstrelOn 0.875",
                          "sound.pitch Sounds/CrestPadOn 0.875",
                          "sound.pitch Sounds/VantorSetSound 0.875",
                          "sound.pitch Sounds/LoopStandbySound 0.875"};

// A belt choice ends with the swipe control naming the face it brings up: the crest pad beside
// a belt, the belt beside the crest pad.
const std::string kSwipeNamesPad = "image.sprite Controls/Swipe variants/ui/swipe_crest_pad";
const std::string kSwipeNamesBelt = "image.sprite Controls/Swipe variants/ui/swipe_driver";

struct DeviceCase {
    std::string name;
    Lines trace;
    friend void PrintTo(const DeviceCase& c, std::ostream* os) { *os << '"' << c.name << '"'; }
};

class ChangeDriverBranch : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(ChangeDriverBranch, TracesItsStepsInOrder) {
    VariantsWorld w;
    w.change().ChangeDriver(GetParam().name);
    EXPECT_EQ(w.newLines(), GetParam().trace);
}

INSTANTIATE_TEST_SUITE_P(
    DeviceNames, ChangeDriverBranch,
    ::testing::Values(
        DeviceCase{"Vantor", concat({{"object.active Vantor true"}, beltLook("belt"),
                                     {"sound.play Sounds/VantorOn", "slider.value Controls/MainScale 1.150", kSwipeNamesPad}})},
        DeviceCase{"NeoVantor", concat({{"object.active Vantor true"}, beltLook("neo_belt"),
                                        {"sound.play Sounds/VantorOn", "slider.value Controls/MainScale 1.150", kSwipeNamesPad}})},
        // The dark belt keeps the standard reader plate and fills it before the right button.
        DeviceCase{"DarkVantor",
                   concat({{"object.active Vantor true"},
                           fillLines("Vantor/Front2Plate", "variants/dark_belt/front_2_plate"),
                           fillLines("Vantor/FrontPlate", "variants/dark_belt/front_plate"),
                           fillLines("Vantor/LButton", "variants/dark_belt/lbutton"),
                           fillLines("Vantor/RaerPlate", "variants/belt/raer_plate"),
                           fillLines("Vantor/RButton", "variants/dark_belt/rbutton"),
                           {"image.sprite Vantor/ClearPlate variants/dark_belt/clear_plate",
                            "image.sprite Vantor/CardHeader variants/dark_belt/card",
                            "image.sprite Vantor/Card variants/dark_belt/card"},
                           kDarkPitch,
                           {"sound.play Sounds/VantorOn", "slider.value Controls/MainScale 1.150", kSwipeNamesPad}})},
        // The guns wear crosswise looks: the new gun the plain sprites, the standard gun the Neo ones.
        DeviceCase{"NeoOstrel", concat({{"object.active Ostrel true"}, gunLook("gun"), {"sound.play Sounds/OstrelOn"},
                                        kGunOn, {"slider.value Controls/MainScale 0.850"}})},
        DeviceCase{"Ostrel", concat({{"object.active Ostrel true"}, gunLook("neo_gun"), {"sound.play Sounds/OstrelOn"},
                                     kGunOn, {"slider.value Controls/MainScale 0.850"}})},
        DeviceCase{"Vantor Crest Pad",
                   concat({{"sound.play Sounds/CrestPadOn", "object.active SideBase true",
                            "object.active Vantor/LeftPart false", "object.active Vantor/RightPart false",
                            "object.active CrestPad true", "object.active CrestPadUI true", "object.active Vantor true"},
                           beltLook("belt"),
                           {"slider.value Controls/MainScale 0.750", kSwipeNamesBelt}})}),
    [](const auto& info) {
        std::string n;
        for (char c : info.param.name)
            if (c != ' ') n += c;
        return n;
    });

TEST(ChangeDriver, NameDifferingOnlyInCaseOrBlanksDoesNothing) {
    for (const char* name : {"vantor", "VANTOR", "Vantor ", " Vantor", "neoVantor", "Neo Vantor", "darkvantor",
                             "DarkVantor\t", "ostrel", "Neoostrel", "NeoOstrel ", "VantorCrestPad", "Vantor crest pad",
                             "Vantor  Crest Pad", " Vantor Crest Pad", ""}) {
        VariantsWorld w;
        w.change().ChangeDriver(name);
        EXPECT_EQ(w.newLines(), Lines{}) << '"' << name << '"';
        EXPECT_FALSE(w.belt().IsOstrelCrestPad) << '"' << name << '"';
    }
}

TEST(ChangeDriver, GunChoiceSetsGunModeWithoutShowingTheCrestPad) {
    for (const char* gun : {"Ostrel", "NeoOstrel"}) {
        VariantsWorld w;
        w.change().ChangeDriver(gun);
        EXPECT_TRUE(w.belt().IsOstrelCrestPad) << gun;
        EXPECT_TRUE(w.pad().isGunMode()) << gun;
        EXPECT_FALSE(w.object("CrestPad").activeSelf()) << gun;
        // A belt choice ends gun mode, so the belt swipes to its own pad; the switch still only
        // shows things, so the gun object stays as it was.
        w.change().ChangeDriver("Vantor");
        EXPECT_FALSE(w.belt().IsOstrelCrestPad) << gun;
        EXPECT_FALSE(w.pad().isGunMode()) << gun;
        EXPECT_TRUE(w.object("Ostrel").activeSelf()) << gun;
    }
}

TEST(ChangeDriver, DarkBeltLeavesInactivePlayersAtTheirPitchEvenOnceShown) {
    VariantsWorld w;
    w.change().ChangeDriver("DarkVantor");
    w.object("Sounds/Hidden").SetActive(true);
    w.object("Sounds/Box").SetActive(true);
    for (const char* path : {"Sounds/Hidden", "Sounds/Box/Deep", "Outside", "CrestPad/Modern1/Call"})
        EXPECT_EQ(w.player(path).pitch(), 1.f) << path;
    EXPECT_EQ(w.player("Sounds").pitch(), 0.875f);
    EXPECT_EQ(w.player("Sounds/VantorOn").pitch(), 0.875f);
}

TEST(ChangeDriver, PitchLoweringCollectsAfreshEachTime) {
    VariantsWorld w;
    w.change().SetAllAudioPitchToHalf();
    w.object("Sounds/Hidden").SetActive(true);
    w.newLines();
    w.change().SetAllAudioPitchToHalf();
    // Only the player shown meanwhile changes; the others are at 0.875 already.
    EXPECT_EQ(w.newLines(), Lines{"sound.pitch Sounds/Hidden 0.875"});
}

TEST(ChangeDriver, StandardBeltAfterDarkKeepsClearPlateCardPicturesAndPitch) {
    VariantsWorld w;
    w.change().ChangeDriver("DarkVantor");
    w.newLines();
    w.change().ChangeDriver("Vantor");
    Lines standard = beltLook("belt");
    // The reader plate is standard in both looks, so it does not change.
    std::erase_if(standard, [](const std::string& l) { return l.find("RaerPlate") != std::string::npos; });
    EXPECT_EQ(w.newLines(), concat({standard, {"sound.play Sounds/VantorOn"}}));
    EXPECT_EQ(w.image("Vantor/ClearPlate").sprite().name, "variants/dark_belt/clear_plate");
    EXPECT_EQ(w.image("Vantor/CardHeader").sprite().name, "variants/dark_belt/card");
    EXPECT_EQ(w.image("Vantor/Card").sprite().name, "variants/dark_belt/card");
    EXPECT_EQ(w.player("Sounds/VantorOn").pitch(), 0.875f);
    EXPECT_EQ(w.image("Vantor/FrontPlateB").sprite().name, "variants/belt/front_plate");
}

// With RestoreAfterDarkBelt on, every other choice puts back what the dark belt replaced, and
// a second dark choice in between keeps the first pictures and pitches.
TEST(ChangeDriver, RestoreAfterDarkBeltBringsBackClearPlateCardPicturesAndPitch) {
    for (const char* next : {"Vantor", "NeoVantor", "Vantor Crest Pad", "Ostrel", "NeoOstrel"}) {
        VariantsWorld w([](nlohmann::json& scene) { test::componentIn(scene, "Switch", "VantorAndOstrelChange")["RestoreAfterDarkBelt"] = true; });
        const std::string clear = w.image("Vantor/ClearPlate").sprite().name, header = w.image("Vantor/CardHeader").sprite().name,
                          card = w.image("Vantor/Card").sprite().name;
        w.change().ChangeDriver("DarkVantor");
        w.change().ChangeDriver("DarkVantor");
        w.change().ChangeDriver("vantor");  // no device: nothing changes
        EXPECT_EQ(w.player("Sounds/VantorOn").pitch(), 0.875f) << next;
        w.change().ChangeDriver(next);
        EXPECT_EQ(w.image("Vantor/ClearPlate").sprite().name, clear) << next;
        EXPECT_EQ(w.image("Vantor/CardHeader").sprite().name, header) << next;
        EXPECT_EQ(w.image("Vantor/Card").sprite().name, card) << next;
        EXPECT_NE(w.image("Vantor/ClearPlate").sprite().name, "variants/dark_belt/clear_plate") << next;
        for (const char* path : {"Sounds", "Sounds/VantorOn"}) EXPECT_EQ(w.player(path).pitch(), 1.f) << next << " " << path;
        w.change().ChangeDriver("DarkVantor");
        EXPECT_EQ(w.player("Sounds/VantorOn").pitch(), 0.875f) << "the dark belt lowers again after " << next;
    }
}

TEST(ChangeDriver, CrestPadChoiceShowsTheBeltAndHidesOnlyItsSideParts) {
    VariantsWorld w;
    w.change().ChangeDriver("Vantor Crest Pad");
    EXPECT_TRUE(w.object("Vantor").activeSelf());
    EXPECT_FALSE(w.object("Vantor/LeftPart").activeSelf());
    EXPECT_FALSE(w.object("Vantor/RightPart").activeSelf());
    EXPECT_TRUE(w.object("Vantor/Rotate").activeSelf());
    EXPECT_FALSE(w.belt().IsOstrelCrestPad);
}

TEST(ChangeDriver, EmptyPictureListsChangeNothing) {
    VariantsWorld w([](nlohmann::json& scene) {
        auto& sw = test::componentIn(scene, "Switch", "VantorAndOstrelChange");
        for (const char* list : {"VantorFront2PlateList", "VantorFrontPlateList", "VantorLButtonList",
                                 "VantorRButtonList", "VantorRaerPlateList"})
            sw[list] = nlohmann::json::array();
    });
    w.change().ChangeDriver("NeoVantor");
    EXPECT_EQ(w.newLines(), (Lines{"object.active Vantor true", "sound.play Sounds/VantorOn",
                                   "slider.value Controls/MainScale 1.150", kSwipeNamesPad}));
}

}  // namespace
}  // namespace vantor
