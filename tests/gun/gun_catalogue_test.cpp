// The gun roster checked against the rules it is written from: kinds, each row's five columns by
// its kind and the rows that stand apart, the reader's own spelling and order, and the
// declaration orders that the gun's components bind.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "belt/catalogue/gun_roster.h"
#include "platform/registry.h"

namespace vantor {
namespace {

using namespace catalogue;
using S = std::string;

// rfind with position 0 can match only at the very start, so an id that holds the prefix further
// along does not count.
bool startsWith(const S& s, const S& prefix) { return s.rfind(prefix, 0) == 0; }

// Copies the string views into strings so that a whole table can be compared with, and searched
// for, the strings the tests build.
template <std::size_t N>
std::vector<S> names(const std::array<std::string_view, N>& table) {
    return std::vector<S>(table.begin(), table.end());
}

// Throws on an unknown id, so that a misspelt one fails the test by name instead of reading past
// the end of the roster.
const GunCard& card(const S& id) {
    auto it = std::find_if(kGunRoster.begin(), kGunRoster.end(), [&](const GunCard& c) { return c.id == id; });
    if (it == kGunRoster.end()) throw std::logic_error("no gun card " + id);
    return *it;
}

// A row's five columns as owned strings, so that a whole row is compared at once. The wait is
// compared exactly, with no tolerance.
struct Columns {
    S button, title;
    double wait;
    S voice, loop;
    friend bool operator==(const Columns&, const Columns&) = default;
};
// Lets gtest print both rows when a comparison fails.
std::ostream& operator<<(std::ostream& o, const Columns& c) {
    return o << c.button << " " << c.title << " " << c.wait << " " << c.voice << " " << c.loop;
}
Columns columns(const GunCard& c) { return {S(c.button), S(c.title), c.titleWait, S(c.voice), S(c.loop)}; }

// The kinds that an id does not show by an FFR_ or FAR_ prefix. An id with neither prefix and no
// entry here is expected to be a Hero, so a new Attack, Monster or Change card must be added here.
const std::map<S, CardKind> kNamedKinds{
    {"Ostrel_Blast", CardKind::Attack},  {"Ostrel_CrossAttack", CardKind::Attack}, {"Ostrel_Illusion", CardKind::Attack},
    {"Ostrel_Invisible", CardKind::Attack}, {"Ostrel_Barier", CardKind::Attack},   {"Ostrel_Premiere", CardKind::Attack},
    {"Modern5Monster", CardKind::Monster}, {"Modern9Monster", CardKind::Monster},  {"Ostrel", CardKind::Change},
    {"Ostrel_Powered_Up", CardKind::Change}, {"Brute_Ostrel", CardKind::Change},   {"Ostrel_Complete", CardKind::Change}};

// The columns of a row by its kind's pattern.
Columns byPattern(const GunCard& c) {
    S id(c.id);
    switch (c.kind) {
        case CardKind::Hero: return {"Active_Shoot_Button", "Valor_Rider", 1.2, id + "_Sound", "Ostrel_Loop_Sound"};
        case CardKind::Attack: return {"Active_Shoot_Button", "Attack_Rider", 1.2, id + "_Sound", "Ostrel_Loop_Sound"};
        case CardKind::Monster: return {"Active_Shoot_Button", "Brute_Ride", 1.2, id + "_Sound", "Brute_Ostrel_Loop_Sound"};
        // Dropping the four characters of "FFR_" leaves the stem of the voice: FFR_Vantor plays
        // Vantor_DJ. The FAR row does the same, so an FFR and an FAR card with one stem share one
        // voice.
        case CardKind::FFR: return {"Active_Shoot_Button", "Final_From_Rider", 1.6, id.substr(4) + "_DJ", "Ostrel_Loop_Sound"};
        case CardKind::FAR: return {"Active_Shoot_Button", "Final_Attack_Rider", 1.7, id.substr(4) + "_DJ", "Ostrel_Loop_Sound"};
        // Change cards have no pattern. Their rows must be listed by id in the test below, or they
        // are compared with empty columns and a wait of 0.
        default: return {};
    }
}

TEST(GunRoster, HoldsNinetyFourCardsWithTheirStoredKinds) {
    std::set<S> ids;
    std::map<CardKind, int> kinds;
    for (auto& c : kGunRoster) {
        S id(c.id);
        // insert() reports false in second for an id seen before, so a duplicate is named here and
        // not just missed by the count below.
        EXPECT_TRUE(ids.insert(id).second) << id;
        ++kinds[c.kind];
        auto named = kNamedKinds.find(id);
        // The prefixes are tried first, then the whole id is looked up, so FAR_Ostrel counts as
        // FAR although Ostrel itself is a Change card.
        CardKind want = startsWith(id, "FFR_")           ? CardKind::FFR
                        : startsWith(id, "FAR_")         ? CardKind::FAR
                        : named != kNamedKinds.end()     ? named->second
                                                         : CardKind::Hero;
        EXPECT_EQ(c.kind, want) << id;
    }
    // The kinds below add up to the same total: 62 + 10 + 10 + 6 + 2 + 4 = 94.
    EXPECT_EQ(ids.size(), 94u);
    EXPECT_EQ(kinds[CardKind::Hero], 62);
    EXPECT_EQ(kinds[CardKind::FFR], 10);
    EXPECT_EQ(kinds[CardKind::FAR], 10);
    EXPECT_EQ(kinds[CardKind::Attack], 6);
    EXPECT_EQ(kinds[CardKind::Monster], 2);
    EXPECT_EQ(kinds[CardKind::Change], 4);
    EXPECT_EQ(kGunRoster.front().id, "Modern1");
    EXPECT_EQ(kGunRoster.back().id, "NeoModern10AllyA");
}

TEST(GunRoster, RowsThatStandApartAndTheChangeCards) {
    // Three rows leave their pattern in one column each: FAR_Modern9 waits 1.2 instead of 1.7,
    // Modern9AllyA waits 1.7 instead of 1.2, and FAR_Ostrel lights the Dimension button. The four
    // Change cards follow, with no voice and a wait of 0.5.
    const std::map<S, Columns> apart{
        {"FAR_Modern9", {"Active_Shoot_Button", "Final_Attack_Rider", 1.2, "Modern9_DJ", "Ostrel_Loop_Sound"}},
        {"Modern9AllyA", {"Active_Shoot_Button", "Valor_Rider", 1.7, "Modern9AllyA_Sound", "Ostrel_Loop_Sound"}},
        {"FAR_Ostrel", {"Dimension_Shoot_Button", "Final_Attack_Rider", 1.7, "Ostrel_DJ", "Ostrel_Loop_Sound"}},
        {"Ostrel", {"Ostrel_Change_Button", "Valor_Rider", 0.5, "", "Ostrel_Loop_Sound"}},
        {"Ostrel_Powered_Up", {"Ostrel_Change_Button", "Valor_Rider", 0.5, "", "Ostrel_Loop_Sound"}},
        {"Brute_Ostrel", {"Brute_Ostrel_Change_Button", "Brute_Valor_Rider", 0.5, "", "Brute_Ostrel_Loop_Sound"}},
        {"Ostrel_Complete", {"Ostrel_Complete_Change_Button", "Valor_Rider", 0.5, "", "Ostrel_Loop_Sound"}}};
    for (auto& c : kGunRoster) {
        auto it = apart.find(S(c.id));
        // A row listed apart wins over its kind's pattern, so each card is checked against exactly
        // one expectation.
        EXPECT_EQ(columns(c), it != apart.end() ? it->second : byPattern(c)) << c.id;
    }
    EXPECT_EQ(card("FFR_Vantor").voice, "Vantor_DJ");
}

TEST(GunRoster, VoicesAreDeclaredInTheOrderOfTheCardsThatPlayThem) {
    auto voices = names(kGunVoices);
    // The 70 Hero, Attack and Monster cards each have a _Sound voice of their own, and the FFR and
    // FAR cards share 11 _DJ voices: Modern1 to Modern9, Vantor and Ostrel. That makes 81.
    EXPECT_EQ(std::set<S>(voices.begin(), voices.end()).size(), 81u);
    std::vector<S> firstUse;
    for (auto& c : kGunRoster)
        if (!c.voice.empty() && std::find(firstUse.begin(), firstUse.end(), S(c.voice)) == firstUse.end())
            firstUse.emplace_back(c.voice);
    // Compared as sets, so this shows only that no card's voice is undeclared and no declared
    // voice is unplayed. The places are checked below.
    EXPECT_EQ(std::set<S>(firstUse.begin(), firstUse.end()), std::set<S>(voices.begin(), voices.end()));
    // A name that is not found gives the size of the list, one past the last place.
    auto pos = [&](const S& n) { return std::find(voices.begin(), voices.end(), n) - voices.begin(); };
    for (int n = 1; n <= 9; ++n) {
        S hero = "Modern" + std::to_string(n);
        // A hero's call comes straight after its own voice, as Modern1_DJ after Modern1_Sound.
        EXPECT_EQ(pos(hero + "_DJ"), pos(hero + "_Sound") + 1) << hero;
    }
    EXPECT_EQ(pos("Vantor_DJ"), pos("Modern9Monster_Sound") + 1);
    EXPECT_EQ(pos("Ostrel_DJ"), pos("Vantor_DJ") + 1);
    EXPECT_EQ(pos("Ostrel_Blast_Sound"), pos("Ostrel_DJ") + 1);
    // Without the calls, the voices are the card voices in catalogue order.
    std::vector<S> cardVoices, want;
    for (auto& v : voices)
        if (v.ends_with("_Sound")) cardVoices.push_back(v);
    // The empty voices of the Change cards fail the suffix test and drop out along with the calls.
    for (auto& c : kGunRoster)
        if (S(c.voice).ends_with("_Sound")) want.emplace_back(c.voice);
    EXPECT_EQ(cardVoices, want);
}

TEST(GunRoster, ReaderSpellsTheBarrierWithTwoRsAndPutsCompleteBeforeBrute) {
    std::vector<S> want;
    // The expected stems are built from the roster by one respelling and one swap, so a card added
    // to the roster must also be added to the reader's table in the same place.
    for (auto& c : kGunRoster) want.emplace_back(c.id == "Ostrel_Barier" ? "Ostrel_Barrier" : c.id);
    auto brute = std::find(want.begin(), want.end(), "Brute_Ostrel");
    // Relies on Ostrel_Complete coming straight after Brute_Ostrel in the roster. With another
    // card between them the swap would move the wrong one.
    std::iter_swap(brute, brute + 1);
    EXPECT_EQ(names(kGunReaderStems), want);
    auto stems = names(kGunReaderStems);
    auto at = std::find(stems.begin(), stems.end(), "Ostrel_Premiere");
    // Spells the swapped stretch out by hand, so that it is also checked without the roster.
    EXPECT_EQ((std::vector<S>(at, at + 4)), (std::vector<S>{"Ostrel_Premiere", "Ostrel_Complete", "Brute_Ostrel", "NeoModern1"}));
}

// The class must be registered under this name, as the result of find() is used without a check.
// The names keep the registry's order, which is what the tests compare.
std::vector<S> fieldNames(const char* cls) {
    std::vector<S> out;
    for (auto& f : Registry::instance().find(cls)->fields) out.push_back(f.name);
    return out;
}

std::vector<S> join(std::initializer_list<std::vector<S>> runs) {
    std::vector<S> out;
    for (auto& r : runs) out.insert(out.end(), r.begin(), r.end());
    return out;
}

TEST(GunComponents, BindTheirFieldsInDeclarationOrder) {
    std::vector<S> cards;
    for (auto& c : kGunRoster) cards.push_back(S(c.id) + "_Card");
    // The order is seven title calls, two standby loops, the voices, the cards and then the five
    // buttons. Moving a field within the component breaks this even when the set of names stays
    // the same.
    EXPECT_EQ(fieldNames("OstrelCard"), join({{"Valor_Rider", "Attack_Rider", "From_Rider", "Final_From_Rider",
                                               "Final_Attack_Rider", "Brute_Valor_Rider", "Brute_Ride"},
                                              {"Ostrel_Loop_Sound", "Brute_Ostrel_Loop_Sound"},
                                              names(kGunVoices),
                                              cards,
                                              {"Ostrel_Change_Button", "Brute_Ostrel_Change_Button", "Dimension_Shoot_Button",
                                               "Active_Shoot_Button", "Ostrel_Complete_Change_Button"}}));
    auto voices = names(kGunVoices);
    // The line-up above takes its voices from the table itself, so a few are written out here to
    // pin the table's own start.
    EXPECT_EQ((std::vector<S>(voices.begin(), voices.begin() + 5)),
              (std::vector<S>{"Modern1_Sound", "Modern1_DJ", "Modern2_Sound", "Modern2_DJ", "Modern2AllyA_Sound"}));
    // The card object keeps the roster's single r, while the reader's control for the same card,
    // checked below, has two.
    EXPECT_NE(std::find(cards.begin(), cards.end(), "Ostrel_Barier_Card"), cards.end());

    std::vector<S> raer, controls;
    // The two lists are filled side by side but joined one after the other: all 94 images first,
    // then all 94 controls, 188 fields in all.
    for (auto stem : kGunReaderStems) {
        raer.push_back(S(stem) + "_Raer");
        controls.push_back(S(stem) + "_Control");
    }
    auto fields = fieldNames("OstrelRaerControl");
    EXPECT_EQ(fields, join({raer, controls}));
    EXPECT_EQ(fields.size(), 188u);
    EXPECT_NE(std::find(fields.begin(), fields.end(), "Ostrel_Barrier_Control"), fields.end());
    // Scenes and scripts call these operations by name, so renaming one would break such calls
    // without a compile error.
    EXPECT_NE(Registry::instance().find("OstrelCard")->op("Driver"), nullptr);
    EXPECT_NE(Registry::instance().find("OstrelRaerControl")->op("DriverRaerControl"), nullptr);
}

}  // namespace
}  // namespace vantor
