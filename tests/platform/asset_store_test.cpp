#include <gtest/gtest.h>

#include "platform/assets/asset_store.h"
#include "support/fixture.h"

namespace vantor {
namespace {

// The hand-written manifest comes first, then the generated ones by file name, each adding to
// or replacing what came before; an entry's "file" says where its data lies, else it is built.
TEST(AssetStoreManifests, GeneratedManifestsAddToAndReplaceTheHandWrittenOne) {
    test::TempDir dir;
    test::TestWorld tw;
    std::filesystem::create_directories(dir.path() / "manifests");
    dir.write("sprites.json", R"({"ui/white": {"shape": "rect", "size": [16, 16]}, "ui/logo": {"file": "pics/logo.png"}})");
    dir.write("manifests/a.sprites.json", R"({"belt/body": {"art": "art/belt/body.svg", "size": [300, 40]}, "ui/logo": {"file": "pics/new.png"}})");
    dir.write("manifests/b.sprites.json", R"({"belt/body": {"art": "art/belt/other.svg"}})");
    dir.write("manifests/a.sounds.json", R"({"belt/call": {"say": "Vantor \"one\"!"}, "ui/beep": {"file": "sounds/beep.ogg"},
        "ui/odd": {"file": "../outside.wav"}, "ui/odder": {"file": 3}})");
    std::filesystem::create_directories(dir.path() / "generated/sounds/belt");
    dir.write("generated/sounds/belt/call.wav", "");
    AssetStore store(dir.path(), dir.file("generated"), std::nullopt, tw.world.log());

    EXPECT_TRUE(store.hasSprite("ui/white"));
    EXPECT_TRUE(store.hasSprite("belt/body"));
    EXPECT_FALSE(store.hasSprite("belt/call"));
    EXPECT_TRUE(store.hasClip("belt/call"));
    EXPECT_TRUE(store.hasClip("ui/beep"));
    EXPECT_EQ(store.sprites().size(), 3u);
    EXPECT_EQ(store.clips().size(), 4u);
    EXPECT_EQ(store.spriteFile("ui/logo"), dir.path() / "pics/new.png");
    EXPECT_EQ(store.spriteFile("belt/body"), std::nullopt);  // built, and not built yet
    EXPECT_EQ(store.spriteFile("nothing"), std::nullopt);
    EXPECT_EQ(store.clipFile("ui/beep"), dir.path() / "sounds/beep.ogg");
    EXPECT_EQ(store.clipFile("belt/call"), dir.path() / "generated/sounds/belt/call.wav");
    // A "file" that is no asset name, or no text, leaves the data to be built.
    for (const char* odd : {"ui/odd", "ui/odder"}) {
        ASSERT_EQ(store.clipSources(odd).size(), 1u) << odd;
        EXPECT_EQ(store.clipSources(odd)[0].file, dir.path() / "generated/sounds" / (std::string(odd) + ".wav")) << odd;
    }
    EXPECT_TRUE(tw.logs().empty());
}

// A manifest that is no object of names costs one warning naming it; a bad name costs one warning
// naming the name (the trace quotes the line); everything else in the manifests stays. A manifest that is not there lists nothing.
TEST(AssetStoreManifests, ABrokenManifestOrNameIsWarnedAboutAndTheRestStays) {
    struct Case {
        const char* manifest;
        std::vector<std::string> kept;
        std::vector<std::string> warned;
    };
    const std::vector<Case> cases = {
        {R"({"ok/one": {}, "bad name": {}, "../up": {}, "/abs": {}, "ok/two": {"size": [1, 2]}})", {"ok/one", "ok/two"},
         {R"(bad asset name \"bad name\" ignored)", R"(bad asset name \"../up\" ignored)", R"(bad asset name \"/abs\" ignored)"}},
        {R"(["ok/one"])", {}, {"a.sprites.json is not a JSON object of asset names; ignored"}},
        {R"({"ok/one": {}, )", {}, {"a.sprites.json is not a JSON object of asset names; ignored"}},
        {"", {}, {"a.sprites.json is not a JSON object of asset names; ignored"}},
        {nullptr, {}, {}},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        test::TestWorld tw;
        std::filesystem::create_directories(dir.path() / "manifests");
        dir.write("sprites.json", R"({"ui/white": {}})");
        if (c.manifest) dir.write("manifests/a.sprites.json", c.manifest);
        AssetStore store(dir.path(), dir.file("generated"), std::nullopt, tw.world.log());
        const std::string label = c.manifest ? c.manifest : "(none)";
        EXPECT_TRUE(store.hasSprite("ui/white")) << label;
        EXPECT_EQ(store.sprites().size(), c.kept.size() + 1) << label;
        for (auto& name : c.kept) EXPECT_TRUE(store.hasSprite(name)) << label << " " << name;
        EXPECT_EQ(tw.logs().size(), c.warned.size()) << label;
        for (auto& w : c.warned) EXPECT_TRUE(test::anyLineHas(tw.logs(), w)) << label << " " << w << " in " << testing::PrintToString(tw.logs());
    }
}

// A pack whose files come after the store was made (the page's clips arrive after its title): a
// rescan finds them, over the shipped asset of the same name and as names of their own.
TEST(AssetStorePack, ARescanFindsFilesThatCameLater) {
    test::TempDir dir;
    test::TestWorld tw;
    dir.write("sounds.json", R"({"belt/call": {"say": "one"}, "ui/beep": {"say": "beep"}})");
    std::filesystem::create_directories(dir.path() / "pack/sounds/ui");
    dir.write("pack/sounds/ui/beep.ogg", "");
    AssetStore store(dir.path(), dir.file("generated"), dir.file("pack"), tw.world.log());
    EXPECT_EQ(store.clipFile("ui/beep"), dir.path() / "pack/sounds/ui/beep.ogg");
    EXPECT_EQ(store.clipFile("belt/call"), std::nullopt);

    std::filesystem::create_directories(dir.path() / "pack/sounds/belt");
    dir.write("pack/sounds/belt/call.ogg", "");
    dir.write("pack/sounds/belt/extra.ogg", "");
    EXPECT_EQ(store.clipFile("belt/call"), std::nullopt);  // not looked for until asked to
    store.rescanPack();
    EXPECT_EQ(store.clipFile("belt/call"), dir.path() / "pack/sounds/belt/call.ogg");
    EXPECT_EQ(store.clipFile("ui/beep"), dir.path() / "pack/sounds/ui/beep.ogg");
    ASSERT_TRUE(store.hasClip("belt/extra"));
    ASSERT_EQ(store.clipSources("belt/extra").size(), 1u);  // a pack-only name has no shipped file to fall back on
    EXPECT_EQ(store.clips().size(), 3u);
    EXPECT_TRUE(tw.logs().empty());
}

}  // namespace
}  // namespace vantor
