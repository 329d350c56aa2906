// The belt's card catalogue checked against the rules it is written from: the kinds from the
// form and attack lists, the sound and effect of every row from its kind's pattern and the rows
// that stand apart, and the declaration orders that the components bind.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "belt/catalogue/belt_roster.h"
#include "platform/registry.h"

namespace vantor {
namespace {

using namespace catalogue;
using S = std::string;

// Written out by hand rather than read from the roster, so a row whose stored kind changes by
// mistake disagrees with this list. Its 38 names match the count of Form rows expected below.
const std::set<S> kFormCards{
    "Modern1_G", "Modern1_RM", "Modern1_D", "Modern1_RD", "Modern1_P", "Modern1_RP", "Modern1_T", "Modern1_RT",
    "Modern1_A", "Modern2_S", "Modern2_F", "Modern2_T", "Modern2_B", "Modern3Bank", "Modern4Axel", "Modern5Jack",
    "Modern6Crimson", "Modern7_Mask", "Modern7AllyA_Mask", "Modern7AllyB_Mask", "Modern7AllyC_Mask", "Modern7AllyD_Mask",
    "DarkModern7_Mask", "Modern8Rod", "Modern8Axe", "Modern8Gun", "Modern8Wing", "Modern8Plat", "Modern8Climax",
    "Modern8AllyANova", "NewModern8Nova", "Modern9Lupine", "Modern9Marine", "Modern9Golem", "Modern9Triad",
    "Modern9FlightStyle", "ClassicRobo12", "ClassicBio12"};
// The 23 attack ids. Most have no common prefix that marks them as attacks, so an id missing here
// would be expected to be a Hero.
const std::set<S> kAttackCards{
    "Modern2AllyCGiant", "Modern3Strike", "Modern3Advent", "Steed", "Crawler", "Modern5Mach", "Modern5Metal",
    "Modern6DrumstickBlaze", "Modern6Wisp", "Modern7ClockUp", "Modern8SwordAction", "Modern8RodAction", "Modern8AxeAction",
    "Modern8AxeAttack1", "Modern8AxeAttack2", "Modern8GunAction", "VantorBlast", "VantorSlash", "VantorIllusion",
    "VantorInvisible", "VantorHowl", "VantorBlaze", "VantorBonus"};
// The plain cards that switch an effect object on.
const std::map<S, S> kPlainCardEffects{
    {"Modern2AllyCGiant", "Modern2AllyC_Giant_EEF"}, {"Modern3Strike", "Modern3_Strike_EEF"},
    {"Modern3Advent", "Modern3_Advent_EEF"},         {"Steed", "Modern4_AutoSteed_EEF"},
    {"Crawler", "Modern4AllyA_SlideCrawlor_EEF"},    {"Modern6DrumstickBlaze", "Modern6_Blaze_EEF"},
    {"Modern6Wisp", "Modern6_Wisp_EEF"},             {"Modern7ClockUp", "Modern7_ClockUp_EEF"},
    {"Modern8AxeAttack1", "Modern8_Axe_1_EEF"},      {"Modern8AxeAttack2", "Modern8_Axe_2_EEF"},
    {"VantorBlast", "VTR_Blast_EEF"},                {"VantorSlash", "VTR_Slash_EEF"},
    {"VantorHowl", "VTR_Howl_EEF"},                  {"VantorBlaze", "VTR_Blaze_EEF"},
    {"VantorBonus", "VTR_Bonus_EEF"},                {"NeoModern1", "Neo_Modern_1_FFR_EEF"}};

// Copies a table of views into owned strings, so that it compares directly with the field names
// taken from the registry.
template <std::size_t N>
std::vector<S> names(const std::array<std::string_view, N>& table) {
    return std::vector<S>(table.begin(), table.end());
}

// Searching backwards from position 0 can match only at the start, so the rest of the string is
// not scanned.
bool startsWith(const S& s, const S& prefix) { return s.rfind(prefix, 0) == 0; }

// An unknown id throws instead of dereferencing the end of the roster, so a mistyped id in a test
// fails with its name.
const BeltCard& card(const S& id) {
    auto it = std::find_if(kBeltRoster.begin(), kBeltRoster.end(), [&](const BeltCard& c) { return c.id == id; });
    if (it == kBeltRoster.end()) throw std::logic_error("no card " + id);
    return *it;
}

// `Modern_<n>_...` numbers the ten heroes Modern1 to Modern9 and Vantor.
S heroNumber(const S& hero) { return hero == "Vantor" ? "10" : hero.substr(S("Modern").size()); }

// An empty effect means that the row switches nothing on.
struct Expected {
    S sound, effect;
};
// What a row plays and switches on, by the pattern of its kind.
Expected byPattern(const BeltCard& c) {
    S id(c.id);
    // These two rows must be settled before the patterns. FFR_AllRider carries the FFR_ prefix but
    // names no numbered hero, and FVAF_Vantor matches neither prefix, so it would be taken for a
    // plain card with its own voice.
    if (id == "FFR_AllRider") return {"FFR_AllRider_Sound", "VTR_All_Rider_FFR_EEF"};
    if (id == "FVAF_Vantor") return {"Vantor_DJ", "VTR_FVAF_EEF"};
    bool ffr = startsWith(id, "FFR_"), far = startsWith(id, "FAR_");
    if (!ffr && !far) {
        auto effect = kPlainCardEffects.find(id);
        // A plain card plays its own id plus _Sound; only the ids in the map above also have an
        // effect.
        return {id + "_Sound", effect == kPlainCardEffects.end() ? "" : effect->second};
    }
    // Both prefixes are four characters long, so one cut serves FFR_ and FAR_ alike.
    S hero = id.substr(4);
    if (startsWith(hero, "NeoModern")) return {hero + "_DJ", ""};
    // Cutting the seven letters of Classic leaves the number: FAR_Classic12 gives the sound
    // Classic12_DJ and the effect Classic_12_FAR_EEF.
    if (startsWith(hero, "Classic")) return {hero + "_DJ", "Classic_" + hero.substr(7) + "_FAR_EEF"};
    // FFR_Modern1 gives Modern1_DJ with Modern_1_FFR_EEF, while FAR_Vantor gives Vantor_DJ with
    // Modern_10_FAR_EEF, because Vantor counts as hero ten.
    return {hero + "_DJ", "Modern_" + heroNumber(hero) + (ffr ? "_FFR_EEF" : "_FAR_EEF")};
}

TEST(BeltCatalogue, HoldsEveryCardOnceWithTheKindCountsOfItsKinds) {
    std::set<S> ids;
    std::map<CardKind, int> kinds;
    for (auto& c : kBeltRoster) {
        // The insertion reports false for an id already seen, which names the duplicate; the total
        // below would only show that one exists.
        EXPECT_TRUE(ids.insert(S(c.id)).second) << c.id;
        ++kinds[c.kind];
    }
    // The six kind counts add up to this total: 151 + 38 + 23 + 21 + 35 + 1 = 269. A new card
    // therefore changes the total and one kind count together.
    EXPECT_EQ(ids.size(), 269u);
    EXPECT_EQ(kinds[CardKind::Hero], 151);
    EXPECT_EQ(kinds[CardKind::Form], 38);
    EXPECT_EQ(kinds[CardKind::Attack], 23);
    EXPECT_EQ(kinds[CardKind::FFR], 21);
    EXPECT_EQ(kinds[CardKind::FAR], 35);
    EXPECT_EQ(kinds[CardKind::FVAF], 1);
}

TEST(BeltCatalogue, StoredKindsFollowThePrefixesAndTheFormAndAttackLists) {
    for (auto& c : kBeltRoster) {
        S id(c.id);
        // Prefixes are tried before the lists, and whatever matches nothing is a Hero. A new form
        // or attack card must be added to its list above or this expects the wrong kind.
        CardKind want = startsWith(id, "FFR_")    ? CardKind::FFR
                        : startsWith(id, "FAR_")  ? CardKind::FAR
                        : startsWith(id, "FVAF_") ? CardKind::FVAF
                        : kFormCards.count(id)    ? CardKind::Form
                        : kAttackCards.count(id)  ? CardKind::Attack
                                                  : CardKind::Hero;
        EXPECT_EQ(c.kind, want) << id;
    }
}

TEST(BeltCatalogue, LookAlikeIdsKeepTheirOwnKinds) {
    EXPECT_EQ(card("Modern5Jack").kind, CardKind::Form);
    EXPECT_EQ(card("Modern5AllyAJack").kind, CardKind::Hero);
    EXPECT_EQ(card("Modern8Climax").kind, CardKind::Form);
    EXPECT_EQ(card("Modern8SuperClimax").kind, CardKind::Hero);
    int finals = 0;
    for (auto& c : kBeltRoster) {
        S id(c.id);
        // Final inside an id does not make a card a final attack; only the prefix does. Prefixed
        // ids are skipped, and the 27 left, VantorFinal among them, must be heroes.
        if (id.find("Final") == S::npos || startsWith(id, "FFR_") || startsWith(id, "FAR_") || startsWith(id, "FVAF_")) continue;
        ++finals;
        EXPECT_EQ(c.kind, CardKind::Hero) << id;
    }
    EXPECT_EQ(finals, 27);
}

TEST(BeltCatalogue, HeroGroupsComeInOrderWithTheirSizes) {
    std::vector<std::pair<S, int>> groups;
    for (auto& c : kBeltRoster) {
        // A new entry starts whenever the group changes from the row before. A group split into
        // two runs therefore appears twice and breaks the size check against the hero calls.
        if (groups.empty() || groups.back().first != c.group) groups.emplace_back(S(c.group), 0);
        ++groups.back().second;
    }
    // Stops the test on a mismatch, since the loop below indexes both lists with one counter.
    ASSERT_EQ(groups.size(), kHeroCalls.size());
    for (std::size_t i = 0; i < groups.size(); ++i) EXPECT_EQ(groups[i].first + "_DJ", kHeroCalls[i]);
    std::map<S, int> size(groups.begin(), groups.end());
    // These sizes, nine more NeoModern groups of five, and the Classic total account for the whole
    // roster. The first ten heroes have 184 cards, NeoModern has 6 + 45 = 51 and Classic has 34,
    // which makes 269.
    std::map<S, int> want{{"Modern1", 16}, {"Modern2", 16}, {"Modern3", 23}, {"Modern4", 12}, {"Modern5", 15},
                          {"Modern6", 21}, {"Modern7", 22}, {"Modern8", 27}, {"Modern9", 18}, {"Vantor", 14},
                          {"NeoModern1", 6}, {"Classic7", 3}, {"Classic11", 3}, {"Classic12", 4}, {"Classic1", 2}};
    for (auto& [g, n] : want) EXPECT_EQ(size[g], n) << g;
    // A missing group reads as zero through the map's index operator, so it fails here like a
    // wrong size.
    for (int n = 2; n <= 10; ++n) EXPECT_EQ(size["NeoModern" + std::to_string(n)], 5);
    int classic = 0;
    for (auto& [g, n] : size) classic += startsWith(g, "Classic") ? n : 0;
    EXPECT_EQ(classic, 34);
}

TEST(BeltCatalogue, EveryRowPlaysAndSwitchesOnWhatItsKindsPatternSays) {
    for (auto& c : kBeltRoster) {
        Expected want = byPattern(c);
        EXPECT_EQ(c.sound, want.sound) << c.id;
        EXPECT_EQ(c.effect, want.effect) << c.id;
    }
}

TEST(BeltCatalogue, RowsThatStandApart) {
    struct Row {
        S id, sound, effect;
    };
    // The outcomes are spelled out as literals, so an error in the pattern function cannot hide
    // one in the table. NeoModern1 is the odd one: its FFR effect belongs to the plain card, and
    // its FFR_ and FAR_ rows have none.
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
    // This voice is declared as a field but no row plays it; the FVAF row plays Vantor_DJ instead.
    // Removing it as unused would shift the fields declared after it.
    EXPECT_EQ(std::count(kBeltCardSounds.begin(), kBeltCardSounds.end(), "FVAF_Vantor_Sound"), 1);
    for (auto& c : kBeltRoster) EXPECT_NE(c.sound, "FVAF_Vantor_Sound");
}

TEST(BeltCatalogue, EffectsAreSwitchedOnByExactlyOneRowEach) {
    std::map<S, int> uses;
    for (auto& c : kBeltRoster)
        if (!c.effect.empty()) ++uses[S(c.effect)];
    // The size must be compared before the loop below, because looking up an unused effect adds it
    // to the map. Equal sizes and a count of one each then prove that rows and table name the same
    // effects.
    EXPECT_EQ(uses.size(), kEffects.size());
    for (auto e : kEffects) EXPECT_EQ(uses[S(e)], 1) << e;
    EXPECT_EQ(kEffects.front(), "VTR_Slash_EEF");
    // These positions pin where the runs of the table begin, so reordering it fails here even if
    // the names stay the same.
    EXPECT_EQ(kEffects[16], "Modern_1_FAR_EEF");
    EXPECT_EQ(kEffects[26], "Classic_1_FAR_EEF");
    EXPECT_EQ(kEffects[41], "Modern_1_FFR_EEF");
    EXPECT_EQ(kEffects[51], "Neo_Modern_1_FFR_EEF");
    EXPECT_EQ(kEffects.back(), "VTR_FVAF_EEF");
}

TEST(BeltCatalogue, EffectButtonsFollowTheirEffectsLeavingOutTheFvafEffect) {
    // The loop is bounded by the buttons, which are one fewer than the effects: 52 against 53. The
    // effect left over is the last one, VTR_FVAF_EEF.
    for (std::size_t i = 0; i < kEffectButtons.size(); ++i) EXPECT_EQ(S(kEffects[i]) + "_Button", kEffectButtons[i]);
}

// Card voices in catalogue order; a hero call after its hero card's voice, in the Classic groups
// after the group's last voice; the FVAF card's held voice at that card's place.
TEST(BeltCatalogue, CardSoundsAreDeclaredInRosterOrder) {
    std::vector<S> want;
    for (std::size_t i = 0; i < kBeltRoster.size(); ++i) {
        const BeltCard& c = kBeltRoster[i];
        S id(c.id), group(c.group);
        // Tested first because this row's sound is the hero call, so the voice comparison that
        // follows would skip it and lose the held voice.
        if (c.kind == CardKind::FVAF) want.push_back("FVAF_Vantor_Sound");
        else if (c.sound == id + "_Sound") want.push_back(id + "_Sound");
        // The bounds test comes first, so the last row never looks at a row after it.
        bool lastOfGroup = i + 1 == kBeltRoster.size() || kBeltRoster[i + 1].group != c.group;
        // Modern1 gives Modern1_Sound and then Modern1_DJ at once, whereas a Classic group waits
        // for its last row. Rows that play a hero call add no voice of their own.
        if (startsWith(group, "Classic") ? lastOfGroup : id == group) want.push_back(group + "_DJ");
    }
    EXPECT_EQ(names(kBeltCardSounds), want);
    // The 212 plain voices, FFR_AllRider's voice, the held FVAF voice and 35 hero calls make 249.
    EXPECT_EQ(std::set<S>(want.begin(), want.end()).size(), 249u);
}

TEST(BeltCatalogue, EachKindHasItsTitleCall) {
    std::map<CardKind, S> want{{CardKind::Hero, "Valor_Rider"},         {CardKind::Form, "From_Rider"},
                               {CardKind::Attack, "Attack_Rider"},      {CardKind::FFR, "Final_From_Rider"},
                               {CardKind::FAR, "Final_Attack_Rider"},   {CardKind::FVAF, "Final_Valor_Attack_FormRider"}};
    for (std::size_t i = 0; i < kBeltRoster.size(); ++i) {
        // A read chain entry holds indices into the title, roster and sound tables, so reordering
        // any of these tables must be matched by the chain.
        EXPECT_EQ(kBeltTitleCalls[kBeltReadChain[i].title].name, want[kBeltRoster[i].kind]) << kBeltRoster[i].id;
        // Entry and roster row share one position, so the chain reads cards in roster order.
        EXPECT_EQ(kBeltReadChain[i].card, i);
        EXPECT_EQ(kBeltCardSounds[kBeltReadChain[i].sound], kBeltRoster[i].sound);
    }
}

// An unregistered class gives an empty list, which fails the comparison instead of dereferencing
// null.
std::vector<S> fieldNames(const char* cls) {
    std::vector<S> out;
    const ClassInfo* info = Registry::instance().find(cls);
    if (!info) return out;
    for (auto& f : info->fields) out.push_back(f.name);
    return out;
}

// Builds one field name per card in roster order, such as Modern1_Card from the suffix _Card.
std::vector<S> roleNames(const char* suffix) {
    std::vector<S> out;
    for (auto& c : kBeltRoster) out.push_back(S(c.id) + suffix);
    return out;
}

// Appends the runs in the order given, which is the declaration order being checked.
std::vector<S> join(std::initializer_list<std::vector<S>> runs) {
    std::vector<S> out;
    for (auto& r : runs) out.insert(out.end(), r.begin(), r.end());
    return out;
}

TEST(BeltComponents, BindTheirPerCardFieldsInDeclarationOrder) {
    auto card = fieldNames("VantorCard");
    EXPECT_EQ(card, join({names(kBeltCardSounds), roleNames("_Card"), names(kEffects)}));
    // The total is 249 sounds, 269 cards and 53 effects.
    EXPECT_EQ(card.size(), 571u);
    EXPECT_EQ(card.front(), "Modern1_Sound");
    EXPECT_EQ(card[1], "Modern1_DJ");

    std::vector<S> titles;
    for (auto& t : kBeltTitleCalls) titles.emplace_back(t.name);
    EXPECT_EQ(titles, (std::vector<S>{"Valor_Rider", "Attack_Rider", "From_Rider", "Final_From_Rider", "Final_Attack_Rider",
                                      "Final_Valor_Attack_FormRider"}));
    EXPECT_EQ(fieldNames("VantorTitle"), join({titles, roleNames("_Card")}));

    auto controls = roleNames("_Control");
    // One deck control is declared under a different name, so the generated name is exchanged in
    // place and keeps its position.
    std::replace(controls.begin(), controls.end(), S("VantorFinal_Control"), S("VantorFinal_RControl"));
    auto raer = fieldNames("VantorRaerControl");
    EXPECT_EQ(raer, join({{"OpenDeck"}, roleNames("_Raer"), controls, names(kEffectButtons), {"VTR_FVAF_EEF"}}));
    // The open deck, 269 images, 269 controls, 52 buttons and the FVAF effect make 592.
    EXPECT_EQ(raer.size(), 592u);
    EXPECT_EQ(std::count(raer.begin(), raer.end(), "VantorFinal_Control"), 0);
}

TEST(BeltComponents, ControllerDeclaresItsFieldsAndOperations) {
    EXPECT_EQ(fieldNames("VantorDriverManager"),
              (std::vector<S>{"VantorCard", "VantorAndOstrelChange", "VantorCrestPadManager", "isOpen", "IsCrestPad",
                              "IsOstrelCrestPad", "VantorRotateAnim", "VantorLeftAnim", "VantorRightAnim", "VantorSetSound",
                              "LoopStandbySound", "CardSelecter", "OstrelCardSelecter", "VantorDriver", "OstrelDriver",
                              "VantorCrestPad", "DriverSwipImg", "DriverSpirte", "CrestPadSpirte"}));
    const ClassInfo* info = Registry::instance().find("VantorDriverManager");
    // Stops here if the class is not registered, because the next loop uses the pointer.
    ASSERT_NE(info, nullptr);
    for (auto op : {"VantorHandleActive", "CrestPadSwip", "OstrelOn"}) EXPECT_NE(info->op(op), nullptr) << op;
    // Scripts and buttons call these operations by name, so a lost registration would show up only
    // when a scene runs.
    for (auto [cls, op] : {std::pair{"VantorCard", "Driver"}, {"VantorTitle", "DriverCallTitle"},
                           {"VantorRaerControl", "DriverRaerControl"}})
        EXPECT_NE(Registry::instance().find(cls)->op(op), nullptr) << cls << "." << op;
}

}  // namespace
}  // namespace vantor
