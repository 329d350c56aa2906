// The belt end to end: the generated fixture scene run by the headless program with a script
// that picks a card the way the deck does, presses the handle twice, calls the title and
// resets the reader.
#include <gtest/gtest.h>

#include <sstream>

#include "belt/belt_scene.h"
#include "belt/sim_run.h"

namespace vantor::test {
namespace {

// Runs the scene with both swipe sprites supplied, and expects a zero exit status. That check does
// not stop the test, so a failed run is still returned and the caller's trace comparison also
// reports.
SimRun runBelt(const std::string& script, const BeltSceneOptions& options = {}) {
    SimRun run = runScene(beltSceneJson(options), script, "3", {kDriverSprite, kCrestPadSprite});
    EXPECT_EQ(run.status, 0) << run.errors;
    return run;
}

// The deck's wiring picks a card: its deck control, reader image and belt card object go on.
std::string pick(const std::string& at, const std::string& id, const std::string& control = "") {
    // An empty control name falls back to the id plus _Control. The card object is what the belt
    // reads; the control and the image are what the later reset switches off.
    return at + " set Deck/" + (control.empty() ? id + "_Control" : control) + " true\n" +  //
           at + " set Raer/" + id + "_Raer true\n" +                                          //
           at + " set Cards/" + id + "_Card true\n";
}

// The buckle starts closed, so the first click opens it and the second closes it and reads. Cards
// must be picked before 1.00 to be read. Each step has its own time, so the stamps in a trace tell
// which step caused a line.
const std::string kPressTwiceTitleAndReset =
    "0.50 click Belt/Handle\n"
    "1.00 click Belt/Handle\n"
    "1.50 call Reader VantorTitle.DriverCallTitle\n"
    "2.00 call Reader VantorRaerControl.DriverRaerControl\n";

TEST(BeltHeadless, HeroCardIsReadAnnouncedAndResetByTheRealProgram) {
    SimRun run = runBelt(pick("0.10", "VantorSlash") + kPressTwiceTitleAndReset);
    // The whole trace is compared, so an extra line fails as much as a missing one. VantorSlash is
    // an attack card, hence the Attack_Rider title. The reset turns off the image and the control,
    // but no line turns off the card object or the effect.
    EXPECT_EQ(run.trace,
              "0.000 scene.load BeltFixture\n"
              "0.100 object.active Deck/VantorSlash_Control true\n"
              "0.100 object.active Raer/VantorSlash_Raer true\n"
              "0.100 object.active Cards/VantorSlash_Card true\n"
              "0.500 anim.play Belt/Rotate \"Vantor Open\"\n"
              "0.500 anim.play Belt/Left \"Vantor L Open\"\n"
              "0.500 anim.play Belt/Right \"Vantor R Open\"\n"
              "0.500 sound.play Sounds/VantorSetSound\n"
              "0.500 object.active CardSelecter true\n"
              "1.000 anim.play Belt/Rotate \"Vantor Close\"\n"
              "1.000 anim.play Belt/Left \"Vantor L Close\"\n"
              "1.000 anim.play Belt/Right \"Vantor R Close\"\n"
              "1.000 sound.play Sounds/VantorSetSound\n"
              "1.000 sound.stop Sounds/LoopStandbySound\n"
              "1.000 sound.play Sounds/VantorSlash_Sound\n"
              "1.000 object.active Effects/VTR_Slash_EEF true\n"
              "1.500 sound.play Titles/Attack_Rider\n"
              "2.000 object.active Raer/VantorSlash_Raer false\n"
              "2.000 object.active Deck/VantorSlash_Control false\n");
}

TEST(BeltHeadless, FfrAndFarOfOneHeroStartTheHeroCallTwiceInOneRead) {
    SimRun run = runBelt(pick("0.10", "FFR_Modern1") + pick("0.20", "FAR_Modern1") + kPressTwiceTitleAndReset);
    // Only this unbroken run of lines is looked for, which fixes their order. The read goes on
    // past its first match, so both cards play Modern1_DJ and each switches on its own effect. The
    // reset then clears both images before either control, not card by card.
    EXPECT_NE(run.trace.find("1.000 sound.stop Sounds/LoopStandbySound\n"
                             "1.000 sound.play Sounds/Modern1_DJ\n"
                             "1.000 object.active Effects/Modern_1_FFR_EEF true\n"
                             "1.000 sound.play Sounds/Modern1_DJ\n"
                             "1.000 object.active Effects/Modern_1_FAR_EEF true\n"
                             "1.500 sound.play Titles/Final_From_Rider\n"
                             "1.500 sound.play Titles/Final_Attack_Rider\n"
                             "2.000 object.active Raer/FFR_Modern1_Raer false\n"
                             "2.000 object.active Raer/FAR_Modern1_Raer false\n"
                             "2.000 object.active Deck/FFR_Modern1_Control false\n"
                             "2.000 object.active Deck/FAR_Modern1_Control false\n"),
              std::string::npos)
        << run.trace;
}

TEST(BeltHeadless, FvafCardPlaysTheLeadCallAndTheResetEndsItsEffect) {
    SimRun run = runBelt(pick("0.10", "FVAF_Vantor") + kPressTwiceTitleAndReset);
    // Drops the picking and opening lines. If the stop line is missing, the position is npos and
    // substr throws, so the test fails there rather than at the comparison.
    std::string after = run.trace.substr(run.trace.find("1.000 sound.stop"));
    EXPECT_EQ(after,
              "1.000 sound.stop Sounds/LoopStandbySound\n"
              "1.000 sound.play Sounds/Vantor_DJ\n"
              "1.000 object.active Effects/VTR_FVAF_EEF true\n"
              "1.500 sound.play Titles/Final_Valor_Attack_FormRider\n"
              "2.000 object.active Raer/FVAF_Vantor_Raer false\n"
              "2.000 object.active Deck/FVAF_Vantor_Control false\n"
              "2.000 object.active Effects/VTR_FVAF_EEF false\n");
}

TEST(BeltHeadless, VantorFinalIsFoundThroughItsOwnDeckControlName) {
    // The control name is passed in full because the default would give VantorFinal_Control, which
    // the scene does not have. The last expected line shows the reset reaching the real one.
    SimRun run = runBelt(pick("0.10", "VantorFinal", "VantorFinal_RControl") + kPressTwiceTitleAndReset);
    EXPECT_NE(run.trace.find("1.000 sound.play Sounds/VantorFinal_Sound\n"
                             "1.500 sound.play Titles/Valor_Rider\n"
                             "2.000 object.active Raer/VantorFinal_Raer false\n"
                             "2.000 object.active Deck/VantorFinal_RControl false\n"),
              std::string::npos)
        << run.trace;
}

TEST(BeltHeadless, WithTheCrestPadToggleSetEveryPressReads) {
    // With the toggle set from the start, the click at 0.50 already reads, with no opening press
    // needed. Modern5Jack has no effect, so the read adds only its voice.
    SimRun run = runBelt(pick("0.10", "Modern5Jack") + "0.50 click Belt/Handle\n1.00 click Belt/Handle\n", {.isCrestPad = true});
    std::string after = run.trace.substr(run.trace.find("0.500"));
    EXPECT_EQ(after,
              "0.500 sound.play Sounds/VantorSetSound\n"
              "0.500 sound.stop Sounds/LoopStandbySound\n"
              "0.500 sound.play Sounds/Modern5Jack_Sound\n"
              "0.500 object.active CardSelecter true\n"
              "1.000 sound.play Sounds/VantorSetSound\n"
              "1.000 sound.stop Sounds/LoopStandbySound\n"
              "1.000 sound.play Sounds/Modern5Jack_Sound\n");
}

TEST(BeltHeadless, ResetDoesNothingWhileTheDeckIsOpen) {
    SimRun run = runBelt(pick("0.10", "Modern1") + "0.20 set Deck/OpenDeck true\n" + kPressTwiceTitleAndReset);
    // Only the reset runs at 2.00, so the absence of that stamp means that it changed nothing. The
    // deck object goes on at 0.20, well before it, while the presses and the title run as usual.
    EXPECT_EQ(run.trace.find("2.000"), std::string::npos) << run.trace;
}

// Keeps the belt's own lines; of the crest pad and the variant switcher, only what the belt
// controller touches itself.
std::string beltLines(const std::string& trace) {
    std::string out, line;
    std::istringstream in(trace);
    while (std::getline(in, line)) {
        // The leading space and the slash match only objects below the two holders, so lines about
        // the top-level VantorCrestPad stay in.
        bool other = line.find(" CrestPadParts/") != std::string::npos || line.find(" SwitchParts/") != std::string::npos;
        // These endings bring back two switcher lines that the controller causes itself, its pad
        // sound and the pad screen going on.
        bool own = line.ends_with("sound.play SwitchParts/CrestPadOn") || line.ends_with("SwitchParts/CrestPadUI true");
        if (!other || own) out += line + "\n";
    }
    return out;
}

TEST(BeltHeadless, SwipesOnTheBeltThenOnTheGunChosenByTheVariantSwitcher) {
    // Each pair of swipes goes to the crest pad and back. The first pair returns to VantorDriver;
    // after the switcher picks Ostrel, the second pair returns to OstrelDriver and its own
    // selector.
    SimRun run = runBelt(
        "0.20 click Belt/Swipe\n"
        "0.40 click Belt/Swipe\n"
        "0.60 call SwitchParts VantorAndOstrelChange.ChangeDriver \"Ostrel\"\n"
        "0.80 click Belt/Swipe\n"
        "1.00 click Belt/Swipe\n");
    // The swipe image shows where the next swipe leads: the driver sprite while the pad is up, the
    // crest pad sprite otherwise. The last swipe also hides CardSelecter, which the swipe at 0.40
    // had shown.
    EXPECT_EQ(beltLines(run.trace),
              "0.000 scene.load BeltFixture\n"
              "0.200 object.active VantorDriver false\n"
              "0.200 sound.play SwitchParts/CrestPadOn\n"
              "0.200 object.active VantorCrestPad true\n"
              "0.200 image.sprite Belt/Swipe belt/swipe_driver\n"
              "0.400 object.active VantorDriver true\n"
              "0.400 object.active CardSelecter true\n"
              "0.400 object.active VantorCrestPad false\n"
              "0.400 image.sprite Belt/Swipe belt/swipe_crestpad\n"
              "0.600 object.active OstrelDriver true\n"
              "0.600 object.active OstrelCardSelecter true\n"
              "0.800 sound.play SwitchParts/CrestPadOn\n"
              "0.800 object.active OstrelCardSelecter false\n"
              "0.800 object.active OstrelDriver false\n"
              "0.800 object.active VantorCrestPad true\n"
              "0.800 image.sprite Belt/Swipe belt/swipe_driver\n"
              "1.000 object.active OstrelDriver true\n"
              "1.000 object.active OstrelCardSelecter true\n"
              "1.000 object.active VantorCrestPad false\n"
              "1.000 image.sprite Belt/Swipe belt/swipe_crestpad\n"
              "1.000 object.active CardSelecter false\n");
}

}  // namespace
}  // namespace vantor::test
