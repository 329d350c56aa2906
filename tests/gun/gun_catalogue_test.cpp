// The gun roster: the compiled rows are the table in assets/catalogue/ row for row, each row's
// five columns follow its kind's pattern but for the rows that stand apart, the reader keeps its
// own spelling and order, and the gun's components bind their fields in the declared orders.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogue/gun_roster.h"
#include "platform/registry.h"
#include "support/catalogue_table.h"

namespace vantor {
namespace {

using namespace catalogue;
using S = std::string;

// Searching backwards from position 0 can match only at the very start, so the rest of the string
// is not scanned.
bool startsWith(const S& s, const S& prefix) { return s.rfind(prefix, 0) == 0; }

// Copies the views into strings, so that a table can be compared with, or joined to, lists of
// names built at run time.
template <std::size_t N>
std::vector<S> names(const std::array<std::string_view, N>& table) {
    return std::vector<S>(table.begin(), table.end());
}

// Returns a reference into the roster itself, not a copy. An unknown id throws, so a misspelt one
// in a test fails by name instead of reading past the end.
const GunCard& card(const S& id) {
    auto it = std::find_if(kGunRoster.begin(), kGunRoster.end(), [&](const GunCard& c) { return c.id == id; });
    if (it == kGunRoster.end()) throw std::logic_error("no gun card " + id);
    return *it;
}

// The five columns of a row taken together, so that one comparison covers them and a failure
// prints both rows in full.
struct Columns {
    S button, title;
    // Compared without a tolerance: the number parsed from the table's text must be the very
    // double the compiled row holds.
    double wait;
    S voice, loop;
    friend bool operator==(const Columns&, const Columns&) = default;
};
// GoogleTest finds this operator by argument lookup and uses it to print a mismatch as readable
// columns.
std::ostream& operator<<(std::ostream& o, const Columns& c) {
    return o << c.button << " " << c.title << " " << c.wait << " " << c.voice << " " << c.loop;
}
Columns columns(const GunCard& c) { return {S(c.button), S(c.title), c.titleWait, S(c.voice), S(c.loop)}; }

// The columns of a row by its kind's pattern.
Columns byPattern(const GunCard& c) {
    // For the two final kinds the voice is built by dropping the four characters of the prefix:
    // "FFR_Vantor" gives "Vantor_DJ". This relies on the ids of those kinds really having the
    // prefix, which FinalPrefixesNameTheKind checks.
    S id(c.id);
    switch (c.kind) {
        case CardKind::Hero: return {"Active_Shoot_Button", "Valor_Rider", 1.2, id + "_Sound", "Ostrel_Loop_Sound"};
        case CardKind::Attack: return {"Active_Shoot_Button", "Attack_Rider", 1.2, id + "_Sound", "Ostrel_Loop_Sound"};
        case CardKind::Monster: return {"Active_Shoot_Button", "Brute_Ride", 1.2, id + "_Sound", "Brute_Ostrel_Loop_Sound"};
        case CardKind::FFR: return {"Active_Shoot_Button", "Final_From_Rider", 1.6, id.substr(4) + "_DJ", "Ostrel_Loop_Sound"};
        case CardKind::FAR: return {"Active_Shoot_Button", "Final_Attack_Rider", 1.7, id.substr(4) + "_DJ", "Ostrel_Loop_Sound"};
        // Change cards have no pattern, so they need an entry among the rows that stand apart. One
        // without it would be compared with blank columns and fail.
        default: return {};
    }
}

TEST(GunRoster, TheRosterIsTheTableRowForRow) {
    auto rows = test::catalogueRows("gun_cards");
    // Must stop the test on a mismatch, because the loop uses one index for both tables.
    ASSERT_EQ(rows.size(), kGunRoster.size());
    std::set<S> ids;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const GunCard& c = kGunRoster[i];
        // The insert reports false for an id that was seen before, which makes this the check
        // against duplicates.
        EXPECT_TRUE(ids.insert(S(c.id)).second) << c.id;
        EXPECT_EQ(rows[i]["id"], c.id);
        EXPECT_EQ(rows[i]["kind"], kindName(c.kind)) << c.id;
        EXPECT_EQ(columns(c), (Columns{rows[i]["button"], rows[i]["title"], std::stod(rows[i]["title_wait"]), rows[i]["voice"],
                                       rows[i]["loop"]}))
            << c.id;
        EXPECT_EQ(rows[i]["name"], test::tableName(c.name)) << c.id;
        // The change cards play no voice, so there are no words to look up for them.
        if (c.voice.empty()) continue;
        // The voices and their words are parallel arrays: the position of the voice in the first
        // is the index into the second. The assert comes before the lookup because a voice that is
        // not found would give an index past the end.
        auto said = std::find(kGunVoices.begin(), kGunVoices.end(), c.voice);
        ASSERT_NE(said, kGunVoices.end()) << c.id;
        EXPECT_EQ(rows[i]["words"], kGunVoiceWords[static_cast<std::size_t>(said - kGunVoices.begin())]) << c.id;
    }
    EXPECT_EQ(kGunRoster.front().id, "Modern1");
}

TEST(GunRoster, FinalPrefixesNameTheKind) {
    for (auto& c : kGunRoster) {
        S id(c.id);
        // Comparing the two truth values checks both directions: a row of this kind without the
        // prefix fails, and so does a row with the prefix but another kind.
        EXPECT_EQ(c.kind == CardKind::FFR, startsWith(id, "FFR_")) << id;
        EXPECT_EQ(c.kind == CardKind::FAR, startsWith(id, "FAR_")) << id;
    }
    // These kinds have no prefix to give them away. "Ostrel_Powered_Up" is a change card while
    // "Ostrel_Blast" is an attack card, so the lists name the ids one by one.
    for (auto id : {"Modern5Monster", "Modern9Monster"}) EXPECT_EQ(card(id).kind, CardKind::Monster) << id;
    for (auto id : {"Ostrel", "Ostrel_Powered_Up", "Brute_Ostrel", "Ostrel_Complete"}) EXPECT_EQ(card(id).kind, CardKind::Change) << id;
    for (auto id : {"Ostrel_Blast", "Ostrel_Barier", "Ostrel_Premiere"}) EXPECT_EQ(card(id).kind, CardKind::Attack) << id;
}

TEST(GunRoster, RowsThatStandApartAndTheChangeCards) {
    // Some of these differ from their kind's pattern in one column only: FAR_Modern9 waits 1.2
    // instead of 1.7, Modern9AllyA waits 1.7 instead of 1.2, and FAR_Ostrel has another button.
    // The four change cards are written out in full, with an empty voice.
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
        // A row outside the map must match its pattern exactly, so a new exception has to be
        // entered above before this passes.
        EXPECT_EQ(columns(c), it != apart.end() ? it->second : byPattern(c)) << c.id;
    }
    EXPECT_EQ(card("FFR_Vantor").voice, "Vantor_DJ");
}

