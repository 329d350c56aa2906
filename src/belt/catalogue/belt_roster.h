/*
 * Holds the belt's cards as compile-time tables and joins them into one chain of field positions.
 * Each roster row names its card's sound and effect as text; kBeltReadChain looks those names up
 * in kBeltCardSounds and kEffects, and the card's kind in kBeltTitleCalls, and keeps the positions
 * found. The order of each table is therefore part of its meaning: moving an entry changes the
 * numbers in the chain, and whoever indexes fields by them must use the same order. The small name
 * functions near the end build the names of a card's other objects from its id.
 */
#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "belt/catalogue/card_model.h"

// The belt's card catalogue: 269 cards in catalogue order, with the sounds and effect objects
// that the belt's components hold, each table in the order its fields are declared.
namespace vantor::catalogue {

// The length of both the roster and the read chain, so card positions run from 0 (Modern1) to 268
// (FAR_Classic15). The rows add up as 184 for Modern1 to Vantor, 51 for the NeoModern groups and
// 34 for the Classic groups. Change this number together with the roster: one row too many does
// not compile, but std::array accepts one too few and fills the end with a row whose id, group and
// sound are empty.
inline constexpr std::size_t kBeltCardCount = 269;
// The sum is 213 card voices that a read plays, the one FVAF voice that no read plays, and 35 hero
// calls. The other 56 of the 269 cards add nothing here, because they play their group's call: 20
// FFR cards, 35 FAR cards and the FVAF card. A new card with its own voice raises this number by
// one, while a new card that plays its group's call leaves it alone. Too small a table would be
// padded with empty names at its end.
inline constexpr std::size_t kBeltSoundCount = 249;
// Each effect object belongs to exactly one card of the roster, so 53 cards have an effect and the
// other 216 leave the field empty. A new effect needs its name in kEffects, spelled as in the
// card's row, and this count raised with it. Where it is inserted matters too: all later effects
// move up by one position, and the values in kBeltReadChain move with them at the next build.
inline constexpr std::size_t kEffectCount = 53;
// One less than kEffectCount, since VTR_FVAF_EEF has no button. That effect stands last, at
// position 52, so positions 0 to 51 mean the same effect in kEffects and kEffectButtons. For
// example, position 16 is Modern_1_FAR_EEF in one and Modern_1_FAR_EEF_Button in the other. An
// effect position must be checked against this count before it is used on the buttons, and a new
// effect with a button has to go in before the FVAF effect to keep the two tables in step.
inline constexpr std::size_t kEffectButtonCount = 52;
// Nine Modern groups, Vantor, ten NeoModern groups and fifteen Classic groups make 35. Every call
// also stands in kBeltCardSounds, but at another position: Modern2_DJ is at 1 among the hero calls
// and at 16 among the card sounds. The sound positions in the read chain refer to the longer
// table, so they must not be used on kHeroCalls.
inline constexpr std::size_t kHeroCallCount = 35;
// One title call for each of the six kinds that the roster uses. The chain finds a title by its
// kind and not by the number behind the enumerator, so the order here need not follow the
// declaration of CardKind. A card of a further kind would first need its own row in
// kBeltTitleCalls, and this count raised.
inline constexpr std::size_t kBeltTitleCallCount = 6;

// One row of the roster, written as plain text so that a card can be added without counting
// positions by hand. The rows are filled in member order, and five of the six members are string
// views: two of them swapped, in the struct or in a row, would still compile and only give wrong
// names. The views point at string literals, which live as long as the program, so copies of a row
// stay valid.
struct BeltCard {
    // The stem from which the names of the card's own objects are built, so a changed id changes
    // its object, reader image and deck control names as well. No two rows share an id. The id
    // alone does not tell the kind or the group: Steed belongs to Modern4, and Modern1_Final is a
    // Hero card while Modern1_G is a Form card.
    std::string_view id;
    // Decides which title call goes with the card, and nothing else in the read chain: sound and
    // effect are named separately in each row. Two cards of one kind can therefore differ.
    // VantorBlast and VantorIllusion are both Attack cards, but only the first has an effect. In
    // the same way FFR_AllRider plays a voice of its own, while the other FFR cards play their
    // group's call.
    CardKind kind;
    // With _DJ added this is the name of the group's entry in kHeroCalls, as Modern1 gives
    // Modern1_DJ. The rows of a group stand together, and the groups follow each other in the
    // order of that table. The read chain does not carry the group over, so changing it here does
    // not change the sound of a card: that comes from the next field.
    std::string_view group;        // hero group, named after the hero whose call it shares
    // Must be spelled exactly as in kBeltCardSounds, and is needed in every row, since the read
    // chain has no way to say that a card is silent. A card with its own voice uses its id with
    // _Sound added, as Steed gives Steed_Sound. The cards that share a call repeat its name:
    // FFR_Modern1 and FAR_Modern1 both hold Modern1_DJ. FVAF_Vantor holds Vantor_DJ, although a
    // voice named after it exists in the sound table.
    std::string_view sound;        // the card voice or hero call that a read plays
    // Must match an entry of kEffects when it is not empty. The name cannot be worked out from the
    // id, which is why it is written out: Steed switches on Modern4_AutoSteed_EEF, and FFR_Vantor
    // switches on Modern_10_FFR_EEF. An empty text is a normal value here and ends up as an
    // optional without a value in the read chain. No effect is named by two rows.
    std::string_view effect;       // the effect object that a read switches on; empty for none
    // The default lets a row stop after its effect, and it has to remain the last member for that
    // to work. Only VantorFinal fills it, with VantorFinal_RControl. An empty view means that
    // deckControlName builds the name from the id, so a row that follows the pattern needs no
    // entry here.
    std::string_view deckControl = {};  // only where the deck control breaks the `<id>_Control` pattern
};

// The title calls in declaration order, each with the kind it announces.
inline constexpr std::array<TitleCall, kBeltTitleCallCount> kBeltTitleCalls{{
    {"Valor_Rider", CardKind::Hero},
    {"Attack_Rider", CardKind::Attack},
    {"From_Rider", CardKind::Form},
    {"Final_From_Rider", CardKind::FFR},
    {"Final_Attack_Rider", CardKind::FAR},
    {"Final_Valor_Attack_FormRider", CardKind::FVAF},
}};

// One call per hero group, in group order.
inline constexpr std::array<std::string_view, kHeroCallCount> kHeroCalls{
    "Modern1_DJ", "Modern2_DJ", "Modern3_DJ", "Modern4_DJ", "Modern5_DJ",
    "Modern6_DJ", "Modern7_DJ", "Modern8_DJ", "Modern9_DJ", "Vantor_DJ",
    "NeoModern1_DJ", "NeoModern2_DJ", "NeoModern3_DJ", "NeoModern4_DJ", "NeoModern5_DJ",
    "NeoModern6_DJ", "NeoModern7_DJ", "NeoModern8_DJ", "NeoModern9_DJ", "NeoModern10_DJ",
    "Classic1_DJ", "Classic2_DJ", "Classic3_DJ", "Classic4_DJ", "Classic5_DJ",
    "Classic6_DJ", "Classic7_DJ", "Classic8_DJ", "Classic9_DJ", "Classic10_DJ",
    "Classic11_DJ", "Classic12_DJ", "Classic13_DJ", "Classic14_DJ", "Classic15_DJ",
};

namespace belt_rows {
using K = CardKind;
// id, kind, hero group, sound played, effect object switched on [, deck control]
inline constexpr std::array<BeltCard, kBeltCardCount> kRoster{{
    // Modern1
    {"Modern1",                 K::Hero,   "Modern1",    "Modern1_Sound",                  ""},
    {"FFR_Modern1",             K::FFR,    "Modern1",    "Modern1_DJ",                     "Modern_1_FFR_EEF"},
    {"FAR_Modern1",             K::FAR,    "Modern1",    "Modern1_DJ",                     "Modern_1_FAR_EEF"},
    {"Modern1_G",               K::Form,   "Modern1",    "Modern1_G_Sound",                ""},
    {"Modern1_RM",              K::Form,   "Modern1",    "Modern1_RM_Sound",               ""},
    {"Modern1_D",               K::Form,   "Modern1",    "Modern1_D_Sound",                ""},
    {"Modern1_RD",              K::Form,   "Modern1",    "Modern1_RD_Sound",               ""},
    {"Modern1_P",               K::Form,   "Modern1",    "Modern1_P_Sound",                ""},
    {"Modern1_RP",              K::Form,   "Modern1",    "Modern1_RP_Sound",               ""},
    {"Modern1_T",               K::Form,   "Modern1",    "Modern1_T_Sound",                ""},
    {"Modern1_RT",              K::Form,   "Modern1",    "Modern1_RT_Sound",               ""},
    {"Modern1_A",               K::Form,   "Modern1",    "Modern1_A_Sound",                ""},
    {"Modern1_Final",           K::Hero,   "Modern1",    "Modern1_Final_Sound",            ""},
    {"Modern1_FinalB",          K::Hero,   "Modern1",    "Modern1_FinalB_Sound",           ""},
    {"Modern1_RFinal",          K::Hero,   "Modern1",    "Modern1_RFinal_Sound",           ""},
    {"Modern1_RFinalB",         K::Hero,   "Modern1",    "Modern1_RFinalB_Sound",          ""},
    // Modern2
    {"Modern2",                 K::Hero,   "Modern2",    "Modern2_Sound",                  ""},
    {"FFR_Modern2",             K::FFR,    "Modern2",    "Modern2_DJ",                     "Modern_2_FFR_EEF"},
    {"FAR_Modern2",             K::FAR,    "Modern2",    "Modern2_DJ",                     "Modern_2_FAR_EEF"},
    {"Modern2_S",               K::Form,   "Modern2",    "Modern2_S_Sound",                ""},
    {"Modern2_F",               K::Form,   "Modern2",    "Modern2_F_Sound",                ""},
    {"Modern2_T",               K::Form,   "Modern2",    "Modern2_T_Sound",                ""},
    {"Modern2_B",               K::Form,   "Modern2",    "Modern2_B_Sound",                ""},
    {"Modern2AllyCGiant",       K::Attack, "Modern2",    "Modern2AllyCGiant_Sound",        "Modern2AllyC_Giant_EEF"},
    {"Modern2Final",            K::Hero,   "Modern2",    "Modern2Final_Sound",             ""},
    {"Modern2AllyA",            K::Hero,   "Modern2",    "Modern2AllyA_Sound",             ""},
    {"Modern2AllyA_Mild",       K::Hero,   "Modern2",    "Modern2AllyA_Mild_Sound",        ""},
    {"Modern2AllyB",            K::Hero,   "Modern2",    "Modern2AllyB_Sound",             ""},
    {"Modern2AllyC",            K::Hero,   "Modern2",    "Modern2AllyC_Sound",             ""},
    {"Modern2AllyD",            K::Hero,   "Modern2",    "Modern2AllyD_Sound",             ""},
    {"Exceed_Modern2AllyD",     K::Hero,   "Modern2",    "Exceed_Modern2AllyD_Sound",      ""},
    {"Another_Modern2",         K::Hero,   "Modern2",    "Another_Modern2_Sound",          ""},
    // Modern3
    {"Modern3",                 K::Hero,   "Modern3",    "Modern3_Sound",                  ""},
    {"FFR_Modern3",             K::FFR,    "Modern3",    "Modern3_DJ",                     "Modern_3_FFR_EEF"},
    {"FAR_Modern3",             K::FAR,    "Modern3",    "Modern3_DJ",                     "Modern_3_FAR_EEF"},
    {"Modern3Bank",             K::Form,   "Modern3",    "Modern3Bank_Sound",              ""},
    {"Modern3Strike",           K::Attack, "Modern3",    "Modern3Strike_Sound",            "Modern3_Strike_EEF"},
    {"Modern3Advent",           K::Attack, "Modern3",    "Modern3Advent_Sound",            "Modern3_Advent_EEF"},
    {"Modern3Final",            K::Hero,   "Modern3",    "Modern3Final_Sound",             ""},
    {"Modern3AllyA",            K::Hero,   "Modern3",    "Modern3AllyA_Sound",             ""},
    {"Modern3AllyAFinal",       K::Hero,   "Modern3",    "Modern3AllyAFinal_Sound",        ""},
    {"Modern3AllyB",            K::Hero,   "Modern3",    "Modern3AllyB_Sound",             ""},
    {"Modern3AllyC",            K::Hero,   "Modern3",    "Modern3AllyC_Sound",             ""},
    {"Modern3AllyD",            K::Hero,   "Modern3",    "Modern3AllyD_Sound",             ""},
    {"Modern3AllyE",            K::Hero,   "Modern3",    "Modern3AllyE_Sound",             ""},
    {"Modern3AllyF",            K::Hero,   "Modern3",    "Modern3AllyF_Sound",             ""},
    {"Modern3AllyG",            K::Hero,   "Modern3",    "Modern3AllyG_Sound",             ""},
    {"Modern3AllyH",            K::Hero,   "Modern3",    "Modern3AllyH_Sound",             ""},
    {"Modern3AllyI",            K::Hero,   "Modern3",    "Modern3AllyI_Sound",             ""},
    {"Modern3AllyJ",            K::Hero,   "Modern3",    "Modern3AllyJ_Sound",             ""},
    {"Modern3AllyK",            K::Hero,   "Modern3",    "Modern3AllyK_Sound",             ""},
    {"Modern3AllyL",            K::Hero,   "Modern3",    "Modern3AllyL_Sound",             ""},
    {"Modern3AllyM",            K::Hero,   "Modern3",    "Modern3AllyM_Sound",             ""},
    {"Modern3AllyN",            K::Hero,   "Modern3",    "Modern3AllyN_Sound",             ""},
    {"Modern3AllyO",            K::Hero,   "Modern3",    "Modern3AllyO_Sound",             ""},
    // Modern4
    {"Modern4",                 K::Hero,   "Modern4",    "Modern4_Sound",                  ""},
    {"FFR_Modern4",             K::FFR,    "Modern4",    "Modern4_DJ",                     "Modern_4_FFR_EEF"},
    {"FAR_Modern4",             K::FAR,    "Modern4",    "Modern4_DJ",                     "Modern_4_FAR_EEF"},
    {"Modern4Axel",             K::Form,   "Modern4",    "Modern4Axel_Sound",              ""},
    {"Steed",                   K::Attack, "Modern4",    "Steed_Sound",                    "Modern4_AutoSteed_EEF"},
    {"Crawler",                 K::Attack, "Modern4",    "Crawler_Sound",                  "Modern4AllyA_SlideCrawlor_EEF"},
    {"Modern4Final",            K::Hero,   "Modern4",    "Modern4Final_Sound",             ""},
    {"Modern4AllyA",            K::Hero,   "Modern4",    "Modern4AllyA_Sound",             ""},
    {"Modern4AllyB",            K::Hero,   "Modern4",    "Modern4AllyB_Sound",             ""},
    {"Modern4AllyC",            K::Hero,   "Modern4",    "Modern4AllyC_Sound",             ""},
    {"Modern4AllyD",            K::Hero,   "Modern4",    "Modern4AllyD_Sound",             ""},
    {"Modern4AllyE",            K::Hero,   "Modern4",    "Modern4AllyE_Sound",             ""},
    // Modern5
    {"Modern5",                 K::Hero,   "Modern5",    "Modern5_Sound",                  ""},
    {"FFR_Modern5",             K::FFR,    "Modern5",    "Modern5_DJ",                     "Modern_5_FFR_EEF"},
    {"FAR_Modern5",             K::FAR,    "Modern5",    "Modern5_DJ",                     "Modern_5_FAR_EEF"},
    {"Modern5Mach",             K::Attack, "Modern5",    "Modern5Mach_Sound",              ""},
    {"Modern5Metal",            K::Attack, "Modern5",    "Modern5Metal_Sound",             ""},
    {"Modern5Jack",             K::Form,   "Modern5",    "Modern5Jack_Sound",              ""},
    {"Modern5Final",            K::Hero,   "Modern5",    "Modern5Final_Sound",             ""},
    {"Modern5AllyA",            K::Hero,   "Modern5",    "Modern5AllyA_Sound",             ""},
    {"Modern5AllyAJack",        K::Hero,   "Modern5",    "Modern5AllyAJack_Sound",         ""},
    {"Modern5AllyB",            K::Hero,   "Modern5",    "Modern5AllyB_Sound",             ""},
    {"Wild_Modern5AllyB",       K::Hero,   "Modern5",    "Wild_Modern5AllyB_Sound",        ""},
    {"Modern5AllyC",            K::Hero,   "Modern5",    "Modern5AllyC_Sound",             ""},
    {"Modern5AllyD",            K::Hero,   "Modern5",    "Modern5AllyD_Sound",             ""},
    {"Modern5AllyE",            K::Hero,   "Modern5",    "Modern5AllyE_Sound",             ""},
    {"Modern5AllyF",            K::Hero,   "Modern5",    "Modern5AllyF_Sound",             ""},
    // Modern6
    {"Modern6",                 K::Hero,   "Modern6",    "Modern6_Sound",                  ""},
    {"FFR_Modern6",             K::FFR,    "Modern6",    "Modern6_DJ",                     "Modern_6_FFR_EEF"},
    {"FAR_Modern6",             K::FAR,    "Modern6",    "Modern6_DJ",                     "Modern_6_FAR_EEF"},
    {"Modern6DrumstickBlaze",   K::Attack, "Modern6",    "Modern6DrumstickBlaze_Sound",    "Modern6_Blaze_EEF"},
    {"Modern6Wisp",             K::Attack, "Modern6",    "Modern6Wisp_Sound",              "Modern6_Wisp_EEF"},
    {"Modern6Crimson",          K::Form,   "Modern6",    "Modern6Crimson_Sound",           ""},
    {"Modern6Final",            K::Hero,   "Modern6",    "Modern6Final_Sound",             ""},
    {"Modern6AllyA",            K::Hero,   "Modern6",    "Modern6AllyA_Sound",             ""},
    {"Modern6AllyB",            K::Hero,   "Modern6",    "Modern6AllyB_Sound",             ""},
    {"Modern6AllyC",            K::Hero,   "Modern6",    "Modern6AllyC_Sound",             ""},
    {"Modern6AllyD",            K::Hero,   "Modern6",    "Modern6AllyD_Sound",             ""},
    {"Modern6AllyE",            K::Hero,   "Modern6",    "Modern6AllyE_Sound",             ""},
    {"Modern6AllyF",            K::Hero,   "Modern6",    "Modern6AllyF_Sound",             ""},
    {"Modern6AllyG",            K::Hero,   "Modern6",    "Modern6AllyG_Sound",             ""},
    {"Modern6AllyH",            K::Hero,   "Modern6",    "Modern6AllyH_Sound",             ""},
    {"Modern6AllyI",            K::Hero,   "Modern6",    "Modern6AllyI_Sound",             ""},
    {"Modern6AllyJ",            K::Hero,   "Modern6",    "Modern6AllyJ_Sound",             ""},
    {"Modern6AllyK",            K::Hero,   "Modern6",    "Modern6AllyK_Sound",             ""},
    {"Modern6AllyL",            K::Hero,   "Modern6",    "Modern6AllyL_Sound",             ""},
    {"Modern6AllyM",            K::Hero,   "Modern6",    "Modern6AllyM_Sound",             ""},
    {"Modern6AllyN",            K::Hero,   "Modern6",    "Modern6AllyN_Sound",             ""},
    // Modern7
    {"Modern7",                 K::Hero,   "Modern7",    "Modern7_Sound",                  ""},
    {"FFR_Modern7",             K::FFR,    "Modern7",    "Modern7_DJ",                     "Modern_7_FFR_EEF"},
    {"FAR_Modern7",             K::FAR,    "Modern7",    "Modern7_DJ",                     "Modern_7_FAR_EEF"},
    {"Modern7ClockUp",          K::Attack, "Modern7",    "Modern7ClockUp_Sound",           "Modern7_ClockUp_EEF"},
    {"Modern7_Mask",            K::Form,   "Modern7",    "Modern7_Mask_Sound",             ""},
    {"Modern7Final",            K::Hero,   "Modern7",    "Modern7Final_Sound",             ""},
    {"Modern7AllyA",            K::Hero,   "Modern7",    "Modern7AllyA_Sound",             ""},
    {"Modern7AllyA_Mask",       K::Form,   "Modern7",    "Modern7AllyA_Mask_Sound",        ""},
    {"Modern7AllyB",            K::Hero,   "Modern7",    "Modern7AllyB_Sound",             ""},
    {"Modern7AllyB_Mask",       K::Form,   "Modern7",    "Modern7AllyB_Mask_Sound",        ""},
    {"Modern7AllyC",            K::Hero,   "Modern7",    "Modern7AllyC_Sound",             ""},
    {"Modern7AllyC_Mask",       K::Form,   "Modern7",    "Modern7AllyC_Mask_Sound",        ""},
    {"Modern7AllyCFinal",       K::Hero,   "Modern7",    "Modern7AllyCFinal_Sound",        ""},
    {"Modern7AllyD",            K::Hero,   "Modern7",    "Modern7AllyD_Sound",             ""},
    {"Modern7AllyD_Mask",       K::Form,   "Modern7",    "Modern7AllyD_Mask_Sound",        ""},
    {"Modern7AllyE",            K::Hero,   "Modern7",    "Modern7AllyE_Sound",             ""},
    {"Modern7AllyF",            K::Hero,   "Modern7",    "Modern7AllyF_Sound",             ""},
    {"DarkModern7",             K::Hero,   "Modern7",    "DarkModern7_Sound",              ""},
    {"DarkModern7_Mask",        K::Form,   "Modern7",    "DarkModern7_Mask_Sound",         ""},
    {"Modern7AllyG",            K::Hero,   "Modern7",    "Modern7AllyG_Sound",             ""},
    {"Modern7AllyH",            K::Hero,   "Modern7",    "Modern7AllyH_Sound",             ""},
    {"Modern7AllyI",            K::Hero,   "Modern7",    "Modern7AllyI_Sound",             ""},
    // Modern8
    {"Modern8",                 K::Hero,   "Modern8",    "Modern8_Sound",                  ""},
    {"FFR_Modern8",             K::FFR,    "Modern8",    "Modern8_DJ",                     "Modern_8_FFR_EEF"},
    {"FAR_Modern8",             K::FAR,    "Modern8",    "Modern8_DJ",                     "Modern_8_FAR_EEF"},
    {"Modern8SwordAction",      K::Attack, "Modern8",    "Modern8SwordAction_Sound",       ""},
    {"Modern8Rod",              K::Form,   "Modern8",    "Modern8Rod_Sound",               ""},
    {"Modern8RodAction",        K::Attack, "Modern8",    "Modern8RodAction_Sound",         ""},
    {"Modern8Axe",              K::Form,   "Modern8",    "Modern8Axe_Sound",               ""},
    {"Modern8AxeAction",        K::Attack, "Modern8",    "Modern8AxeAction_Sound",         ""},
    {"Modern8AxeAttack1",       K::Attack, "Modern8",    "Modern8AxeAttack1_Sound",        "Modern8_Axe_1_EEF"},
    {"Modern8AxeAttack2",       K::Attack, "Modern8",    "Modern8AxeAttack2_Sound",        "Modern8_Axe_2_EEF"},
    {"Modern8Gun",              K::Form,   "Modern8",    "Modern8Gun_Sound",               ""},
    {"Modern8GunAction",        K::Attack, "Modern8",    "Modern8GunAction_Sound",         ""},
    {"Modern8Wing",             K::Form,   "Modern8",    "Modern8Wing_Sound",              ""},
    {"Modern8Plat",             K::Form,   "Modern8",    "Modern8Plat_Sound",              ""},
    {"Modern8Climax",           K::Form,   "Modern8",    "Modern8Climax_Sound",            ""},
    {"Modern8SuperClimax",      K::Hero,   "Modern8",    "Modern8SuperClimax_Sound",       ""},
    {"Modern8Final",            K::Hero,   "Modern8",    "Modern8Final_Sound",             ""},
    {"Modern8AllyA",            K::Hero,   "Modern8",    "Modern8AllyA_Sound",             ""},
    {"Modern8AllyANova",        K::Form,   "Modern8",    "Modern8AllyANova_Sound",         ""},
    {"Modern8AllyAZero",        K::Hero,   "Modern8",    "Modern8AllyAZero_Sound",         ""},
    {"NewModern8",              K::Hero,   "Modern8",    "NewModern8_Sound",               ""},
    {"NewModern8Nova",          K::Form,   "Modern8",    "NewModern8Nova_Sound",           ""},
    {"Modern8AllyB",            K::Hero,   "Modern8",    "Modern8AllyB_Sound",             ""},
    {"Modern8AllyCSkull",       K::Hero,   "Modern8",    "Modern8AllyCSkull_Sound",        ""},
    {"Modern8AllyCHijack",      K::Hero,   "Modern8",    "Modern8AllyCHijack_Sound",       ""},
    {"NegaModern8",             K::Hero,   "Modern8",    "NegaModern8_Sound",              ""},
    {"GModern8",                K::Hero,   "Modern8",    "GModern8_Sound",                 ""},
    // Modern9
    {"Modern9",                 K::Hero,   "Modern9",    "Modern9_Sound",                  ""},
    {"FFR_Modern9",             K::FFR,    "Modern9",    "Modern9_DJ",                     "Modern_9_FFR_EEF"},
    {"FAR_Modern9",             K::FAR,    "Modern9",    "Modern9_DJ",                     "Modern_9_FAR_EEF"},
    {"Modern9Lupine",           K::Form,   "Modern9",    "Modern9Lupine_Sound",            ""},
    {"Modern9Marine",           K::Form,   "Modern9",    "Modern9Marine_Sound",            ""},
    {"Modern9Golem",            K::Form,   "Modern9",    "Modern9Golem_Sound",             ""},
    {"Modern9Triad",            K::Form,   "Modern9",    "Modern9Triad_Sound",             ""},
    {"Modern9FlightStyle",      K::Form,   "Modern9",    "Modern9FlightStyle_Sound",       ""},
    {"Modern9Final",            K::Hero,   "Modern9",    "Modern9Final_Sound",             ""},
    {"Modern9FinalTriad",       K::Hero,   "Modern9",    "Modern9FinalTriad_Sound",        ""},
    {"Modern9AllyA1998",        K::Hero,   "Modern9",    "Modern9AllyA1998_Sound",         ""},
    {"Modern9AllyA",            K::Hero,   "Modern9",    "Modern9AllyA_Sound",             ""},
    {"Modern9AllyARising",      K::Hero,   "Modern9",    "Modern9AllyARising_Sound",       ""},
    {"Modern9AllyB",            K::Hero,   "Modern9",    "Modern9AllyB_Sound",             ""},
    {"DarkModern9",             K::Hero,   "Modern9",    "DarkModern9_Sound",              ""},
    {"Modern9AllyC",            K::Hero,   "Modern9",    "Modern9AllyC_Sound",             ""},
    {"Modern9AllyD",            K::Hero,   "Modern9",    "Modern9AllyD_Sound",             ""},
    {"Modern9AllyE",            K::Hero,   "Modern9",    "Modern9AllyE_Sound",             ""},
    // Vantor
    {"Vantor",                  K::Hero,   "Vantor",     "Vantor_Sound",                   ""},
    {"FFR_Vantor",              K::FFR,    "Vantor",     "Vantor_DJ",                      "Modern_10_FFR_EEF"},
    {"FAR_Vantor",              K::FAR,    "Vantor",     "Vantor_DJ",                      "Modern_10_FAR_EEF"},
    {"VantorBlast",             K::Attack, "Vantor",     "VantorBlast_Sound",              "VTR_Blast_EEF"},
    {"VantorSlash",             K::Attack, "Vantor",     "VantorSlash_Sound",              "VTR_Slash_EEF"},
    {"VantorIllusion",          K::Attack, "Vantor",     "VantorIllusion_Sound",           ""},
    {"VantorInvisible",         K::Attack, "Vantor",     "VantorInvisible_Sound",          ""},
    {"VantorHowl",              K::Attack, "Vantor",     "VantorHowl_Sound",               "VTR_Howl_EEF"},
    {"VantorBlaze",             K::Attack, "Vantor",     "VantorBlaze_Sound",              "VTR_Blaze_EEF"},
    {"VantorBonus",             K::Attack, "Vantor",     "VantorBonus_Sound",              "VTR_Bonus_EEF"},
    {"VantorFinal",             K::Hero,   "Vantor",     "VantorFinal_Sound",              "", "VantorFinal_RControl"},
    {"FVAF_Vantor",             K::FVAF,   "Vantor",     "Vantor_DJ",                      "VTR_FVAF_EEF"},
    {"VantorViolentEmotion",    K::Hero,   "Vantor",     "VantorViolentEmotion_Sound",     ""},
    {"FFR_AllRider",            K::FFR,    "Vantor",     "FFR_AllRider_Sound",             "VTR_All_Rider_FFR_EEF"},
    // NeoModern1
    {"NeoModern1",              K::Hero,   "NeoModern1", "NeoModern1_Sound",               "Neo_Modern_1_FFR_EEF"},
    {"FFR_NeoModern1",          K::FFR,    "NeoModern1", "NeoModern1_DJ",                  ""},
    {"FAR_NeoModern1",          K::FAR,    "NeoModern1", "NeoModern1_DJ",                  ""},
    {"NeoModern1Final",         K::Hero,   "NeoModern1", "NeoModern1Final_Sound",          ""},
    {"NeoModern1AllyA",         K::Hero,   "NeoModern1", "NeoModern1AllyA_Sound",          ""},
    {"NeoModern1AllyB",         K::Hero,   "NeoModern1", "NeoModern1AllyB_Sound",          ""},
    // NeoModern2
    {"NeoModern2",              K::Hero,   "NeoModern2", "NeoModern2_Sound",               ""},
    {"FFR_NeoModern2",          K::FFR,    "NeoModern2", "NeoModern2_DJ",                  ""},
    {"FAR_NeoModern2",          K::FAR,    "NeoModern2", "NeoModern2_DJ",                  ""},
    {"NeoModern2Final",         K::Hero,   "NeoModern2", "NeoModern2Final_Sound",          ""},
    {"NeoModern2AllyA",         K::Hero,   "NeoModern2", "NeoModern2AllyA_Sound",          ""},
    // NeoModern3
    {"NeoModern3",              K::Hero,   "NeoModern3", "NeoModern3_Sound",               ""},
    {"FFR_NeoModern3",          K::FFR,    "NeoModern3", "NeoModern3_DJ",                  ""},
    {"FAR_NeoModern3",          K::FAR,    "NeoModern3", "NeoModern3_DJ",                  ""},
    {"NeoModern3Final",         K::Hero,   "NeoModern3", "NeoModern3Final_Sound",          ""},
    {"NeoModern3AllyA",         K::Hero,   "NeoModern3", "NeoModern3AllyA_Sound",          ""},
    // NeoModern4
    {"NeoModern4",              K::Hero,   "NeoModern4", "NeoModern4_Sound",               ""},
    {"FFR_NeoModern4",          K::FFR,    "NeoModern4", "NeoModern4_DJ",                  ""},
    {"FAR_NeoModern4",          K::FAR,    "NeoModern4", "NeoModern4_DJ",                  ""},
    {"NeoModern4Final",         K::Hero,   "NeoModern4", "NeoModern4Final_Sound",          ""},
    {"NeoModern4AllyA",         K::Hero,   "NeoModern4", "NeoModern4AllyA_Sound",          ""},
    // NeoModern5
    {"NeoModern5",              K::Hero,   "NeoModern5", "NeoModern5_Sound",               ""},
    {"FFR_NeoModern5",          K::FFR,    "NeoModern5", "NeoModern5_DJ",                  ""},
    {"FAR_NeoModern5",          K::FAR,    "NeoModern5", "NeoModern5_DJ",                  ""},
    {"NeoModern5Final",         K::Hero,   "NeoModern5", "NeoModern5Final_Sound",          ""},
    {"NeoModern5AllyA",         K::Hero,   "NeoModern5", "NeoModern5AllyA_Sound",          ""},
    // NeoModern6
    {"NeoModern6",              K::Hero,   "NeoModern6", "NeoModern6_Sound",               ""},
    {"FFR_NeoModern6",          K::FFR,    "NeoModern6", "NeoModern6_DJ",                  ""},
    {"FAR_NeoModern6",          K::FAR,    "NeoModern6", "NeoModern6_DJ",                  ""},
    {"NeoModern6Final",         K::Hero,   "NeoModern6", "NeoModern6Final_Sound",          ""},
    {"NeoModern6AllyA",         K::Hero,   "NeoModern6", "NeoModern6AllyA_Sound",          ""},
    // NeoModern7
    {"NeoModern7",              K::Hero,   "NeoModern7", "NeoModern7_Sound",               ""},
    {"FFR_NeoModern7",          K::FFR,    "NeoModern7", "NeoModern7_DJ",                  ""},
    {"FAR_NeoModern7",          K::FAR,    "NeoModern7", "NeoModern7_DJ",                  ""},
    {"NeoModern7Final",         K::Hero,   "NeoModern7", "NeoModern7Final_Sound",          ""},
    {"NeoModern7AllyA",         K::Hero,   "NeoModern7", "NeoModern7AllyA_Sound",          ""},
    // NeoModern8
    {"NeoModern8",              K::Hero,   "NeoModern8", "NeoModern8_Sound",               ""},
    {"FFR_NeoModern8",          K::FFR,    "NeoModern8", "NeoModern8_DJ",                  ""},
    {"FAR_NeoModern8",          K::FAR,    "NeoModern8", "NeoModern8_DJ",                  ""},
    {"NeoModern8Final",         K::Hero,   "NeoModern8", "NeoModern8Final_Sound",          ""},
    {"NeoModern8AllyA",         K::Hero,   "NeoModern8", "NeoModern8AllyA_Sound",          ""},
    // NeoModern9
    {"NeoModern9",              K::Hero,   "NeoModern9", "NeoModern9_Sound",               ""},
    {"FFR_NeoModern9",          K::FFR,    "NeoModern9", "NeoModern9_DJ",                  ""},
    {"FAR_NeoModern9",          K::FAR,    "NeoModern9", "NeoModern9_DJ",                  ""},
    {"NeoModern9Final",         K::Hero,   "NeoModern9", "NeoModern9Final_Sound",          ""},
    {"NeoModern9AllyA",         K::Hero,   "NeoModern9", "NeoModern9AllyA_Sound",          ""},
    // NeoModern10
    {"NeoModern10",             K::Hero,   "NeoModern10", "NeoModern10_Sound",              ""},
    {"FFR_NeoModern10",         K::FFR,    "NeoModern10", "NeoModern10_DJ",                 ""},
    {"FAR_NeoModern10",         K::FAR,    "NeoModern10", "NeoModern10_DJ",                 ""},
    {"NeoModern10Final",        K::Hero,   "NeoModern10", "NeoModern10Final_Sound",         ""},
    {"NeoModern10AllyA",        K::Hero,   "NeoModern10", "NeoModern10AllyA_Sound",         ""},
    // Classic1
    {"Classic1",                K::Hero,   "Classic1",   "Classic1_Sound",                 ""},
    {"FAR_Classic1",            K::FAR,    "Classic1",   "Classic1_DJ",                    "Classic_1_FAR_EEF"},
    // Classic2
    {"Classic2",                K::Hero,   "Classic2",   "Classic2_Sound",                 ""},
    {"FAR_Classic2",            K::FAR,    "Classic2",   "Classic2_DJ",                    "Classic_2_FAR_EEF"},
    // Classic3
    {"Classic3",                K::Hero,   "Classic3",   "Classic3_Sound",                 ""},
    {"FAR_Classic3",            K::FAR,    "Classic3",   "Classic3_DJ",                    "Classic_3_FAR_EEF"},
    // Classic4
    {"Classic4",                K::Hero,   "Classic4",   "Classic4_Sound",                 ""},
    {"FAR_Classic4",            K::FAR,    "Classic4",   "Classic4_DJ",                    "Classic_4_FAR_EEF"},
    // Classic5
    {"Classic5",                K::Hero,   "Classic5",   "Classic5_Sound",                 ""},
    {"FAR_Classic5",            K::FAR,    "Classic5",   "Classic5_DJ",                    "Classic_5_FAR_EEF"},
    // Classic6
    {"Classic6",                K::Hero,   "Classic6",   "Classic6_Sound",                 ""},
    {"FAR_Classic6",            K::FAR,    "Classic6",   "Classic6_DJ",                    "Classic_6_FAR_EEF"},
    // Classic7
    {"Classic7",                K::Hero,   "Classic7",   "Classic7_Sound",                 ""},
    {"Classic7Final",           K::Hero,   "Classic7",   "Classic7Final_Sound",            ""},
    {"FAR_Classic7",            K::FAR,    "Classic7",   "Classic7_DJ",                    "Classic_7_FAR_EEF"},
    // Classic8
    {"Classic8",                K::Hero,   "Classic8",   "Classic8_Sound",                 ""},
    {"FAR_Classic8",            K::FAR,    "Classic8",   "Classic8_DJ",                    "Classic_8_FAR_EEF"},
    // Classic9
    {"Classic9",                K::Hero,   "Classic9",   "Classic9_Sound",                 ""},
    {"FAR_Classic9",            K::FAR,    "Classic9",   "Classic9_DJ",                    "Classic_9_FAR_EEF"},
    // Classic10
    {"Classic10",               K::Hero,   "Classic10",  "Classic10_Sound",                ""},
    {"FAR_Classic10",           K::FAR,    "Classic10",  "Classic10_DJ",                   "Classic_10_FAR_EEF"},
    // Classic11
    {"Classic11",               K::Hero,   "Classic11",  "Classic11_Sound",                ""},
    {"Classic11Moon",           K::Hero,   "Classic11",  "Classic11Moon_Sound",            ""},
    {"FAR_Classic11",           K::FAR,    "Classic11",  "Classic11_DJ",                   "Classic_11_FAR_EEF"},
    // Classic12
    {"Classic12",               K::Hero,   "Classic12",  "Classic12_Sound",                ""},
    {"ClassicRobo12",           K::Form,   "Classic12",  "ClassicRobo12_Sound",            ""},
    {"ClassicBio12",            K::Form,   "Classic12",  "ClassicBio12_Sound",             ""},
    {"FAR_Classic12",           K::FAR,    "Classic12",  "Classic12_DJ",                   "Classic_12_FAR_EEF"},
    // Classic13
    {"Classic13",               K::Hero,   "Classic13",  "Classic13_Sound",                ""},
    {"FAR_Classic13",           K::FAR,    "Classic13",  "Classic13_DJ",                   "Classic_13_FAR_EEF"},
    // Classic14
    {"Classic14",               K::Hero,   "Classic14",  "Classic14_Sound",                ""},
    {"FAR_Classic14",           K::FAR,    "Classic14",  "Classic14_DJ",                   "Classic_14_FAR_EEF"},
    // Classic15
    {"Classic15",               K::Hero,   "Classic15",  "Classic15_Sound",                ""},
    {"FAR_Classic15",           K::FAR,    "Classic15",  "Classic15_DJ",                   "Classic_15_FAR_EEF"},
}};
}  // namespace belt_rows

// A second name for the table in belt_rows, not a copy, so both names reach the same 269 rows. The
// inner namespace keeps the short alias K, which the rows need to stay readable, out of the
// catalogue namespace that other code may open. Code outside the table uses this name. Being
// constexpr and bound to an object that exists for the whole run, the reference can also be read
// at compile time, as the lambda for kBeltReadChain does.
inline constexpr const std::array<BeltCard, kBeltCardCount>& kBeltRoster = belt_rows::kRoster;

// VantorCard's sounds in declaration order: the card voices in catalogue order, each hero call
// after its hero card's voice (after the group's last voice in the Classic groups), and the
// FVAF card's voice, held but never played, at that card's place.
inline constexpr std::array<std::string_view, kBeltSoundCount> kBeltCardSounds{
    "Modern1_Sound", "Modern1_DJ", "Modern1_G_Sound",
    "Modern1_RM_Sound", "Modern1_D_Sound", "Modern1_RD_Sound",
    "Modern1_P_Sound", "Modern1_RP_Sound", "Modern1_T_Sound",
    "Modern1_RT_Sound", "Modern1_A_Sound", "Modern1_Final_Sound",
    "Modern1_FinalB_Sound", "Modern1_RFinal_Sound", "Modern1_RFinalB_Sound",
    "Modern2_Sound", "Modern2_DJ", "Modern2_S_Sound",
    "Modern2_F_Sound", "Modern2_T_Sound", "Modern2_B_Sound",
    "Modern2AllyCGiant_Sound", "Modern2Final_Sound", "Modern2AllyA_Sound",
    "Modern2AllyA_Mild_Sound", "Modern2AllyB_Sound", "Modern2AllyC_Sound",
    "Modern2AllyD_Sound", "Exceed_Modern2AllyD_Sound", "Another_Modern2_Sound",
    "Modern3_Sound", "Modern3_DJ", "Modern3Bank_Sound",
    "Modern3Strike_Sound", "Modern3Advent_Sound", "Modern3Final_Sound",
    "Modern3AllyA_Sound", "Modern3AllyAFinal_Sound", "Modern3AllyB_Sound",
    "Modern3AllyC_Sound", "Modern3AllyD_Sound", "Modern3AllyE_Sound",
    "Modern3AllyF_Sound", "Modern3AllyG_Sound", "Modern3AllyH_Sound",
    "Modern3AllyI_Sound", "Modern3AllyJ_Sound", "Modern3AllyK_Sound",
    "Modern3AllyL_Sound", "Modern3AllyM_Sound", "Modern3AllyN_Sound",
    "Modern3AllyO_Sound", "Modern4_Sound", "Modern4_DJ",
    "Modern4Axel_Sound", "Steed_Sound", "Crawler_Sound",
    "Modern4Final_Sound", "Modern4AllyA_Sound", "Modern4AllyB_Sound",
    "Modern4AllyC_Sound", "Modern4AllyD_Sound", "Modern4AllyE_Sound",
    "Modern5_Sound", "Modern5_DJ", "Modern5Mach_Sound",
    "Modern5Metal_Sound", "Modern5Jack_Sound", "Modern5Final_Sound",
    "Modern5AllyA_Sound", "Modern5AllyAJack_Sound", "Modern5AllyB_Sound",
    "Wild_Modern5AllyB_Sound", "Modern5AllyC_Sound", "Modern5AllyD_Sound",
    "Modern5AllyE_Sound", "Modern5AllyF_Sound", "Modern6_Sound",
    "Modern6_DJ", "Modern6DrumstickBlaze_Sound", "Modern6Wisp_Sound",
    "Modern6Crimson_Sound", "Modern6Final_Sound", "Modern6AllyA_Sound",
    "Modern6AllyB_Sound", "Modern6AllyC_Sound", "Modern6AllyD_Sound",
    "Modern6AllyE_Sound", "Modern6AllyF_Sound", "Modern6AllyG_Sound",
    "Modern6AllyH_Sound", "Modern6AllyI_Sound", "Modern6AllyJ_Sound",
    "Modern6AllyK_Sound", "Modern6AllyL_Sound", "Modern6AllyM_Sound",
    "Modern6AllyN_Sound", "Modern7_Sound", "Modern7_DJ",
    "Modern7ClockUp_Sound", "Modern7_Mask_Sound", "Modern7Final_Sound",
    "Modern7AllyA_Sound", "Modern7AllyA_Mask_Sound", "Modern7AllyB_Sound",
    "Modern7AllyB_Mask_Sound", "Modern7AllyC_Sound", "Modern7AllyC_Mask_Sound",
    "Modern7AllyCFinal_Sound", "Modern7AllyD_Sound", "Modern7AllyD_Mask_Sound",
    "Modern7AllyE_Sound", "Modern7AllyF_Sound", "DarkModern7_Sound",
    "DarkModern7_Mask_Sound", "Modern7AllyG_Sound", "Modern7AllyH_Sound",
    "Modern7AllyI_Sound", "Modern8_Sound", "Modern8_DJ",
    "Modern8SwordAction_Sound", "Modern8Rod_Sound", "Modern8RodAction_Sound",
    "Modern8Axe_Sound", "Modern8AxeAction_Sound", "Modern8AxeAttack1_Sound",
    "Modern8AxeAttack2_Sound", "Modern8Gun_Sound", "Modern8GunAction_Sound",
    "Modern8Wing_Sound", "Modern8Plat_Sound", "Modern8Climax_Sound",
    "Modern8SuperClimax_Sound", "Modern8Final_Sound", "Modern8AllyA_Sound",
    "Modern8AllyANova_Sound", "Modern8AllyAZero_Sound", "NewModern8_Sound",
    "NewModern8Nova_Sound", "Modern8AllyB_Sound", "Modern8AllyCSkull_Sound",
    "Modern8AllyCHijack_Sound", "NegaModern8_Sound", "GModern8_Sound",
    "Modern9_Sound", "Modern9_DJ", "Modern9Lupine_Sound",
    "Modern9Marine_Sound", "Modern9Golem_Sound", "Modern9Triad_Sound",
    "Modern9FlightStyle_Sound", "Modern9Final_Sound", "Modern9FinalTriad_Sound",
    "Modern9AllyA1998_Sound", "Modern9AllyA_Sound", "Modern9AllyARising_Sound",
    "Modern9AllyB_Sound", "DarkModern9_Sound", "Modern9AllyC_Sound",
    "Modern9AllyD_Sound", "Modern9AllyE_Sound", "Vantor_Sound",
    "Vantor_DJ", "VantorBlast_Sound", "VantorSlash_Sound",
    "VantorIllusion_Sound", "VantorInvisible_Sound", "VantorHowl_Sound",
    "VantorBlaze_Sound", "VantorBonus_Sound", "VantorFinal_Sound",
    "FVAF_Vantor_Sound", "VantorViolentEmotion_Sound", "FFR_AllRider_Sound",
    "NeoModern1_Sound", "NeoModern1_DJ", "NeoModern1Final_Sound",
    "NeoModern1AllyA_Sound", "NeoModern1AllyB_Sound", "NeoModern2_Sound",
    "NeoModern2_DJ", "NeoModern2Final_Sound", "NeoModern2AllyA_Sound",
    "NeoModern3_Sound", "NeoModern3_DJ", "NeoModern3Final_Sound",
    "NeoModern3AllyA_Sound", "NeoModern4_Sound", "NeoModern4_DJ",
    "NeoModern4Final_Sound", "NeoModern4AllyA_Sound", "NeoModern5_Sound",
    "NeoModern5_DJ", "NeoModern5Final_Sound", "NeoModern5AllyA_Sound",
    "NeoModern6_Sound", "NeoModern6_DJ", "NeoModern6Final_Sound",
    "NeoModern6AllyA_Sound", "NeoModern7_Sound", "NeoModern7_DJ",
    "NeoModern7Final_Sound", "NeoModern7AllyA_Sound", "NeoModern8_Sound",
    "NeoModern8_DJ", "NeoModern8Final_Sound", "NeoModern8AllyA_Sound",
    "NeoModern9_Sound", "NeoModern9_DJ", "NeoModern9Final_Sound",
    "NeoModern9AllyA_Sound", "NeoModern10_Sound", "NeoModern10_DJ",
    "NeoModern10Final_Sound", "NeoModern10AllyA_Sound", "Classic1_Sound",
    "Classic1_DJ", "Classic2_Sound", "Classic2_DJ",
    "Classic3_Sound", "Classic3_DJ", "Classic4_Sound",
    "Classic4_DJ", "Classic5_Sound", "Classic5_DJ",
    "Classic6_Sound", "Classic6_DJ", "Classic7_Sound",
    "Classic7Final_Sound", "Classic7_DJ", "Classic8_Sound",
    "Classic8_DJ", "Classic9_Sound", "Classic9_DJ",
    "Classic10_Sound", "Classic10_DJ", "Classic11_Sound",
    "Classic11Moon_Sound", "Classic11_DJ", "Classic12_Sound",
    "ClassicRobo12_Sound", "ClassicBio12_Sound", "Classic12_DJ",
    "Classic13_Sound", "Classic13_DJ", "Classic14_Sound",
    "Classic14_DJ", "Classic15_Sound", "Classic15_DJ",
};

// Effect objects in declaration order.
inline constexpr std::array<std::string_view, kEffectCount> kEffects{
    "VTR_Slash_EEF", "VTR_Blast_EEF", "VTR_Howl_EEF",
    "VTR_Blaze_EEF", "VTR_All_Rider_FFR_EEF", "VTR_Bonus_EEF",
    "Modern2AllyC_Giant_EEF", "Modern8_Axe_1_EEF", "Modern8_Axe_2_EEF",
    "Modern4_AutoSteed_EEF", "Modern4AllyA_SlideCrawlor_EEF", "Modern6_Blaze_EEF",
    "Modern6_Wisp_EEF", "Modern7_ClockUp_EEF", "Modern3_Advent_EEF",
    "Modern3_Strike_EEF", "Modern_1_FAR_EEF", "Modern_2_FAR_EEF",
    "Modern_3_FAR_EEF", "Modern_4_FAR_EEF", "Modern_5_FAR_EEF",
    "Modern_6_FAR_EEF", "Modern_7_FAR_EEF", "Modern_8_FAR_EEF",
    "Modern_9_FAR_EEF", "Modern_10_FAR_EEF", "Classic_1_FAR_EEF",
    "Classic_2_FAR_EEF", "Classic_3_FAR_EEF", "Classic_4_FAR_EEF",
    "Classic_5_FAR_EEF", "Classic_6_FAR_EEF", "Classic_7_FAR_EEF",
    "Classic_8_FAR_EEF", "Classic_9_FAR_EEF", "Classic_10_FAR_EEF",
    "Classic_11_FAR_EEF", "Classic_12_FAR_EEF", "Classic_13_FAR_EEF",
    "Classic_14_FAR_EEF", "Classic_15_FAR_EEF", "Modern_1_FFR_EEF",
    "Modern_2_FFR_EEF", "Modern_3_FFR_EEF", "Modern_4_FFR_EEF",
    "Modern_5_FFR_EEF", "Modern_6_FFR_EEF", "Modern_7_FFR_EEF",
    "Modern_8_FFR_EEF", "Modern_9_FFR_EEF", "Modern_10_FFR_EEF",
    "Neo_Modern_1_FFR_EEF", "VTR_FVAF_EEF",
};

// One button per effect object except the FVAF effect, in the same order.
inline constexpr std::array<std::string_view, kEffectButtonCount> kEffectButtons{
    "VTR_Slash_EEF_Button", "VTR_Blast_EEF_Button", "VTR_Howl_EEF_Button",
    "VTR_Blaze_EEF_Button", "VTR_All_Rider_FFR_EEF_Button", "VTR_Bonus_EEF_Button",
    "Modern2AllyC_Giant_EEF_Button", "Modern8_Axe_1_EEF_Button", "Modern8_Axe_2_EEF_Button",
    "Modern4_AutoSteed_EEF_Button", "Modern4AllyA_SlideCrawlor_EEF_Button", "Modern6_Blaze_EEF_Button",
    "Modern6_Wisp_EEF_Button", "Modern7_ClockUp_EEF_Button", "Modern3_Advent_EEF_Button",
    "Modern3_Strike_EEF_Button", "Modern_1_FAR_EEF_Button", "Modern_2_FAR_EEF_Button",
    "Modern_3_FAR_EEF_Button", "Modern_4_FAR_EEF_Button", "Modern_5_FAR_EEF_Button",
    "Modern_6_FAR_EEF_Button", "Modern_7_FAR_EEF_Button", "Modern_8_FAR_EEF_Button",
    "Modern_9_FAR_EEF_Button", "Modern_10_FAR_EEF_Button", "Classic_1_FAR_EEF_Button",
    "Classic_2_FAR_EEF_Button", "Classic_3_FAR_EEF_Button", "Classic_4_FAR_EEF_Button",
    "Classic_5_FAR_EEF_Button", "Classic_6_FAR_EEF_Button", "Classic_7_FAR_EEF_Button",
    "Classic_8_FAR_EEF_Button", "Classic_9_FAR_EEF_Button", "Classic_10_FAR_EEF_Button",
    "Classic_11_FAR_EEF_Button", "Classic_12_FAR_EEF_Button", "Classic_13_FAR_EEF_Button",
    "Classic_14_FAR_EEF_Button", "Classic_15_FAR_EEF_Button", "Modern_1_FFR_EEF_Button",
    "Modern_2_FFR_EEF_Button", "Modern_3_FFR_EEF_Button", "Modern_4_FFR_EEF_Button",
    "Modern_5_FFR_EEF_Button", "Modern_6_FFR_EEF_Button", "Modern_7_FFR_EEF_Button",
    "Modern_8_FFR_EEF_Button", "Modern_9_FFR_EEF_Button", "Modern_10_FFR_EEF_Button",
    "Neo_Modern_1_FFR_EEF_Button",
};

// The name of the card's object, made from its id and the role for card objects. Unlike the
// tables, this and the two functions below do their work when they are called, and each call
// returns a string of its own, which stays valid whatever becomes of the BeltCard passed in. There
// is no exception field for this role: every card follows the pattern, VantorFinal included.
inline std::string beltCardObjectName(const BeltCard& card) { return roleName(card.id, kCardObjectRole); }
// Works as the function above with the role for reader images, and also has no exceptions. Only
// the id is read, so cards that share a sound, such as FFR_Modern1 and FAR_Modern1, still get
// names of their own. A card whose image were named differently would need a field like
// deckControl and a test for it here.
inline std::string readerImageName(const BeltCard& card) { return roleName(card.id, kReaderImageRole); }
// The one name of the three that a row can override. Callers should ask here instead of joining
// the id and the role themselves, because the joined name is wrong for a card that fills
// deckControl. The result is a full name in both cases, so the caller cannot tell, and need not
// know, which way it came about.
inline std::string deckControlName(const BeltCard& card) {
    // For Modern1 the field is empty and the name is built from the id, giving Modern1_Control.
    // For VantorFinal the field holds VantorFinal_RControl, which is returned as it stands, with
    // no role added. The second branch has to build a std::string explicitly, since a string view
    // does not turn into one by itself.
    return card.deckControl.empty() ? roleName(card.id, kDeckControlRole) : std::string(card.deckControl);
}

// A belt card's row of the read chains, its names resolved to field positions: the card's
// object, the sound it plays, its effect object if any, and its kind's title call.
struct BeltReadRow {
    // Position in kBeltRoster, and equal to the row's own position in kBeltReadChain: row 59 holds
    // 59, for Steed. Keeping it in the row means that a row copied or picked out of the table
    // still tells which card it stands for, so its id, group and object names can be found again.
    std::size_t card;
    // Position in kBeltCardSounds, from 0 to 248. It is not unique, as cards that share a hero
    // call share the number: FFR_Modern1 and FAR_Modern1 both hold 1. It also drifts away from the
    // card position, because those cards have no voice in the table: Modern2 is card 16 but its
    // voice is sound 15. A card position must therefore not be used as a sound position.
    std::size_t sound;
    // Position in kEffects, or no value for a card without an effect. Zero is a real position,
    // that of VTR_Slash_EEF, so the optional itself has to be tested and not the number in it.
    // Positions 0 to 51 also fit kEffectButtons; 52, held by the FVAF_Vantor row alone, is past
    // the end of that table.
    std::optional<std::size_t> effect;
    // Position in kBeltTitleCalls, from 0 for Hero to 5 for FVAF. It follows from the card's kind
    // alone, so all cards of a kind hold the same number. A value is there for every card, with no
    // optional, because each kind in the roster has a title call.
    std::size_t title;
};

// Built by a lambda that is called on the spot, since filling the table takes a loop and a
// constexpr variable needs a single initialiser. The compiler runs it, so the program starts with
// the finished numbers and searches no names at run time. Because the positions are worked out
// from the tables at each build, inserting a sound or an effect needs no renumbering here. The
// tables it reads must be declared above it, and the lookup helpers must remain usable at compile
// time.
inline constexpr std::array<BeltReadRow, kBeltCardCount> kBeltReadChain = [] {
    // The braces give every row a defined start, zeros and an optional without a value, which
    // compile-time evaluation before C++20 demands of a local variable. None of these starting
    // rows is left in the result, as the loop below replaces all of them. A row that were skipped
    // would look like a real one, pointing at card 0, sound 0 and title 0.
    std::array<BeltReadRow, kBeltCardCount> rows{};
    // Goes through the whole roster in order and skips no card, which keeps the row position equal
    // to the card position. Filtering out cards here would break that, and would leave untouched
    // rows at the end, since the length of the result is fixed at 269.
    for (std::size_t i = 0; i < kBeltCardCount; ++i) {
        // A reference is enough, as the row is only read and the roster outlives the loop.
        const BeltCard& card = kBeltRoster[i];
        // The values follow the member order of BeltReadRow: card, sound, effect, title. Each name
        // is looked up in its own table, and the number means something only there. FFR_Modern1,
        // at i = 1, plays Modern1_DJ at 1, switches on Modern_1_FFR_EEF at 41 and is an FFR card,
        // title 3, which gives 1, 1, 41, 3. Modern1_G, at i = 3, has its voice at 2, no effect and
        // the Form title at 2. FVAF_Vantor gives 181, 162, 52, 5: its sound is Vantor_DJ at 162,
        // not its own voice at 171.
        rows[i] = {i, positionOf(kBeltCardSounds, card.sound), positionIfAny(kEffects, card.effect),
                   titlePositionOf(kBeltTitleCalls, card.kind)};
    }
    // By now all 269 rows are filled, the last one for FAR_Classic15 with card 268, sound 248,
    // effect 40 and title 4. The array is returned by value and becomes the constant itself, so
    // nothing in it refers back to the lambda's local variable.
    return rows;
}();

}  // namespace vantor::catalogue
