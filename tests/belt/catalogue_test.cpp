// The belt's card catalogue: the compiled roster is the table in assets/catalogue/ row for row,
// the rows keep the rules they are written by (kinds, the final cards' sounds and effects, the
// rows that stand apart), and the components bind their fields in the declared orders.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogue/belt_roster.h"
#include "platform/registry.h"
#include "support/catalogue_table.h"

namespace vantor {
namespace {

using namespace catalogue;
using S = std::string;

// Copies a table of string views into owned strings, so it can be compared with lists the tests
// build up. The vector's range constructor is needed because a view does not convert to a string
// implicitly.
template <std::size_t N>
std::vector<S> names(const std::array<std::string_view, N>& table) {
    return std::vector<S>(table.begin(), table.end());
}

// With a start position of 0, rfind can match nowhere but at the front, so "VantorFinal" does not
// pass for the prefix "Final".
bool startsWith(const S& s, const S& prefix) { return s.rfind(prefix, 0) == 0; }

// Looks a card up by its exact id and returns a reference into the roster itself. An unknown id
// throws with the id in the message, so a mistyped name fails the test that used it instead of
// reading past the table.
const BeltCard& card(const S& id) {
    auto it = std::find_if(kBeltRoster.begin(), kBeltRoster.end(), [&](const BeltCard& c) { return c.id == id; });
    if (it == kBeltRoster.end()) throw std::logic_error("no card " + id);
    return *it;
}

// `Modern_<n>_...` numbers the ten heroes Modern1 to Modern9 and Vantor.
S heroNumber(const S& hero) { return hero == "Vantor" ? "10" : hero.substr(S("Modern").size()); }

// An empty effect means that the card switches nothing on.
struct Expected {
    S sound, effect;
};
// What a final card plays and switches on: its hero's call, and the effect its group's number names.
Expected byPattern(const BeltCard& c) {
    // Worked through for "FAR_Classic12": the hero is "Classic12", the sound "Classic12_DJ" and
    // the effect "Classic_12_FAR_EEF". "FFR_Vantor" gives "Vantor_DJ" and, with Vantor as number
    // 10, "Modern_10_FFR_EEF".
    S id(c.id);
    bool ffr = startsWith(id, "FFR_");
    // Drops "FFR_" or "FAR_", both four characters long. The FVAF prefix has five, so callers must
    // pass no card of that kind.
    S hero = id.substr(4);
    // This has to return before the last line: heroNumber cuts six characters, which would turn
    // "NeoModern1" into "ern1".
    if (startsWith(hero, "NeoModern")) return {hero + "_DJ", ""};
    if (startsWith(hero, "Classic")) return {hero + "_DJ", "Classic_" + hero.substr(7) + "_FAR_EEF"};
    return {hero + "_DJ", "Modern_" + heroNumber(hero) + (ffr ? "_FFR_EEF" : "_FAR_EEF")};
}

TEST(BeltCatalogue, TheRosterIsTheTableRowForRow) {
    auto rows = test::catalogueRows("belt_cards");
    // Both tables are indexed with the same i below, so a difference in length has to end the test
    // here.
    ASSERT_EQ(rows.size(), kBeltRoster.size());
    std::set<S> ids;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const BeltCard& c = kBeltRoster[i];
        // insert reports false for an id already in the set, which catches duplicates. The lookup
        // by id in card() would find just the first of them.
        EXPECT_TRUE(ids.insert(S(c.id)).second) << c.id;
        EXPECT_EQ(rows[i]["id"], c.id);
        EXPECT_EQ(rows[i]["kind"], kindName(c.kind)) << c.id;
        EXPECT_EQ(rows[i]["group"], c.group) << c.id;
        EXPECT_EQ(rows[i]["sound"], c.sound) << c.id;
        EXPECT_EQ(rows[i]["effect"], c.effect) << c.id;
        EXPECT_EQ(rows[i]["deck_control"], c.deckControl) << c.id;
        EXPECT_EQ(rows[i]["name"], test::tableName(c.name)) << c.id;
        auto said = std::find(kBeltCardSounds.begin(), kBeltCardSounds.end(), c.sound);
        // The position found here is used as an index on the next line, so a sound missing from
        // the list must stop the test first.
        ASSERT_NE(said, kBeltCardSounds.end()) << c.id;
        // The words have no key of their own: the entry at a sound's position in kBeltCardSounds
        // belongs to that sound. Reordering one list without the other gives cards the wrong
        // words.
        EXPECT_EQ(rows[i]["words"], kBeltSoundWords[static_cast<std::size_t>(said - kBeltCardSounds.begin())]) << c.id;
    }
}

TEST(BeltCatalogue, FinalPrefixesNameTheKindAndNoOtherCardHasIt) {
    for (auto& c : kBeltRoster) {
        S id(c.id);
        bool ffr = startsWith(id, "FFR_"), far = startsWith(id, "FAR_"), fvaf = startsWith(id, "FVAF_");
        // Comparing the two booleans checks both directions: a card of this kind without the
        // prefix fails, and so does a card with the prefix but another kind.
        EXPECT_EQ(c.kind == CardKind::FFR, ffr) << id;
        EXPECT_EQ(c.kind == CardKind::FAR, far) << id;
        EXPECT_EQ(c.kind == CardKind::FVAF, fvaf) << id;
    }
}

TEST(BeltCatalogue, LookAlikeIdsKeepTheirOwnKinds) {
    // A shared ending such as Jack or Climax does not decide the kind, so the kind has to be
    // stored in the row and cannot be worked out from the id.
    EXPECT_EQ(card("Modern5Jack").kind, CardKind::Form);
    EXPECT_EQ(card("Modern5AllyAJack").kind, CardKind::Hero);
    EXPECT_EQ(card("Modern8Climax").kind, CardKind::Form);
    EXPECT_EQ(card("Modern8SuperClimax").kind, CardKind::Hero);
    int finals = 0;
    for (auto& c : kBeltRoster) {
        S id(c.id);
        // Leaves the ids that contain "Final" without one of the three final prefixes, such as
        // Modern9FinalTriad. These count as hero cards.
        if (id.find("Final") == S::npos || startsWith(id, "FFR_") || startsWith(id, "FAR_") || startsWith(id, "FVAF_")) continue;
        ++finals;
        EXPECT_EQ(c.kind, CardKind::Hero) << id;
    }
    // Without this the test would also pass if the filter above let no card through.
    EXPECT_GT(finals, 0);
}

TEST(BeltCatalogue, HeroGroupsStandTogetherInTheOrderOfTheirCalls) {
    std::vector<S> groups;
    for (auto& c : kBeltRoster) {
        // Collapses a run of rows with the same group into one entry. For groups A, A, B, A the
        // second A is skipped here, while the last one reaches the count below, which finds the
        // earlier A and fails.
        if (!groups.empty() && groups.back() == c.group) continue;
        EXPECT_EQ(std::count(groups.begin(), groups.end(), S(c.group)), 0) << c.group << " comes back after another group";
        groups.emplace_back(c.group);
    }
    ASSERT_EQ(groups.size(), kHeroCalls.size());
    // Hero calls have no group column; they match the groups by position, so moving a group in the
    // roster means moving its call too.
    for (std::size_t i = 0; i < groups.size(); ++i) EXPECT_EQ(groups[i] + "_DJ", kHeroCalls[i]);
}

TEST(BeltCatalogue, FinalCardsPlayTheirHerosCallAndSwitchOnTheirGroupsEffect) {
    for (auto& c : kBeltRoster) {
        // FVAF cards are left out because byPattern cuts a four-character prefix. Their sound and
        // effect are pinned in the test of rows that stand apart.
        if (c.kind != CardKind::FFR && c.kind != CardKind::FAR) continue;
        if (c.id == "FFR_AllRider") continue;  // the all-heroes card has a voice and an effect of its own
        Expected want = byPattern(c);
        EXPECT_EQ(c.sound, want.sound) << c.id;
        EXPECT_EQ(c.effect, want.effect) << c.id;
    }
}

TEST(BeltCatalogue, RowsThatStandApart) {
    struct Row {
        S id, sound, effect;
    };
    // These values are written out by hand, so they also hold byPattern to account. NeoModern1 is
    // the odd one: the hero card carries the FFR effect, and its two final cards have none.
    for (auto& r : std::vector<Row>{{"NeoModern1", "NeoModern1_Sound", "Neo_Modern_1_FFR_EEF"},
                                    {"FFR_NeoModern1", "NeoModern1_DJ", ""},
                                    {"FAR_NeoModern1", "NeoModern1_DJ", ""},
                                    {"FFR_AllRider", "FFR_AllRider_Sound", "VTR_All_Rider_FFR_EEF"},
                                    {"FVAF_Vantor", "Vantor_DJ", "VTR_FVAF_EEF"},
                                    {"Crawler", "Crawler_Sound", "Modern4AllyA_SlideCrawlor_EEF"},
                                    {"FFR_Vantor", "Vantor_DJ", "Modern_10_FFR_EEF"},
                                    {"FAR_Classic12", "Classic12_DJ", "Classic_12_FAR_EEF"}}) {
        EXPECT_EQ(card(r.id).sound, r.sound) << r.id;
        EXPECT_EQ(card(r.id).effect, r.effect) << r.id;
    }
    for (auto id : {"Modern5Mach", "Modern5Metal", "Modern8SwordAction", "Modern8RodAction", "Modern8AxeAction",
                    "Modern8GunAction", "VantorIllusion", "VantorInvisible"}) {
        EXPECT_EQ(card(id).kind, CardKind::Attack) << id;
        EXPECT_EQ(card(id).effect, "") << id;
    }
    // This voice is declared as a sound but no row plays it: the FVAF card uses Vantor_DJ. It must
    // stay in the list although a search of the roster finds no use for it.
    EXPECT_EQ(std::count(kBeltCardSounds.begin(), kBeltCardSounds.end(), "FVAF_Vantor_Sound"), 1);
    for (auto& c : kBeltRoster) EXPECT_NE(c.sound, "FVAF_Vantor_Sound");
}

TEST(BeltCatalogue, EffectsAreSwitchedOnByExactlyOneRowEach) {
    std::map<S, int> uses;
    for (auto& c : kBeltRoster)
        if (!c.effect.empty()) ++uses[S(c.effect)];
    // Must come before the next loop, because looking up an unused effect with [] adds it to the
    // map and changes the size. Equal sizes and one use per effect together mean that neither list
    // has an effect the other lacks.
    EXPECT_EQ(uses.size(), kEffects.size());
    for (auto e : kEffects) EXPECT_EQ(uses[S(e)], 1) << e;
    // The declared order first, then effects that no list names yet, in catalogue order.
    std::vector<S> want = test::catalogueList("belt_effect_order");
    // If the order list held just X and the roster used Y, X, Z in turn, the result would be X, Y,
    // Z. A new effect therefore lands at the end until the list names it.
    for (auto& c : kBeltRoster)
        if (!c.effect.empty() && std::find(want.begin(), want.end(), S(c.effect)) == want.end()) want.emplace_back(c.effect);
    EXPECT_EQ(names(kEffects), want);
}

TEST(BeltCatalogue, EffectButtonsFollowTheirEffectsLeavingOutTheFvafEffect) {
    std::set<S> fvafEffects;
    for (auto& c : kBeltRoster)
        if (c.kind == CardKind::FVAF) fvafEffects.insert(S(c.effect));
    // A button is its effect's name plus "_Button", in the effects' order with the FVAF effect
    // skipped, so positions in the two tables need not agree after that gap.
    std::vector<S> want;
    for (auto e : kEffects)
        if (!fvafEffects.count(S(e))) want.push_back(S(e) + "_Button");
    EXPECT_EQ(names(kEffectButtons), want);
    EXPECT_EQ(fvafEffects, std::set<S>{"VTR_FVAF_EEF"});
}

// Card voices in catalogue order; a hero call after its hero card's voice, in the Classic groups
// after the group's last voice; the FVAF card's held voice at that card's place.
TEST(BeltCatalogue, CardSoundsAreDeclaredInRosterOrder) {
    std::vector<S> want;
    for (std::size_t i = 0; i < kBeltRoster.size(); ++i) {
        const BeltCard& c = kBeltRoster[i];
        S id(c.id), group(c.group);
        // The card's own sound column says Vantor_DJ, so the held voice is added by kind and not
        // by comparing names.
        if (c.kind == CardKind::FVAF) want.push_back("FVAF_Vantor_Sound");
        else if (c.sound == id + "_Sound") want.push_back(id + "_Sound");
        // The end check comes first so that the last row never looks at a row after it.
        bool lastOfGroup = i + 1 == kBeltRoster.size() || kBeltRoster[i + 1].group != c.group;
        // For group Modern1 the call follows at the card whose id is also Modern1, giving
        // Modern1_Sound, Modern1_DJ. A Classic group waits for its last row, whether or not that
        // row added a voice.
        if (startsWith(group, "Classic") ? lastOfGroup : id == group) want.push_back(group + "_DJ");
    }
    EXPECT_EQ(names(kBeltCardSounds), want);
    // Sounds are found by searching for the name, so a repeated name would make its position
    // ambiguous.
    EXPECT_EQ(std::set<S>(want.begin(), want.end()).size(), want.size());
}

TEST(BeltCatalogue, EachKindHasItsTitleCall) {
    std::map<CardKind, S> want{{CardKind::Hero, "Valor_Rider"},         {CardKind::Form, "From_Rider"},
                               {CardKind::Attack, "Attack_Rider"},      {CardKind::FFR, "Final_From_Rider"},
                               {CardKind::FAR, "Final_Attack_Rider"},   {CardKind::FVAF, "Final_Valor_Attack_FormRider"}};
    for (std::size_t i = 0; i < kBeltRoster.size(); ++i) {
        // Entry i of the read chain belongs to roster row i and holds positions, not names: title
        // points into the title calls, sound into the card sounds. Inserting into any of these
        // tables shifts the numbers, which these three checks would show.
        EXPECT_EQ(kBeltTitleCalls[kBeltReadChain[i].title].name, want[kBeltRoster[i].kind]) << kBeltRoster[i].id;
        EXPECT_EQ(kBeltReadChain[i].card, i);
        EXPECT_EQ(kBeltCardSounds[kBeltReadChain[i].sound], kBeltRoster[i].sound);
    }
}

std::vector<S> fieldNames(const char* cls) {
    std::vector<S> out;
    const ClassInfo* info = Registry::instance().find(cls);
    // An unregistered class gives an empty list, so the comparison fails with a readable
    // difference instead of a crash.
    if (!info) return out;
    for (auto& f : info->fields) out.push_back(f.name);
    return out;
}

std::vector<S> roleNames(const char* suffix) {
    std::vector<S> out;
    for (auto& c : kBeltRoster) out.push_back(S(c.id) + suffix);
    return out;
}

std::vector<S> join(std::initializer_list<std::vector<S>> runs) {
    std::vector<S> out;
    for (auto& r : runs) out.insert(out.end(), r.begin(), r.end());
    return out;
}

TEST(BeltComponents, BindTheirPerCardFieldsInDeclarationOrder) {
    auto card = fieldNames("VantorCard");
    // The order is all sounds, then one card object per roster row, then all effects. A new roster
    // row therefore moves the effect fields along.
    EXPECT_EQ(card, join({names(kBeltCardSounds), roleNames("_Card"), names(kEffects)}));
    EXPECT_EQ(card.front(), "Modern1_Sound");
    EXPECT_EQ(card[1], "Modern1_DJ");

    std::vector<S> titles;
    for (auto& t : kBeltTitleCalls) titles.emplace_back(t.name);
    // The order here is not that of the kinds' map above: Attack_Rider stands before From_Rider.
    EXPECT_EQ(titles, (std::vector<S>{"Valor_Rider", "Attack_Rider", "From_Rider", "Final_From_Rider", "Final_Attack_Rider",
                                      "Final_Valor_Attack_FormRider"}));
    EXPECT_EQ(fieldNames("VantorTitle"), join({titles, roleNames("_Card")}));

    auto controls = roleNames("_Control");
    // One control has an irregular field name, with "_RControl" at its end. The replacement
    // compares whole names, so no other control is changed.
    std::replace(controls.begin(), controls.end(), S("VantorFinal_Control"), S("VantorFinal_RControl"));
    auto raer = fieldNames("VantorRaerControl");
    // The FVAF effect comes last as a field of its own, since it has no button among
    // kEffectButtons.
    EXPECT_EQ(raer, join({{"OpenDeck"}, roleNames("_Raer"), controls, names(kEffectButtons), {"VTR_FVAF_EEF"}}));
    EXPECT_EQ(std::count(raer.begin(), raer.end(), "VantorFinal_Control"), 0);
}

TEST(BeltComponents, ControllerDeclaresItsFieldsAndOperations) {
    // Names and order are compared letter for letter, spellings such as CardSelecter and
    // DriverSpirte included, so renaming a field means changing this list as well.
    EXPECT_EQ(fieldNames("VantorDriverManager"),
              (std::vector<S>{"VantorCard", "VantorAndOstrelChange", "VantorCrestPadManager", "isOpen", "IsCrestPad",
                              "IsOstrelCrestPad", "VantorRotateAnim", "VantorLeftAnim", "VantorRightAnim", "VantorSetSound",
                              "LoopStandbySound", "CardSelecter", "OstrelCardSelecter", "VantorDriver", "OstrelDriver",
                              "VantorCrestPad", "DriverSwipImg", "DriverSpirte", "CrestPadSpirte"}));
    const ClassInfo* info = Registry::instance().find("VantorDriverManager");
    ASSERT_NE(info, nullptr);
    for (auto op : {"VantorHandleActive", "CrestPadSwip", "OstrelOn"}) EXPECT_NE(info->op(op), nullptr) << op;
    // The first pair is spelled out to give the list its element type; the plain braces after it
    // take that type.
    for (auto [cls, op] : {std::pair{"VantorCard", "Driver"}, {"VantorTitle", "DriverCallTitle"},
                           {"VantorRaerControl", "DriverRaerControl"}})
        EXPECT_NE(Registry::instance().find(cls)->op(op), nullptr) << cls << "." << op;
}

}  // namespace
}  // namespace vantor