TEST(GunRoster, VoicesAreDeclaredInTheOrderOfTheCardsThatPlayThem) {
    auto voices = names(kGunVoices);
    // A set drops repeats, so equal sizes mean that no voice is declared twice.
    EXPECT_EQ(std::set<S>(voices.begin(), voices.end()).size(), voices.size());
    // Holds each voice once although several rows may play it: by the pattern, an FFR_ row and a
    // FAR_ row with the same rest of the id share one "_DJ" voice.
    std::vector<S> firstUse;
    for (auto& c : kGunRoster)
        if (!c.voice.empty() && std::find(firstUse.begin(), firstUse.end(), S(c.voice)) == firstUse.end())
            firstUse.emplace_back(c.voice);
    // Compared as sets, this checks membership in both directions: a declared voice has a card
    // that plays it, and a played voice is declared. The order is left to the checks below.
    EXPECT_EQ(std::set<S>(firstUse.begin(), firstUse.end()), std::set<S>(voices.begin(), voices.end()));
    // Gives the index of a name, or the size of the list when the name is missing.
    auto pos = [&](const S& n) { return std::find(voices.begin(), voices.end(), n) - voices.begin(); };
    for (int n = 1; n <= 9; ++n) {
        S hero = "Modern" + std::to_string(n);
        EXPECT_EQ(pos(hero + "_DJ"), pos(hero + "_Sound") + 1) << hero;
    }
    // Together these three lines pin a run of four neighbours: Modern9Monster_Sound, Vantor_DJ,
    // Ostrel_DJ, Ostrel_Blast_Sound.
    EXPECT_EQ(pos("Vantor_DJ"), pos("Modern9Monster_Sound") + 1);
    EXPECT_EQ(pos("Ostrel_DJ"), pos("Vantor_DJ") + 1);
    EXPECT_EQ(pos("Ostrel_Blast_Sound"), pos("Ostrel_DJ") + 1);
    // Without the calls, the voices are the card voices in catalogue order.
    std::vector<S> cardVoices, want;
    for (auto& v : voices)
        if (v.ends_with("_Sound")) cardVoices.push_back(v);
    // Repeats are kept here, so two cards sharing one "_Sound" voice would make this list longer
    // than the declared one and fail.
    for (auto& c : kGunRoster)
        if (S(c.voice).ends_with("_Sound")) want.emplace_back(c.voice);
    EXPECT_EQ(cardVoices, want);
}

