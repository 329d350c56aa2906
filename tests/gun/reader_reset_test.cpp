// The gun's reader reset.
#include <gtest/gtest.h>

#include "catalogue/gun_roster.h"
#include "gun/gun_rig.h"

namespace vantor::test {
namespace {

using Lines = std::vector<std::string>;

// Returns the reset's trace lines without their times, by cutting up to the first space. The clock
// is not advanced, so the reset has to do its work within the call.
Lines resetNow(GunRig& rig) {
    rig.mark();
    rig.reset().DriverRaerControl();
    std::vector<std::string> out;
    for (auto& l : rig.since()) out.push_back(l.substr(l.find(' ') + 1));
    return out;
}

TEST(GunReset, WithNothingShownChangesNothing) {
    GunRig rig;
    EXPECT_EQ(resetNow(rig), Lines{});
}

TEST(GunReset, HidesTheShownCardButLeavesItInserted) {
    GunRig rig;
    rig.insert("Ostrel_Barier");
    // The card has one r and its reader image two, so this pair also shows that the reset goes by
    // the reader's spelling.
    rig.set("Raer/Ostrel_Barrier_Raer", true);
    rig.set("Deck/Ostrel_Barrier_Control", true);
    EXPECT_EQ(resetNow(rig), (Lines{"object.active Raer/Ostrel_Barrier_Raer false", "object.active Deck/Ostrel_Barrier_Control false"}));
    EXPECT_TRUE(rig.at("Cards/Ostrel_Barier_Card").activeSelf());
}

// Unlike the belt's, the gun's reset has no gate: it clears everything, in the reader's order.
TEST(GunReset, ClearsEveryReaderImageThenEveryDeckControlInTheReadersOrder) {
    GunRig rig;
    Lines want;
    for (auto [parent, role] : {std::pair{"Raer", catalogue::kReaderImageRole}, {"Deck", catalogue::kDeckControlRole}})
        for (auto stem : catalogue::kGunReaderStems) {
            std::string path = std::string(parent) + "/" + catalogue::roleName(stem, role);
            // Each object must be shown first, since hiding one that is already hidden leaves no
            // line.
            rig.set(path, true);
            want.push_back("object.active " + path + " false");
        }
    Lines got = resetNow(rig);
    EXPECT_EQ(got, want);
    // Two groups of 94 stems. Stopping here on a wrong size also protects the indexing below; 71
    // and 72 both fall within the images.
    ASSERT_EQ(got.size(), 188u);
    EXPECT_EQ(got[71], "object.active Raer/Ostrel_Complete_Raer false");
    EXPECT_EQ(got[72], "object.active Raer/Brute_Ostrel_Raer false");
}

}  // namespace
}  // namespace vantor::test
