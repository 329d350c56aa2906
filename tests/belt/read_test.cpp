// The belt's read chain, title call and reader reset on the generated fixture scene.
#include <gtest/gtest.h>

#include "belt/belt_rig.h"
#include "catalogue/belt_roster.h"
#include "belt/vantor_card.h"
#include "belt/vantor_raer_control.h"
#include "belt/vantor_title.h"

namespace vantor::test {
namespace {

using Lines = std::vector<std::string>;
namespace paths = belt_paths;

std::string played(const std::string& sound) { return "sound.play Sounds/" + sound; }
std::string announced(const std::string& title) { return "sound.play Titles/" + title; }
// Such a line appears when the object's state changes. Switching on an effect that is already on
// leaves no line.
std::string switchedOn(const std::string& effect) { return "object.active Effects/" + effect + " true"; }

// The card reader, the title call and the reset sit on the same Reader object, so one rig can
// drive all three against the same inserted cards.
struct ReadRig : BeltRig {
    VantorCard& card() { return component<VantorCard>(paths::kReader); }
    VantorTitle& title() { return component<VantorTitle>(paths::kReader); }
    VantorRaerControl& reset() { return component<VantorRaerControl>(paths::kReader); }
    Lines read() {
        // Marking first keeps the lines from inserting cards or an earlier read out of the result,
        // so a test may call this repeatedly on one rig.
        mark();
        card().Driver();
        return events();
    }
    Lines announce() {
        mark();
        title().DriverCallTitle();
        return events();
    }
};

struct ReadCase {
    // Becomes part of the test's name, so it must be unique in its suite and hold no spaces or
    // punctuation.
    std::string name;
    // The order of insertion is not the order of reading, and some cases list cards back to front
    // to show it.
    std::vector<std::string> inserted;
    Lines read;
};

class ReadChain : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadChain, ServesEveryInsertedCardInCatalogueOrder) {
    ReadRig rig;
    for (auto& id : GetParam().inserted) rig.insert(id);
    EXPECT_EQ(rig.read(), GetParam().read);
}

// Within a card the sound comes before the effect, and one card is finished before the next
// begins. Classic1 is inserted before VantorSlash below but read after it, as the roster has them.
// Two cards that share a hero call play it twice, since calls are not merged.
INSTANTIATE_TEST_SUITE_P(
    Belt, ReadChain,
    ::testing::Values(
        ReadCase{"NothingInserted", {}, {}},
        ReadCase{"HeroCardAndItsFar",
                 {"FAR_Modern1", "Modern1"},
                 {played("Modern1_Sound"), played("Modern1_DJ"), switchedOn("Modern_1_FAR_EEF")}},
        ReadCase{"FfrAndFarShareTheHeroCall",
                 {"FFR_Modern1", "FAR_Modern1"},
                 {played("Modern1_DJ"), switchedOn("Modern_1_FFR_EEF"), played("Modern1_DJ"), switchedOn("Modern_1_FAR_EEF")}},
        ReadCase{"FvafPlaysTheLeadHerosCall", {"FVAF_Vantor"}, {played("Vantor_DJ"), switchedOn("VTR_FVAF_EEF")}},
        ReadCase{"LeadFfrIsHeroTen", {"FFR_Vantor"}, {played("Vantor_DJ"), switchedOn("Modern_10_FFR_EEF")}},
        ReadCase{"AllRiderHasAVoiceOfItsOwn", {"FFR_AllRider"},
                 {played("FFR_AllRider_Sound"), switchedOn("VTR_All_Rider_FFR_EEF")}},
        ReadCase{"NeoHeroCardSwitchesOnTheNeoFfrEffect", {"NeoModern1"},
                 {played("NeoModern1_Sound"), switchedOn("Neo_Modern_1_FFR_EEF")}},
        ReadCase{"NeoFfrSwitchesNothingOn", {"FFR_NeoModern1"}, {played("NeoModern1_DJ")}},
        ReadCase{"ClassicFar", {"FAR_Classic15"}, {played("Classic15_DJ"), switchedOn("Classic_15_FAR_EEF")}},
        ReadCase{"CrawlerSwitchesOnTheSlideEffect", {"Crawler"},
                 {played("Crawler_Sound"), switchedOn("Modern4AllyA_SlideCrawlor_EEF")}},
        ReadCase{"AttackWithoutEffect", {"Modern5Mach"}, {played("Modern5Mach_Sound")}},
        ReadCase{"TwoCardsOfDifferentGroups", {"Classic1", "VantorSlash"},
                 {played("VantorSlash_Sound"), switchedOn("VTR_Slash_EEF"), played("Classic1_Sound")}}),
    [](const auto& info) { return info.param.name; });

TEST(BeltRead, EveryCardPlaysItsOwnSoundAndEffectThroughItsBoundFields) {
    // One rig serves the whole roster, so each round has to undo what it switched on.
    ReadRig rig;
    for (std::size_t i = 0; i < catalogue::kBeltCardCount; ++i) {
        const auto& card = catalogue::kBeltRoster[i];
        rig.insert(std::string(card.id));
        Lines want{played(std::string(card.sound))};
        if (!card.effect.empty()) want.push_back(switchedOn(std::string(card.effect)));
        EXPECT_EQ(rig.read(), want) << card.id;
        // Goes from the roster row to the chain entry with the same position, and from its title
        // number to the name of the call.
        std::string title(catalogue::kBeltTitleCalls[catalogue::kBeltReadChain[i].title].name);
        EXPECT_EQ(rig.announce(), Lines{announced(title)}) << card.id;
        // Takes the card out again. Left in, it would be read along with the next card and add its
        // lines to that result.
        rig.set(paths::under(paths::kCards, std::string(card.id) + "_Card"), false);
        // A read does not switch effects off, so the test does it to start the next card from the
        // same scene.
        if (!card.effect.empty()) rig.set(paths::under(paths::kEffects, std::string(card.effect)), false);
    }
}

TEST(BeltRead, CardUnderAnInactiveParentIsNotRead) {
    ReadRig rig;
    // The card's own switch is on after the insert, but its parent is off. The read and the title
    // call must therefore ask whether the card is active in the scene, not just look at its own
    // flag.
    rig.set(paths::kCards, false);
    rig.insert("VantorSlash");
    EXPECT_EQ(rig.read(), Lines{});
    EXPECT_EQ(rig.announce(), Lines{});
}

TEST(BeltRead, SecondReadRestartsTheSoundButLeavesTheEffectOn) {
    ReadRig rig;
    rig.insert("VantorHowl");
    rig.read();
    // The first read's lines are dropped by the new mark. The sound plays again in full, while the
    // effect, already on, adds nothing.
    EXPECT_EQ(rig.read(), Lines{played("VantorHowl_Sound")});
}

struct TitleCase {
    std::string name;
    std::vector<std::string> inserted;
    // One entry per inserted card, not per kind: Modern1 and Modern2 together give Valor_Rider
    // twice.
    Lines titles;
};

class TitleCall : public ::testing::TestWithParam<TitleCase> {};

TEST_P(TitleCall, AnnouncesTheStoredKindOfEveryInsertedCard) {
    ReadRig rig;
    for (auto& id : GetParam().inserted) rig.insert(id);
    EXPECT_EQ(rig.announce(), GetParam().titles);
}

// The look-alike ids are here because a call chosen from the id's text would get them wrong:
// Modern9FinalTriad is announced as a hero card and FFR_AllRider as an FFR card. With FAR_Classic3
// and VantorBlast the attack call comes first, following the roster and not the insertion.
INSTANTIATE_TEST_SUITE_P(
    Belt, TitleCall,
    ::testing::Values(TitleCase{"NothingInserted", {}, {}},
                      TitleCase{"FormCardJack", {"Modern5Jack"}, {announced("From_Rider")}},
                      TitleCase{"HeroCardAllyJack", {"Modern5AllyAJack"}, {announced("Valor_Rider")}},
                      TitleCase{"FormCardClimax", {"Modern8Climax"}, {announced("From_Rider")}},
                      TitleCase{"HeroCardSuperClimax", {"Modern8SuperClimax"}, {announced("Valor_Rider")}},
                      TitleCase{"FinalInTheIdIsAHeroCard", {"Modern9FinalTriad"}, {announced("Valor_Rider")}},
                      TitleCase{"AllRiderIsAnFfrCard", {"FFR_AllRider"}, {announced("Final_From_Rider")}},
                      TitleCase{"Fvaf", {"FVAF_Vantor"}, {announced("Final_Valor_Attack_FormRider")}},
                      TitleCase{"TwoKindsInOneCall", {"FAR_Classic3", "VantorBlast"},
                                {announced("Attack_Rider"), announced("Final_Attack_Rider")}},
                      TitleCase{"SameKindTwice", {"Modern1", "Modern2"}, {announced("Valor_Rider"), announced("Valor_Rider")}}),
    [](const auto& info) { return info.param.name; });

// --- reader reset

struct ResetRig : ReadRig {
    // Everything the deck's wiring and a read can switch on.
    void pickEverything() {
        // The names come from the catalogue's own functions, so a control with an irregular name
        // such as VantorFinal_RControl is found too. OpenDeck is deliberately not switched on,
        // because the reset would then do nothing.
        for (auto& card : catalogue::kBeltRoster) {
            set(paths::under(paths::kReaderImages, catalogue::readerImageName(card)), true);
            set(paths::under(paths::kDeck, catalogue::deckControlName(card)), true);
        }
        for (auto name : catalogue::kEffectButtons) set(paths::under(paths::kEffectButtons, std::string(name)), true);
        // All effects go on, not just the FVAF one, so that a test can tell which of them the
        // reset leaves alone.
        for (auto name : catalogue::kEffects) set(paths::under(paths::kEffects, std::string(name)), true);
    }
    Lines resetNow() {
        // Drops the many lines that the preparation wrote, leaving those of the reset.
        mark();
        reset().DriverRaerControl();
        return events();
    }
    std::vector<std::string> activeUnder(const std::string& parent) {
        std::vector<std::string> out;
        // Looks at direct children and their own switch, so an inactive parent does not hide a
        // child that was left on.
        for (auto& child : at(parent).children())
            if (child->activeSelf()) out.push_back(child->name());
        return out;
    }
};

TEST(BeltReset, DoesNothingWhileTheDeckIsOpen) {
    ResetRig rig;
    rig.pickEverything();
    // Everything is on at this point, so an empty result proves that the reset stopped before its
    // first step and not that it had nothing to do.
    rig.set(paths::kOpenDeck, true);
    EXPECT_EQ(rig.resetNow(), Lines{});
}

TEST(BeltReset, SwitchesOffEveryReaderImageDeckControlAndEffectButtonAndOnlyTheFvafEffect) {
    ResetRig rig;
    rig.insert("Modern1");
    rig.pickEverything();
    Lines lines = rig.resetNow();
    const std::size_t cards = catalogue::kBeltCardCount;
    // With everything on, each object switched off gives one line: one reader image and one deck
    // control per card, the effect buttons, and one more for the FVAF effect.
    EXPECT_EQ(lines.size(), cards + cards + catalogue::kEffectButtonCount + 1u);
    EXPECT_EQ(lines.front(), "object.active Raer/Modern1_Raer false");
    // The lines come in blocks. Images fill positions 0 to cards - 1, so the first control is at
    // cards and the first button at twice cards.
    EXPECT_EQ(lines[cards], "object.active Deck/Modern1_Control false");
    EXPECT_EQ(lines[cards + cards], "object.active EffectButtons/VTR_Slash_EEF_Button false");
    EXPECT_EQ(lines.back(), "object.active Effects/VTR_FVAF_EEF false");
    EXPECT_EQ(rig.activeUnder(paths::kReaderImages), Lines{});
    EXPECT_EQ(rig.activeUnder(paths::kEffectButtons), Lines{});
    EXPECT_EQ(rig.activeUnder(paths::kDeck), Lines{});
    // Effects stay on after a reset except for the FVAF one, hence one less than the full count.
    EXPECT_EQ(rig.activeUnder(paths::kEffects).size(), catalogue::kEffectCount - 1);
    // The reset clears the reader's display and the deck's choice but does not take out an
    // inserted card.
    EXPECT_TRUE(rig.at("Cards/Modern1_Card").activeSelf());
}

// A reset that kept these deck controls on would leave their cards marked as chosen.
TEST(BeltReset, AlsoSwitchesOffTheDeckControlsThatMightHaveBeenLeft) {
    ResetRig rig;
    Lines want;
    // The names stand in the order in which the reset visits them, because the expected lines are
    // built in this same order. Everything else is off and so writes no line.
    for (auto name : {"Modern6AllyJ_Control", "Modern7AllyC_Control", "Modern7AllyC_Mask_Control",
                      "Modern7AllyCFinal_Control", "VantorFinal_RControl", "ClassicBio12_Control"}) {
        rig.set(paths::under(paths::kDeck, name), true);
        want.push_back(std::string("object.active Deck/") + name + " false");
    }
    EXPECT_EQ(rig.resetNow(), want);
}

TEST(BeltReset, RunsWhenTheOpenDeckObjectIsOnUnderAClosedParent) {
    ResetRig rig;
    rig.set(paths::kOpenDeck, true);
    // OpenDeck keeps its own switch on but is no longer active in the scene once its parent is
    // off. The reset goes by the latter, so it runs.
    rig.set(paths::kDeck, false);
    // Gives the reset something to switch off; its line is the evidence that the reset ran.
    rig.set("Raer/FVAF_Vantor_Raer", true);
    EXPECT_EQ(rig.resetNow(), Lines{"object.active Raer/FVAF_Vantor_Raer false"});
}

TEST(BeltReset, WithEverythingOffChangesNothing) {
    ResetRig rig;
    // Switching off what is already off is silent, so a repeated reset adds nothing to the trace.
    EXPECT_EQ(rig.resetNow(), Lines{});
}

}  // namespace
}  // namespace vantor::test
