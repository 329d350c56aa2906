// The window's settings: answered from memory at once, written to the file behind on a thread of
// their own, every write in order and all of them by the time the store is gone.
#include <gtest/gtest.h>

#include "app/background_settings.h"
#include "support/fixture.h"

namespace vantor {
namespace {

TEST(BackgroundSettingsTest, ReadsAtOnceAndLeavesEveryWriteInTheFile) {
    test::TempDir dir;
    test::TestWorld tw;
    dir.write("settings.json", R"({"GameVersion": "0.9", "IsClosed": 1})");
    {
        FileSettings file(dir.file("settings.json"), tw.world.log());
        BackgroundSettings stored(file);
        EXPECT_EQ(stored.getText("GameVersion", ""), "0.9") << "what the file held";
        EXPECT_EQ(stored.getInt("IsClosed", 0), 1);
        for (int i = 0; i < 10; ++i) stored.setInt("Count", i);
        stored.setText("GameVersion", "1.0");
        EXPECT_EQ(stored.getInt("Count", -1), 9) << "a write is read back at once";
        EXPECT_EQ(stored.getText("GameVersion", ""), "1.0");
    }
    FileSettings reread(dir.file("settings.json"), tw.world.log());
    EXPECT_EQ(reread.getInt("Count", -1), 9) << "the last of the writes, in order";
    EXPECT_EQ(reread.getText("GameVersion", ""), "1.0");
    EXPECT_EQ(reread.getInt("IsClosed", 0), 1) << "keys not written stay";
    EXPECT_TRUE(tw.logs().empty());
}

}  // namespace
}  // namespace vantor
