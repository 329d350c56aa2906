#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/assets/asset_store.h"
#include "support/fixture.h"

namespace vantor {
namespace {

bool hasPiece(const std::vector<std::string>& lines, const std::string& piece) {
    for (auto& l : lines)
        if (l.find(piece) != std::string::npos) return true;
    return false;
}

// The hand-written manifest comes first, then the generated ones by file name, each adding to
// or replacing what came before; an entry keeps its JSON for whoever loads the asset.
TEST(AssetStoreManifests, GeneratedManifestsAddToAndReplaceTheHandWrittenOne) {
    test::TempDir dir;
    test::TestWorld tw;
    std::filesystem::create_directories(dir.path() / "manifests");
    dir.write("sprites.json", R"({"ui/white": {"shape": "rect", "size": [16, 16]}, "ui/logo": {"file": "pics/logo.png"}})");
    dir.write("manifests/a.sprites.json", R"({"belt/body": {"art": "art/belt/body.svg", "size": [300, 40]}, "ui/logo": {"file": "pics/new.png"}})");
    dir.write("manifests/b.sprites.json", R"({"belt/body": {"art": "art/belt/other.svg"}})");
    dir.write("manifests/a.sounds.json", R"({"belt/call": {"say": "Vantor \"one\"!"}, "ui/beep": {"tone": {"hz": 1000, "seconds": 0.25}}})");
    AssetStore store(dir.path(), dir.file("generated"), std::nullopt, tw.world.log());

    EXPECT_TRUE(store.hasSprite("ui/white"));
    EXPECT_TRUE(store.hasSprite("belt/body"));
    EXPECT_FALSE(store.hasSprite("belt/call"));
    EXPECT_TRUE(store.hasClip("belt/call"));
    EXPECT_TRUE(store.hasClip("ui/beep"));
    EXPECT_EQ(store.sprites().size(), 3u);
    EXPECT_EQ(store.clips().size(), 2u);
    EXPECT_EQ(store.spriteFile("ui/logo"), dir.path() / "pics/new.png");
    ASSERT_NE(store.spriteEntry("belt/body"), nullptr);
    EXPECT_EQ(nlohmann::json::parse(*store.spriteEntry("belt/body")), nlohmann::json::parse(R"({"art": "art/belt/other.svg"})"));
    ASSERT_NE(store.soundEntry("belt/call"), nullptr);
    EXPECT_EQ(nlohmann::json::parse(*store.soundEntry("belt/call"))["say"], "Vantor \"one\"!");
    EXPECT_EQ(nlohmann::json::parse(*store.soundEntry("ui/beep")), nlohmann::json::parse(R"({"tone": {"hz": 1000, "seconds": 0.25}})"));
    EXPECT_EQ(store.spriteEntry("nothing"), nullptr);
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
        for (auto& w : c.warned) EXPECT_TRUE(hasPiece(tw.logs(), w)) << label << " " << w << " in " << testing::PrintToString(tw.logs());
    }
}

}  // namespace
}  // namespace vantor
