// The gun's card routine on the virtual clock, to the frame.
#include <gtest/gtest.h>

#include "gun/gun_rig.h"

namespace vantor::test {
namespace {

using Lines = std::vector<std::string>;

// Builds the trace line for a button object being switched on. The time is text with three
// decimals, so the comparisons below hold to the millisecond.
std::string shown(const std::string& at, const std::string& button) {
    return at + " object.active Buttons/" + button + " true";
}
std::string played(const std::string& at, const std::string& sound) { return at + " sound.play Sounds/" + sound; }

// Inserts the cards, calls Driver in the frame at 1 s and returns what the next 6 s traced.
Lines runFromOneSecond(GunRig& rig, const std::vector<std::string>& cards) {
    // The order of this list does not decide the order of the answers; the test with two inserted
    // cards below passes them in reverse.
    for (auto& id : cards) rig.insert(id);
    rig.tw.runUntil(1.0);
    // Marked after the inserts and the first second, so that what they trace stays out of the
    // returned lines.
    rig.mark();
    rig.card().Driver();
    // An absolute clock time, 6 s after the call. The longest run that uses this helper, two cards
    // in a row, has its last line at 5.400, so there is room left for an unexpected extra line to
    // show up.
    rig.tw.runUntil(7.0);
    return rig.since();
}

// One inserted card and the full trace it must give. The voice falls at 1.3 plus the row's title
// wait: 1.2 gives 2.500, 1.6 gives 2.900, 1.7 gives 3.000, and the loop follows 0.5 s later. A
// change card has no voice and a wait of 0.5, so its loop starts at 1.800 with no further pause.
struct TimelineCase {
    std::string name;
    std::string card;
    Lines trace;
};

class GunTimeline : public ::testing::TestWithParam<TimelineCase> {};

TEST_P(GunTimeline, AnswersTheCardAtItsRowsTimes) {
    GunRig rig;
    // Compares whole lists, so a missing, extra or reordered line fails just as a wrong time does.
    EXPECT_EQ(runFromOneSecond(rig, {GetParam().card}), GetParam().trace);
    // The routine has to finish after its last sound; one still waiting here would be a step the
    // trace does not show.
    EXPECT_EQ(rig.tw.world.pendingRoutines(), 0u);
}

// Button at 0, title call at 0.3, voice and standby loop by kind, in seconds after the call.
INSTANTIATE_TEST_SUITE_P(
    Gun, GunTimeline,
    ::testing::Values(
        TimelineCase{"HeroCard", "Modern3AllyK",
                     {shown("1.000", "Active_Shoot_Button"), played("1.300", "Valor_Rider"),
                      played("2.500", "Modern3AllyK_Sound"), played("3.000", "Ostrel_Loop_Sound")}},
        TimelineCase{"AttackCardSpelledWithOneR", "Ostrel_Barier",
                     {shown("1.000", "Active_Shoot_Button"), played("1.300", "Attack_Rider"),
                      played("2.500", "Ostrel_Barier_Sound"), played("3.000", "Ostrel_Loop_Sound")}},
        TimelineCase{"MonsterCard", "Modern9Monster",
                     {shown("1.000", "Active_Shoot_Button"), played("1.300", "Brute_Ride"),
                      played("2.500", "Modern9Monster_Sound"), played("3.000", "Brute_Ostrel_Loop_Sound")}},
        TimelineCase{"FfrCard", "FFR_Vantor",
                     {shown("1.000", "Active_Shoot_Button"), played("1.300", "Final_From_Rider"),
                      played("2.900", "Vantor_DJ"), played("3.400", "Ostrel_Loop_Sound")}},
        TimelineCase{"FarCard", "FAR_Modern4",
                     {shown("1.000", "Active_Shoot_Button"), played("1.300", "Final_Attack_Rider"),
                      played("3.000", "Modern4_DJ"), played("3.500", "Ostrel_Loop_Sound")}},
        TimelineCase{"FarModern9WaitsLikeAHeroCard", "FAR_Modern9",
                     {shown("1.000", "Active_Shoot_Button"), played("1.300", "Final_Attack_Rider"),
                      played("2.500", "Modern9_DJ"), played("3.000", "Ostrel_Loop_Sound")}},
        TimelineCase{"Modern9AllyAWaitsLikeAFarCard", "Modern9AllyA",
                     {shown("1.000", "Active_Shoot_Button"), played("1.300", "Valor_Rider"),
                      played("3.000", "Modern9AllyA_Sound"), played("3.500", "Ostrel_Loop_Sound")}},
        TimelineCase{"FarOstrelShowsTheDimensionButton", "FAR_Ostrel",
                     {shown("1.000", "Dimension_Shoot_Button"), played("1.300", "Final_Attack_Rider"),
                      played("3.000", "Ostrel_DJ"), played("3.500", "Ostrel_Loop_Sound")}},
        TimelineCase{"ChangeCardOstrel", "Ostrel",
                     {shown("1.000", "Ostrel_Change_Button"), played("1.300", "Valor_Rider"),
                      played("1.800", "Ostrel_Loop_Sound")}},
        TimelineCase{"ChangeCardPoweredUp", "Ostrel_Powered_Up",
                     {shown("1.000", "Ostrel_Change_Button"), played("1.300", "Valor_Rider"),
                      played("1.800", "Ostrel_Loop_Sound")}},
        TimelineCase{"ChangeCardBrute", "Brute_Ostrel",
                     {shown("1.000", "Brute_Ostrel_Change_Button"), played("1.300", "Brute_Valor_Rider"),
                      played("1.800", "Brute_Ostrel_Loop_Sound")}},
        TimelineCase{"ChangeCardComplete", "Ostrel_Complete",
                     {shown("1.000", "Ostrel_Complete_Change_Button"), played("1.300", "Valor_Rider"),
                      played("1.800", "Ostrel_Loop_Sound")}}),
    [](const auto& info) { return info.param.name; });

// Each wait is counted from the frame that resumed the routine, not from the ideal time, so the
// rounding up to a frame adds to the later steps: the voice comes at 1.521 instead of 1.500 and
// the loop at 2.021 instead of 2.000.
TEST(GunRoutine, EachWaitResumesInTheFirstFrameAtOrPastItsDueTime) {
    GunRig rig(48);  // frames every 20833 us: no wait ends on a frame
    rig.insert("Modern1");
    rig.mark();
    rig.card().Driver();  // counts from frame 0
    rig.tw.runUntil(3.0);
    // 0.3 s is due at 0.3000, first frame 15 at 0.3125; 1.2 s later is due at 1.5125, first
    // frame 73 at 1.5208; 0.5 s later is due at 2.0208, which frame 97 meets exactly.
    EXPECT_EQ(rig.since(), (Lines{shown("0.000", "Active_Shoot_Button"), played("0.313", "Valor_Rider"),
                                  played("1.521", "Modern1_Sound"), played("2.021", "Ostrel_Loop_Sound")}));
}

TEST(GunRoutine, WithNoCardInsertedEndsAtOnce) {
    GunRig rig;
    EXPECT_EQ(runFromOneSecond(rig, {}), Lines{});
    // An empty trace alone would also fit a routine that is still waiting for a card, so the count
    // is checked too.
    EXPECT_EQ(rig.tw.world.pendingRoutines(), 0u);
}

TEST(GunRoutine, SkipsACardUnderAnInactiveParent) {
    GunRig rig;
    // Hides the parent and leaves the card's own flag alone. The routine must therefore judge a
    // card by whether it is active together with its parents; going by its own flag, it would
    // answer this one.
    rig.set(gun_paths::kCards, false);
    EXPECT_EQ(runFromOneSecond(rig, {"Modern1"}), Lines{});
}

// With EndWhenCardLeaves on, a row ends at its next step once its card is out or off screen, and
// the next inserted card is still answered; off, the row takes every step (as above).
TEST(GunRoutine, EndsARowWhoseCardLeftWhenAskedTo) {
    struct Leave {
        const char* what;
        // Clock time, not time since the call: with the call at 1.0, these are 0.1 s and 0.5 s
        // into the row.
        double at;
        // A tag rather than an object path: "card" hides the first card itself and adds a second
        // card to be answered, while another value hides the parent of the cards.
        const char* path;  // hidden then
        Lines answer;
    };
    const std::string card = gun_paths::under(gun_paths::kCards, "Modern1_Card");
    // In the first case the row ends at 1.3, where its title call was due. The second card starts
    // in that same frame, but its button is already shown and leaves no line, so its title comes
    // at 1.3 + 0.3 = 1.6, its voice at 2.8 and its loop at 3.3. In the second case the title has
    // played by 1.5, and the row ends at the voice step due at 2.5, with no loop after it.
    for (const Leave& l : {Leave{"ejected before the title call", 1.1, "card",
                                 {shown("1.000", "Active_Shoot_Button"), played("1.600", "Valor_Rider"), played("2.800", "Modern2AllyC_Sound"),
                                  played("3.300", "Ostrel_Loop_Sound")}},
                           Leave{"its parent hidden before the voice", 1.5, "cards", {shown("1.000", "Active_Shoot_Button"), played("1.300", "Valor_Rider")}}}) {
        GunRig rig;
        rig.card().EndWhenCardLeaves = true;
        rig.insert("Modern1");
        // Only the ejected case needs a second card, to show that the routine goes on to the next
        // one. Hiding the parent takes the whole set of cards off screen at once.
        if (std::string(l.path) == "card") rig.insert("Modern2AllyC");
        rig.tw.runUntil(1.0);
        rig.mark();
        rig.card().Driver();
        rig.tw.runUntil(l.at);
        rig.set(std::string(l.path) == "card" ? card : gun_paths::kCards, false);
        rig.tw.runUntil(6.0);
        Lines answered;
        // Keeps only sounds and buttons being shown, so that lines about the objects this test
        // hides itself cannot enter the comparison.
        for (auto& line : rig.since())
            if (line.find("sound.play") != std::string::npos || line.find("_Button true") != std::string::npos) answered.push_back(line);
        EXPECT_EQ(answered, l.answer) << l.what;
    }
}

// The cards are inserted in the reverse of the expected order, which shows that the catalogue
// decides. The second row counts from the first row's loop at 3.4: title at 3.7, voice at 4.9,
// loop at 5.4.
TEST(GunRoutine, AnswersTwoInsertedCardsOneAfterTheOtherInCatalogueOrder) {
    GunRig rig;
    // The second row's test and button come in the frame of the first row's standby loop; the
    // button is already shown, so only the loop's second start is seen.
    EXPECT_EQ(runFromOneSecond(rig, {"NeoModern2", "FFR_Modern1"}),
              (Lines{shown("1.000", "Active_Shoot_Button"), played("1.300", "Final_From_Rider"),
                     played("2.900", "Modern1_DJ"), played("3.400", "Ostrel_Loop_Sound"),
                     played("3.700", "Valor_Rider"), played("4.900", "NeoModern2_Sound"),
                     played("5.400", "Ostrel_Loop_Sound")}));
}

// The two cards use different buttons, so the second row's first step is visible here. It carries
// the same time as the loop and comes after it in the trace; the change card then skips the voice,
// giving 3.3 and 3.8.
TEST(GunRoutine, SecondRowShowsItsButtonInTheFrameOfTheFirstRowsLoop) {
    GunRig rig;
    EXPECT_EQ(runFromOneSecond(rig, {"Modern2AllyC", "Ostrel"}),
              (Lines{shown("1.000", "Active_Shoot_Button"), played("1.300", "Valor_Rider"),
                     played("2.500", "Modern2AllyC_Sound"), played("3.000", "Ostrel_Loop_Sound"),
                     shown("3.000", "Ostrel_Change_Button"), played("3.300", "Valor_Rider"),
                     played("3.800", "Ostrel_Loop_Sound")}));
}

// A second call neither cancels nor restarts the first routine. Each keeps its own waits, so the
// same steps appear twice, 0.5 s apart. The button has one line because it is already shown at
// 1.5. At 3.000 the second routine's voice meets the first one's loop, and the expected list fixes
// that the voice comes first.
TEST(GunRoutine, TwoDriverCallsRunTwoRoutinesSideBySide) {
    GunRig rig;
    rig.insert("Modern1");
    rig.tw.runUntil(1.0);
    rig.mark();
    rig.card().Driver();
    rig.tw.runUntil(1.5);
    rig.card().Driver();
    rig.tw.runUntil(7.0);
    EXPECT_EQ(rig.since(), (Lines{shown("1.000", "Active_Shoot_Button"), played("1.300", "Valor_Rider"),
                                  played("1.800", "Valor_Rider"), played("2.500", "Modern1_Sound"),
                                  played("3.000", "Modern1_Sound"), played("3.000", "Ostrel_Loop_Sound"),
                                  played("3.500", "Ostrel_Loop_Sound")}));
}

TEST(GunRoutine, LeavesButtonsShownAndCardsInserted) {
    GunRig rig;
    // The trace is not needed here. By the time this returns, at 7 s, the row is long over, since
    // its loop started at 1.8, so the checks below see what the finished routine leaves behind.
    runFromOneSecond(rig, {"Brute_Ostrel"});
    EXPECT_TRUE(rig.at("Buttons/Brute_Ostrel_Change_Button").activeSelf());
    EXPECT_TRUE(rig.at("Cards/Brute_Ostrel_Card").activeSelf());
}

}  // namespace
}  // namespace vantor::test
