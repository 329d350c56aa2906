/*
 * Holds the gun's card answers as constant tables and turns their names into positions while
 * compiling. A roster row names a button, title call, voice and standby loop; the chain at the end
 * searches the declaration-order tables for those names and stores the indexes it finds, beside
 * the row's own wait. Whoever plays a card can then index the gun's fields without comparing
 * strings. The order of a table is therefore part of its meaning, since it has to agree with the
 * order of the fields it describes. Reader stems form a separate list, outside that lookup.
 */
#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "belt/catalogue/card_model.h"

// The gun's roster: 94 cards on the belt's card model, each row the fixed steps of the gun's
// answer to that card, in catalogue order, beside the tables of the fields that the gun's
// components declare.
namespace vantor::catalogue {

// Sizes three arrays at once: the roster, the reader stems and the resolved chain. A new card
// needs this count raised together with a new roster row and a new reader stem. Surplus
// initializers do not compile, whereas a short list is filled up with empty entries; an empty
// roster row still stops the build, because its empty button name is found in no table.
inline constexpr std::size_t kGunCardCount = 94;
// Counts declared title calls, not the ones in use, so From_Rider takes a place although no row
// names it. Dropping that entry would move Final_From_Rider from 3 to 2 and shift each later call
// as well.
inline constexpr std::size_t kGunTitleCallCount = 7;
// With two loops declared, a resolved loop position is either 0 or 1.
inline constexpr std::size_t kGunStandbyLoopCount = 2;
// Smaller than the card count because a voice belongs to the table once, however many rows play
// it, and some rows play none. The nine Modern heroes' calls are each shared by an FFR and a FAR
// row, so a new card raises this number only when it brings a new voice.
inline constexpr std::size_t kGunVoiceCount = 81;
// Covers the buttons that roster rows may name. Resolved button positions run from 0 to 4, and
// Active_Shoot_Button, the one named by the hero, attack and monster rows, stands at 3.
inline constexpr std::size_t kGunButtonCount = 5;

// One card's answer in readable form, with sounds and buttons given by name. The rows are
// aggregates filled by position, so the order of these members is also the column order of the
// roster; swapping two string members would still compile as a struct and silently change what the
// columns mean. The views own no text: they point at string literals, which last for the whole
// program, and a row built from a temporary string would dangle.
struct GunCard {
    // Stem for the card's scene object name, with the FFR_ or FAR_ prefix included where there is
    // one. It is not a safe key into the reader stems: the roster's Ostrel_Barier is spelled
    // Ostrel_Barrier there.
    std::string_view id;
    // Describes the card but takes no part in building the chain, which resolves the title by its
    // name. Kind alone would not be enough for that: among the Change rows, Ostrel names
    // Valor_Rider while Brute_Ostrel names Brute_Valor_Rider. A change of kind therefore leaves
    // the resolved title as it was, and the two columns have to be edited together.
    CardKind kind;
    // Has to match an entry of the button table letter for letter, and may not be empty, since it
    // is resolved by the lookup that accepts no missing name. FAR_Ostrel, for example, names
    // Dimension_Shoot_Button and resolves to 2.
    std::string_view button;  // the follow-up button shown first
    // Required in each row and matched exactly against the title table. Final_Attack_Rider
    // resolves to 4, Brute_Ride to 6; a misspelling stops the build instead of leaving a card
    // silent.
    std::string_view title;   // the title call, 0.3 s after the button
    // Counted from the title call, not from the button. With the title 0.3 s after the button,
    // Modern1's 1.2 puts its voice at 1.5 s, and FFR_Modern1's 1.6 puts the hero call at 1.9 s.
    // The value is written out per row and not computed from the kind, so a changed recording
    // length means editing the rows that use it.
    double titleWait;         // seconds between the title call and the voice (or the loop)
    // The one name that may be left out. Several rows may share a voice: FFR_Modern1 and
    // FAR_Modern1 both name Modern1_DJ and both resolve to position 1. A name that is present must
    // still be in the voice table, so a typing error is not mistaken for a card without a voice.
    std::string_view voice;   // card voice or hero call; empty for none
    // Required even for a row without a voice. The two Monster cards and Brute_Ostrel name
    // Brute_Ostrel_Loop_Sound, position 1; the remaining rows name Ostrel_Loop_Sound, position 0.
    std::string_view loop;    // the standby loop started last
};

// Title calls in declaration order. No gun card plays From_Rider; the gun holds it all the same.
inline constexpr std::array<std::string_view, kGunTitleCallCount> kGunTitleCalls{
    "Valor_Rider", "Attack_Rider", "From_Rider", "Final_From_Rider", "Final_Attack_Rider", "Brute_Valor_Rider", "Brute_Ride",
};

// Standby loops in declaration order. Rows find their loop here by name, so swapping the entries
// leaves the roster valid but exchanges positions 0 and 1 throughout the chain; the gun's fields
// would have to be swapped with them.
inline constexpr std::array<std::string_view, kGunStandbyLoopCount> kGunStandbyLoops{
    "Ostrel_Loop_Sound",
    "Brute_Ostrel_Loop_Sound",
};

// Follow-up buttons in declaration order.
inline constexpr std::array<std::string_view, kGunButtonCount> kGunButtons{
    "Ostrel_Change_Button", "Brute_Ostrel_Change_Button", "Dimension_Shoot_Button", "Active_Shoot_Button",
    "Ostrel_Complete_Change_Button",
};

// Card voices and hero calls in declaration order: catalogue order of the cards that play them,
// each Modern hero's call after that hero's own voice, and the calls of Vantor and Ostrel
// after the last monster card.
inline constexpr std::array<std::string_view, kGunVoiceCount> kGunVoices{
    "Modern1_Sound", "Modern1_DJ", "Modern2_Sound",
    "Modern2_DJ", "Modern2AllyA_Sound", "Modern2AllyC_Sound",
    "Modern3_Sound", "Modern3_DJ", "Modern3AllyA_Sound",
    "Modern3AllyC_Sound", "Modern3AllyD_Sound", "Modern3AllyE_Sound",
    "Modern3AllyF_Sound", "Modern3AllyJ_Sound", "Modern3AllyK_Sound",
    "Modern4_Sound", "Modern4_DJ", "Modern4AllyA_Sound",
    "Modern4AllyB_Sound", "Modern4AllyC_Sound", "Modern4AllyD_Sound",
    "Modern4AllyE_Sound", "Modern5_Sound", "Modern5_DJ",
    "Modern5AllyA_Sound", "Modern5AllyD_Sound", "Modern5Monster_Sound",
    "Modern6_Sound", "Modern6_DJ", "Modern6AllyA_Sound",
    "Modern6AllyB_Sound", "Modern6AllyC_Sound", "Modern6AllyJ_Sound",
    "Modern7_Sound", "Modern7_DJ", "Modern7AllyB_Sound",
    "Modern7AllyC_Sound", "Modern7AllyD_Sound", "Modern7AllyF_Sound",
    "Modern7AllyG_Sound", "Modern7AllyH_Sound", "Modern7AllyI_Sound",
    "Modern8_Sound", "Modern8_DJ", "Modern8AllyA_Sound",
    "Modern9_Sound", "Modern9_DJ", "Modern9AllyA_Sound",
    "Modern9AllyB_Sound", "Modern9AllyC_Sound", "Modern9AllyD_Sound",
    "Modern9Monster_Sound", "Vantor_DJ", "Ostrel_DJ",
    "Ostrel_Blast_Sound", "Ostrel_CrossAttack_Sound", "Ostrel_Illusion_Sound",
    "Ostrel_Invisible_Sound", "Ostrel_Barier_Sound", "Ostrel_Premiere_Sound",
    "NeoModern1_Sound", "NeoModern1AllyA_Sound", "NeoModern1AllyB_Sound",
    "NeoModern2_Sound", "NeoModern2AllyA_Sound", "NeoModern3_Sound",
    "NeoModern3AllyA_Sound", "NeoModern4_Sound", "NeoModern4AllyA_Sound",
    "NeoModern5_Sound", "NeoModern5AllyA_Sound", "NeoModern6_Sound",
    "NeoModern6AllyA_Sound", "NeoModern7_Sound", "NeoModern7AllyA_Sound",
    "NeoModern8_Sound", "NeoModern8AllyA_Sound", "NeoModern9_Sound",
    "NeoModern9AllyA_Sound", "NeoModern10_Sound", "NeoModern10AllyA_Sound",
};

namespace gun_rows {
using K = CardKind;
// id, kind, button, title call, title wait, voice, standby loop
inline constexpr std::array<GunCard, kGunCardCount> kRoster{{
    {"Modern1",             K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "Modern1_Sound",            "Ostrel_Loop_Sound"},
    {"FFR_Modern1",         K::FFR,     "Active_Shoot_Button",            "Final_From_Rider",   1.6, "Modern1_DJ",               "Ostrel_Loop_Sound"},
    {"FAR_Modern1",         K::FAR,     "Active_Shoot_Button",            "Final_Attack_Rider", 1.7, "Modern1_DJ",               "Ostrel_Loop_Sound"},
    {"Modern2",             K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "Modern2_Sound",            "Ostrel_Loop_Sound"},
    {"FFR_Modern2",         K::FFR,     "Active_Shoot_Button",            "Final_From_Rider",   1.6, "Modern2_DJ",               "Ostrel_Loop_Sound"},
    {"FAR_Modern2",         K::FAR,     "Active_Shoot_Button",            "Final_Attack_Rider", 1.7, "Modern2_DJ",               "Ostrel_Loop_Sound"},
    {"Modern2AllyA",        K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "Modern2AllyA_Sound",       "Ostrel_Loop_Sound"},
    {"Modern2AllyC",        K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "Modern2AllyC_Sound",       "Ostrel_Loop_Sound"},
    {"Modern3",             K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "Modern3_Sound",            "Ostrel_Loop_Sound"},
    {"FFR_Modern3",         K::FFR,     "Active_Shoot_Button",            "Final_From_Rider",   1.6, "Modern3_DJ",               "Ostrel_Loop_Sound"},
    {"FAR_Modern3",         K::FAR,     "Active_Shoot_Button",            "Final_Attack_Rider", 1.7, "Modern3_DJ",               "Ostrel_Loop_Sound"},
    {"Modern3AllyA",        K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "Modern3AllyA_Sound",       "Ostrel_Loop_Sound"},
    {"Modern3AllyC",        K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "Modern3AllyC_Sound",       "Ostrel_Loop_Sound"},
    {"Modern3AllyD",        K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "Modern3AllyD_Sound",       "Ostrel_Loop_Sound"},
    {"Modern3AllyE",        K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "Modern3AllyE_Sound",       "Ostrel_Loop_Sound"},
    {"Modern3AllyF",        K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "Modern3AllyF_Sound",       "Ostrel_Loop_Sound"},
    {"Modern3AllyJ",        K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "Modern3AllyJ_Sound",       "Ostrel_Loop_Sound"},
    {"Modern3AllyK",        K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "Modern3AllyK_Sound",       "Ostrel_Loop_Sound"},
    {"Modern4",             K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "Modern4_Sound",            "Ostrel_Loop_Sound"},
    {"FFR_Modern4",         K::FFR,     "Active_Shoot_Button",            "Final_From_Rider",   1.6, "Modern4_DJ",               "Ostrel_Loop_Sound"},
    {"FAR_Modern4",         K::FAR,     "Active_Shoot_Button",            "Final_Attack_Rider", 1.7, "Modern4_DJ",               "Ostrel_Loop_Sound"},
    {"Modern4AllyA",        K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "Modern4AllyA_Sound",       "Ostrel_Loop_Sound"},
    {"Modern4AllyB",        K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "Modern4AllyB_Sound",       "Ostrel_Loop_Sound"},
    {"Modern4AllyC",        K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "Modern4AllyC_Sound",       "Ostrel_Loop_Sound"},
    {"Modern4AllyD",        K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "Modern4AllyD_Sound",       "Ostrel_Loop_Sound"},
    {"Modern4AllyE",        K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "Modern4AllyE_Sound",       "Ostrel_Loop_Sound"},
    {"Modern5",             K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "Modern5_Sound",            "Ostrel_Loop_Sound"},
    {"FFR_Modern5",         K::FFR,     "Active_Shoot_Button",            "Final_From_Rider",   1.6, "Modern5_DJ",               "Ostrel_Loop_Sound"},
    {"FAR_Modern5",         K::FAR,     "Active_Shoot_Button",            "Final_Attack_Rider", 1.7, "Modern5_DJ",               "Ostrel_Loop_Sound"},
    {"Modern5AllyA",        K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "Modern5AllyA_Sound",       "Ostrel_Loop_Sound"},
    {"Modern5AllyD",        K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "Modern5AllyD_Sound",       "Ostrel_Loop_Sound"},
    {"Modern5Monster",      K::Monster, "Active_Shoot_Button",            "Brute_Ride",         1.2, "Modern5Monster_Sound",     "Brute_Ostrel_Loop_Sound"},
    {"Modern6",             K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "Modern6_Sound",            "Ostrel_Loop_Sound"},
    {"FFR_Modern6",         K::FFR,     "Active_Shoot_Button",            "Final_From_Rider",   1.6, "Modern6_DJ",               "Ostrel_Loop_Sound"},
    {"FAR_Modern6",         K::FAR,     "Active_Shoot_Button",            "Final_Attack_Rider", 1.7, "Modern6_DJ",               "Ostrel_Loop_Sound"},
    {"Modern6AllyA",        K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "Modern6AllyA_Sound",       "Ostrel_Loop_Sound"},
    {"Modern6AllyB",        K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "Modern6AllyB_Sound",       "Ostrel_Loop_Sound"},
    {"Modern6AllyC",        K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "Modern6AllyC_Sound",       "Ostrel_Loop_Sound"},
    {"Modern6AllyJ",        K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "Modern6AllyJ_Sound",       "Ostrel_Loop_Sound"},
    {"Modern7",             K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "Modern7_Sound",            "Ostrel_Loop_Sound"},
    {"FFR_Modern7",         K::FFR,     "Active_Shoot_Button",            "Final_From_Rider",   1.6, "Modern7_DJ",               "Ostrel_Loop_Sound"},
    {"FAR_Modern7",         K::FAR,     "Active_Shoot_Button",            "Final_Attack_Rider", 1.7, "Modern7_DJ",               "Ostrel_Loop_Sound"},
    {"Modern7AllyB",        K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "Modern7AllyB_Sound",       "Ostrel_Loop_Sound"},
    {"Modern7AllyC",        K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "Modern7AllyC_Sound",       "Ostrel_Loop_Sound"},
    {"Modern7AllyD",        K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "Modern7AllyD_Sound",       "Ostrel_Loop_Sound"},
    {"Modern7AllyF",        K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "Modern7AllyF_Sound",       "Ostrel_Loop_Sound"},
    {"Modern7AllyG",        K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "Modern7AllyG_Sound",       "Ostrel_Loop_Sound"},
    {"Modern7AllyH",        K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "Modern7AllyH_Sound",       "Ostrel_Loop_Sound"},
    {"Modern7AllyI",        K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "Modern7AllyI_Sound",       "Ostrel_Loop_Sound"},
    {"Modern8",             K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "Modern8_Sound",            "Ostrel_Loop_Sound"},
    {"FFR_Modern8",         K::FFR,     "Active_Shoot_Button",            "Final_From_Rider",   1.6, "Modern8_DJ",               "Ostrel_Loop_Sound"},
    {"FAR_Modern8",         K::FAR,     "Active_Shoot_Button",            "Final_Attack_Rider", 1.7, "Modern8_DJ",               "Ostrel_Loop_Sound"},
    {"Modern8AllyA",        K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "Modern8AllyA_Sound",       "Ostrel_Loop_Sound"},
    {"Modern9",             K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "Modern9_Sound",            "Ostrel_Loop_Sound"},
    {"FFR_Modern9",         K::FFR,     "Active_Shoot_Button",            "Final_From_Rider",   1.6, "Modern9_DJ",               "Ostrel_Loop_Sound"},
    {"FAR_Modern9",         K::FAR,     "Active_Shoot_Button",            "Final_Attack_Rider", 1.2, "Modern9_DJ",               "Ostrel_Loop_Sound"},
    {"Modern9AllyA",        K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.7, "Modern9AllyA_Sound",       "Ostrel_Loop_Sound"},
    {"Modern9AllyB",        K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "Modern9AllyB_Sound",       "Ostrel_Loop_Sound"},
    {"Modern9AllyC",        K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "Modern9AllyC_Sound",       "Ostrel_Loop_Sound"},
    {"Modern9AllyD",        K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "Modern9AllyD_Sound",       "Ostrel_Loop_Sound"},
    {"Modern9Monster",      K::Monster, "Active_Shoot_Button",            "Brute_Ride",         1.2, "Modern9Monster_Sound",     "Brute_Ostrel_Loop_Sound"},
    {"Ostrel",              K::Change,  "Ostrel_Change_Button",           "Valor_Rider",        0.5, "",                         "Ostrel_Loop_Sound"},
    {"FFR_Vantor",          K::FFR,     "Active_Shoot_Button",            "Final_From_Rider",   1.6, "Vantor_DJ",                "Ostrel_Loop_Sound"},
    {"FAR_Ostrel",          K::FAR,     "Dimension_Shoot_Button",         "Final_Attack_Rider", 1.7, "Ostrel_DJ",                "Ostrel_Loop_Sound"},
    {"Ostrel_Blast",        K::Attack,  "Active_Shoot_Button",            "Attack_Rider",       1.2, "Ostrel_Blast_Sound",       "Ostrel_Loop_Sound"},
    {"Ostrel_CrossAttack",  K::Attack,  "Active_Shoot_Button",            "Attack_Rider",       1.2, "Ostrel_CrossAttack_Sound", "Ostrel_Loop_Sound"},
    {"Ostrel_Illusion",     K::Attack,  "Active_Shoot_Button",            "Attack_Rider",       1.2, "Ostrel_Illusion_Sound",    "Ostrel_Loop_Sound"},
    {"Ostrel_Invisible",    K::Attack,  "Active_Shoot_Button",            "Attack_Rider",       1.2, "Ostrel_Invisible_Sound",   "Ostrel_Loop_Sound"},
    {"Ostrel_Barier",       K::Attack,  "Active_Shoot_Button",            "Attack_Rider",       1.2, "Ostrel_Barier_Sound",      "Ostrel_Loop_Sound"},
    {"Ostrel_Powered_Up",   K::Change,  "Ostrel_Change_Button",           "Valor_Rider",        0.5, "",                         "Ostrel_Loop_Sound"},
    {"Ostrel_Premiere",     K::Attack,  "Active_Shoot_Button",            "Attack_Rider",       1.2, "Ostrel_Premiere_Sound",    "Ostrel_Loop_Sound"},
    {"Brute_Ostrel",        K::Change,  "Brute_Ostrel_Change_Button",     "Brute_Valor_Rider",  0.5, "",                         "Brute_Ostrel_Loop_Sound"},
    {"Ostrel_Complete",     K::Change,  "Ostrel_Complete_Change_Button",  "Valor_Rider",        0.5, "",                         "Ostrel_Loop_Sound"},
    {"NeoModern1",          K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "NeoModern1_Sound",         "Ostrel_Loop_Sound"},
    {"NeoModern1AllyA",     K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "NeoModern1AllyA_Sound",    "Ostrel_Loop_Sound"},
    {"NeoModern1AllyB",     K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "NeoModern1AllyB_Sound",    "Ostrel_Loop_Sound"},
    {"NeoModern2",          K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "NeoModern2_Sound",         "Ostrel_Loop_Sound"},
    {"NeoModern2AllyA",     K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "NeoModern2AllyA_Sound",    "Ostrel_Loop_Sound"},
    {"NeoModern3",          K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "NeoModern3_Sound",         "Ostrel_Loop_Sound"},
    {"NeoModern3AllyA",     K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "NeoModern3AllyA_Sound",    "Ostrel_Loop_Sound"},
    {"NeoModern4",          K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "NeoModern4_Sound",         "Ostrel_Loop_Sound"},
    {"NeoModern4AllyA",     K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "NeoModern4AllyA_Sound",    "Ostrel_Loop_Sound"},
    {"NeoModern5",          K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "NeoModern5_Sound",         "Ostrel_Loop_Sound"},
    {"NeoModern5AllyA",     K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "NeoModern5AllyA_Sound",    "Ostrel_Loop_Sound"},
    {"NeoModern6",          K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "NeoModern6_Sound",         "Ostrel_Loop_Sound"},
    {"NeoModern6AllyA",     K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "NeoModern6AllyA_Sound",    "Ostrel_Loop_Sound"},
    {"NeoModern7",          K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "NeoModern7_Sound",         "Ostrel_Loop_Sound"},
    {"NeoModern7AllyA",     K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "NeoModern7AllyA_Sound",    "Ostrel_Loop_Sound"},
    {"NeoModern8",          K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "NeoModern8_Sound",         "Ostrel_Loop_Sound"},
    {"NeoModern8AllyA",     K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "NeoModern8AllyA_Sound",    "Ostrel_Loop_Sound"},
    {"NeoModern9",          K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "NeoModern9_Sound",         "Ostrel_Loop_Sound"},
    {"NeoModern9AllyA",     K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "NeoModern9AllyA_Sound",    "Ostrel_Loop_Sound"},
    {"NeoModern10",         K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "NeoModern10_Sound",        "Ostrel_Loop_Sound"},
    {"NeoModern10AllyA",    K::Hero,    "Active_Shoot_Button",            "Valor_Rider",        1.2, "NeoModern10AllyA_Sound",   "Ostrel_Loop_Sound"},
}};
}  // namespace gun_rows

// Gives the roster a name outside gun_rows, which keeps the short alias K from leaking into the
// catalogue namespace. Being a reference, it makes no second copy of the rows, and it can still be
// read in constant expressions because it is bound to a constexpr array of static storage.
inline constexpr const std::array<GunCard, kGunCardCount>& kGunRoster = gun_rows::kRoster;

// The gun reader's card stems: its reader images `<stem>_Raer` and deck controls
// `<stem>_Control`, in the reader's own order and spelling, which differ from the roster's.
inline constexpr std::array<std::string_view, kGunCardCount> kGunReaderStems{
    "Modern1", "FFR_Modern1", "FAR_Modern1", "Modern2",
    "FFR_Modern2", "FAR_Modern2", "Modern2AllyA", "Modern2AllyC",
    "Modern3", "FFR_Modern3", "FAR_Modern3", "Modern3AllyA",
    "Modern3AllyC", "Modern3AllyD", "Modern3AllyE", "Modern3AllyF",
    "Modern3AllyJ", "Modern3AllyK", "Modern4", "FFR_Modern4",
    "FAR_Modern4", "Modern4AllyA", "Modern4AllyB", "Modern4AllyC",
    "Modern4AllyD", "Modern4AllyE", "Modern5", "FFR_Modern5",
    "FAR_Modern5", "Modern5AllyA", "Modern5AllyD", "Modern5Monster",
    "Modern6", "FFR_Modern6", "FAR_Modern6", "Modern6AllyA",
    "Modern6AllyB", "Modern6AllyC", "Modern6AllyJ", "Modern7",
    "FFR_Modern7", "FAR_Modern7", "Modern7AllyB", "Modern7AllyC",
    "Modern7AllyD", "Modern7AllyF", "Modern7AllyG", "Modern7AllyH",
    "Modern7AllyI", "Modern8", "FFR_Modern8", "FAR_Modern8",
    "Modern8AllyA", "Modern9", "FFR_Modern9", "FAR_Modern9",
    "Modern9AllyA", "Modern9AllyB", "Modern9AllyC", "Modern9AllyD",
    "Modern9Monster", "Ostrel", "FFR_Vantor", "FAR_Ostrel",
    "Ostrel_Blast", "Ostrel_CrossAttack", "Ostrel_Illusion", "Ostrel_Invisible",
    "Ostrel_Barrier", "Ostrel_Powered_Up", "Ostrel_Premiere", "Ostrel_Complete",
    "Brute_Ostrel", "NeoModern1", "NeoModern1AllyA", "NeoModern1AllyB",
    "NeoModern2", "NeoModern2AllyA", "NeoModern3", "NeoModern3AllyA",
    "NeoModern4", "NeoModern4AllyA", "NeoModern5", "NeoModern5AllyA",
    "NeoModern6", "NeoModern6AllyA", "NeoModern7", "NeoModern7AllyA",
    "NeoModern8", "NeoModern8AllyA", "NeoModern9", "NeoModern9AllyA",
    "NeoModern10", "NeoModern10AllyA",
};

// Builds the name from the roster's id, so Modern1 gives Modern1_Card and Ostrel_Barier gives
// Ostrel_Barier_Card, with the roster's spelling kept. Reader images and deck controls need the
// stem from the reader list instead. The result is a new string that the caller owns and that does
// not depend on the card's lifetime.
inline std::string gunCardObjectName(const GunCard& card) { return roleName(card.id, kCardObjectRole); }

// A gun card's row of the card routine, its names resolved to field positions.
struct GunRow {
    // Index into the roster, equal to this row's own index in the chain. It does not index the
    // reader stems reliably: roster position 71 is Brute_Ostrel, while the stem at 71 is
    // Ostrel_Complete.
    std::size_t card;
    // Position in the button table, from 0 to 4.
    std::size_t button;
    // Position in the title table, from 0 to 6. The value 2 does not occur, because no row names
    // From_Rider.
    std::size_t title;
    // Seconds, carried over from the roster row unchanged, so that playing a card needs no second
    // look at the roster.
    double titleWait;
    // Empty when the card has no voice. Test it for presence and not for zero: position 0 is a
    // real voice, Modern1_Sound, and a plain truth test on the optional already treats it as
    // present.
    std::optional<std::size_t> voice;
    // Position in the standby loop table. Unlike the voice it has no empty state, so a row always
    // leads to a loop.
    std::size_t loop;
};

// Resolves the whole roster in a lambda that is called on the spot, which lets a loop fill a
// constexpr array. Because the result must be a constant, a lookup that reaches its throw is a
// compile error and never an exception at run time. The searches are linear, but their cost falls
// on the build alone. Rows keep roster order, so the same index serves both arrays.
inline constexpr std::array<GunRow, kGunCardCount> kGunChain = [] {
    // Starts from zeroed rows with empty voices, giving the array a defined value before the loop
    // assigns to it. No such placeholder survives, since the loop writes each index.
    std::array<GunRow, kGunCardCount> rows{};
    // The bound is the shared card count, so reading the roster and writing the rows stay in range
    // together.
    for (std::size_t i = 0; i < kGunCardCount; ++i) {
        // Bound by reference, as the row is only read here.
        const GunCard& card = kGunRoster[i];
        // Values follow the member order of GunRow. Most are plain indexes of one type, so two of
        // them exchanged would compile and point at the wrong fields. FAR_Ostrel shows the path:
        // roster position 63, button 2, title 4, wait 1.7, voice 53 and loop 0. Only the voice
        // goes through the lookup that accepts an empty name; the others insist on a match.
        rows[i] = {i,
                   positionOf(kGunButtons, card.button),
                   positionOf(kGunTitleCalls, card.title),
                   card.titleWait,
                   positionIfAny(kGunVoices, card.voice),
                   positionOf(kGunStandbyLoops, card.loop)};
    }
    // Hands the finished array back by value to initialize the constant; nothing can alter the
    // rows after this.
    return rows;
}();

}  // namespace vantor::catalogue
