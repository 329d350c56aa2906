// A clip that assets/sounds.json names is the hand-written one: the scenes name it as before, the
// generated manifest leaves it out, and so the asset generator makes it from sounds.json's entry
// (other words than the catalogue's, another voice, or a file of one's own).
#include <gtest/gtest.h>

#include <string>

#include "asset_list.h"
#include "main_scene.h"
#include "manifests.h"
#include "support/fixture.h"

namespace scenegen {
namespace {

using vantor::test::TempDir;

// The clip the scene gives the player at a path of objects, e.g. {"Sounds", "Belt", "Modern1_Sound"}.
std::string clipAt(const json& scene, std::initializer_list<std::string> path) {
    json objects = scene.value("objects", json::array());
    json node;
    for (const std::string& name : path) {
        node = nullptr;
        for (const json& o : objects)
            if (o.value("name", "") == name) node = o;
        if (node.is_null()) return "(no " + name + ")";
        objects = node.value("children", json::array());
    }
    for (const json& c : node.value("components", json::array()))
        if (c.value("type", "") == "AudioSource") return c.value("clip", "");
    return "(no player)";
}

TEST(HandWrittenSounds, ASoundsJsonEntryWinsOverTheWordsTheGeneratorMakes) {
    TempDir dir;
    // One belt voice (its words come from the catalogue) and one pad call (its words from its id).
    dir.write("sounds.json", R"({"belt/Modern1_Sound": {"say": "Modern one, as I say it", "voice": "en-gb"},
                                 "pad/Modern2": {"file": "audio/my_modern_two.ogg"}})");
    AssetList assets(dir.path());
    const json scene = buildMainScene(assets);
    const json generated = assets.soundsJson();

    EXPECT_EQ(clipAt(scene, {"Sounds", "Belt", "Modern1_Sound"}), "belt/Modern1_Sound");
    EXPECT_EQ(clipAt(scene, {"Sounds", "Pad", "Modern2Sound"}), "pad/Modern2");
    EXPECT_FALSE(generated.contains("belt/Modern1_Sound"));
    EXPECT_FALSE(generated.contains("pad/Modern2"));
    // The others stay the generator's, with the catalogue's words.
    ASSERT_TRUE(generated.contains("belt/Modern2_Sound"));
    EXPECT_EQ(generated["belt/Modern2_Sound"]["say"], "Modern 2");

    // What the asset generator then makes: the hand-written entries, and no name in two manifests.
    std::filesystem::create_directories(dir.file("manifests"));
    dir.write("manifests/scenes.sounds.json", generated.dump());
    std::vector<std::string> errors;
    auto merged = assetgen::readManifests(dir.path(), "sounds", errors);
    ASSERT_TRUE(merged);
    EXPECT_EQ(errors, std::vector<std::string>{});
    EXPECT_EQ((*merged)["belt/Modern1_Sound"]["say"], "Modern one, as I say it");
    EXPECT_EQ((*merged)["pad/Modern2"]["file"], "audio/my_modern_two.ogg");
    EXPECT_EQ((*merged)["belt/Modern2_Sound"]["say"], "Modern 2");
}

TEST(HandWrittenSounds, WithoutSoundsJsonEveryClipIsGenerated) {
    TempDir dir;
    AssetList assets(dir.path());
    EXPECT_EQ(assets.phrase("belt/Modern1_Sound", "Modern 1"), "belt/Modern1_Sound");
    EXPECT_EQ(assets.soundsJson()["belt/Modern1_Sound"]["say"], "Modern 1");
}

TEST(HandWrittenSounds, ASoundsJsonThatIsNoObjectOfNamesStopsTheGeneratorNamingIt) {
    for (const char* text : {R"({"belt/x": )", R"(["belt/x"])"}) {
        TempDir dir;
        dir.write("sounds.json", text);
        try {
            AssetList assets(dir.path());
            ADD_FAILURE() << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find((dir.path() / "sounds.json").string()), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace scenegen