TEST(GunRoster, ReaderSpellsTheBarrierWithTwoRsAndPutsCompleteBeforeBrute) {
    // Starts from the part of the order that is listed on its own; the loop then appends the stems
    // still missing, in the order of the card table.
    std::vector<S> want = test::catalogueList("gun_reader_order");
    for (auto& row : test::catalogueRows("gun_cards")) {
        // A filled reader_stem column replaces the id. This is how the reader's spelling can
        // differ from the card's without changing the card's id.
        S stem = row["reader_stem"].empty() ? row["id"] : row["reader_stem"];
        if (std::find(want.begin(), want.end(), stem) == want.end()) want.push_back(stem);
    }
    EXPECT_EQ(names(kGunReaderStems), want);
    // The card's id has one r and the reader's stem has two. Checking both spellings in the
    // expected list catches a table edit that makes the two agree.
    EXPECT_EQ(std::count(want.begin(), want.end(), "Ostrel_Barrier"), 1);
    EXPECT_EQ(std::count(want.begin(), want.end(), "Ostrel_Barier"), 0);
    auto stems = names(kGunReaderStems);
    auto at = std::find(stems.begin(), stems.end(), "Ostrel_Premiere");
    EXPECT_EQ((std::vector<S>(at, at + 4)), (std::vector<S>{"Ostrel_Premiere", "Ostrel_Complete", "Brute_Ostrel", "NeoModern1"}));
}

// Lists a component's fields in the order the registry holds them. The class has to be registered,
// since its entry is used straight away.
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
    // The order is title calls, loops, voices, cards, buttons and then the added switch. The
    // voices and cards come from the roster's tables, so a new row moves the expected list along
    // with it.
    EXPECT_EQ(fieldNames("OstrelCard"), join({{"Valor_Rider", "Attack_Rider", "From_Rider", "Final_From_Rider",
                                               "Final_Attack_Rider", "Brute_Valor_Rider", "Brute_Ride"},
                                              {"Ostrel_Loop_Sound", "Brute_Ostrel_Loop_Sound"},
                                              names(kGunVoices),
                                              cards,
                                              {"Ostrel_Change_Button", "Brute_Ostrel_Change_Button", "Dimension_Shoot_Button",
                                               "Active_Shoot_Button", "Ostrel_Complete_Change_Button"},
                                              // after the contract's fields, the one of our own (off unless a scene sets it)
                                              {"EndWhenCardLeaves"}}));
    auto voices = names(kGunVoices);
    EXPECT_EQ((std::vector<S>(voices.begin(), voices.begin() + 5)),
              (std::vector<S>{"Modern1_Sound", "Modern1_DJ", "Modern2_Sound", "Modern2_DJ", "Modern2AllyA_Sound"}));
    // The card field keeps the single r, while the reader's field checked further down has two.
    EXPECT_NE(std::find(cards.begin(), cards.end(), "Ostrel_Barier_Card"), cards.end());

    std::vector<S> raer, controls;
    for (auto stem : kGunReaderStems) {
        raer.push_back(S(stem) + "_Raer");
        controls.push_back(S(stem) + "_Control");
    }
    auto fields = fieldNames("OstrelRaerControl");
    // The two groups follow each other whole: the images of all stems first, then the controls in
    // the same stem order, not in pairs per stem.
    EXPECT_EQ(fields, join({raer, controls}));
    EXPECT_NE(std::find(fields.begin(), fields.end(), "Ostrel_Barrier_Control"), fields.end());
    // Operations are looked up by name, as when a scene's button calls "Driver", so renaming one
    // would break scenes without a compile error.
    EXPECT_NE(Registry::instance().find("OstrelCard")->op("Driver"), nullptr);
    EXPECT_NE(Registry::instance().find("OstrelRaerControl")->op("DriverRaerControl"), nullptr);
}

}  // namespace
}  // namespace vantor
