// The scene generator writes the main scene with templates: what the scene reader expands them to
// is the scene it built, value for value, and like structures are written once.
#include <gtest/gtest.h>

#include <string>

#include "asset_list.h"
#include "main_scene.h"
#include "platform/scene/scene_templates.h"
#include "support/fixture.h"
#include "template_writer.h"

namespace scenegen {
namespace {

// A failed expansion is reported without stopping the test. The null value returned then compares
// unequal to a scene, so the caller's check fails too.
json expand(const std::string& text) {
    vantor::TemplateExpansion e = vantor::expandTemplates(text, "t.json");
    EXPECT_TRUE(e.ok()) << ::testing::PrintToString(e.errors);
    return e.ok() ? json::parse(e.text) : json();
}

TEST(TemplateWriter, TheShippedMainSceneExpandsToTheSceneTheGeneratorBuilds) {
    const std::filesystem::path assets = vantor::test::testFile("../assets");
    AssetList list(assets);
    const json built = buildMainScene(list);
    const std::string shipped = vantor::test::readFile(assets / "scenes" / "Main.json");
    // A scene written out plainly could also pass the comparison below, so the templates are
    // required first.
    ASSERT_NE(shipped.find("\"@each\""), std::string::npos) << "the shipped scene is written with templates";
    // Compared inside EXPECT_TRUE so that a mismatch does not print two whole scenes. It fails
    // when the generator's scene changes and Main.json is not written again.
    EXPECT_TRUE(expand(shipped) == built);
}

// Elements that differ by their number alone: Card1_Sound plays belt/Card1_Sound, and so on up to
// count.
json sounds(int count) {
    json list = json::array();
    for (int i = 1; i <= count; ++i) {
        std::string n = "Card" + std::to_string(i) + "_Sound";
        list.push_back({{"name", n}, {"components", json::array({{{"type", "AudioSource"}, {"clip", "belt/" + n}, {"loop", false}}})}});
    }
    return list;
}

// Builds a run of cards that is only nearly regular, between a title and optional end marks. Ids
// combine page and card, so page 2's second card is P2C1, and its rect starts at 50 + 152 = 202.
json page(int number, int cards, bool first, bool last) {
    json children = json::array({{{"name", "Title"}, {"components", json::array({{{"type", "Text"}, {"text", "Page " + std::to_string(number)}}})}}});
    for (int c = 0; c < cards; ++c) {
        std::string id = "P" + std::to_string(number) + "C" + std::to_string(c);
        json onClick = json::array({{{"target", "Cards/" + id + "_Card"}, {"call", "SetActive"}, {"arg", true}},
                                    {{"target", "Pages/Page_" + std::to_string(number) + "/Pick_" + id + "/" + id + "_Control"}, {"call", "SetActive"}, {"arg", true}}});
        // Every third card from the second on has a third action, so the elements differ in shape
        // and not just in words: of five cards, those with c at 1 and 4.
        if (c % 3 == 1) onClick.push_back({{"target", "Effects/" + id + "_EEF"}, {"call", "SetActive"}, {"arg", true}});
        children.push_back({{"name", "Pick_" + id},
                            {"rect", {6, 50 + 152 * c, 428, 146}},
                            {"components", json::array({{{"type", "Button"}, {"onClick", onClick}}})},
                            {"children", json::array({{{"name", id + "_Control"}, {"active", false}}})}});
    }
    if (first) children.push_back({{"name", "NoBack"}, {"rect", {0, -124, 118, 118}}});
    if (last) children.push_back({{"name", "NoNext"}, {"rect", {322, -124, 118, 118}}});
    json p = {{"name", "Page_" + std::to_string(number)}, {"children", children}};
    // The first page lacks the key altogether, so the pages' sets of keys differ.
    if (!first) p["active"] = false;
    return p;
}

TEST(TemplateWriter, LikeStructuresAreWrittenOnceAndReadBackAsTheyWere) {
    json fields = {{"type", "RaerControl"}, {"Odd", 1}};
    // Here the repetition lies in the keys of one object rather than in a list, beside two keys
    // that take no part in it.
    for (int i = 1; i <= 20; ++i) fields["C" + std::to_string(i) + "_Card"] = {{"ref", "Cards/C" + std::to_string(i) + "_Card"}};
    json pages = json::array();
    // The six pages get 3, 4, 5, 2, 3 and 4 cards.
    for (int p = 1; p <= 6; ++p) pages.push_back(page(p, 2 + p % 4, p == 1, p == 6));
    json braces = json::array();
    // Label0 reads {0} @each }} and must come back as those very characters, not as a placeholder
    // or a block.
    for (int i = 0; i < 12; ++i)
        braces.push_back({{"name", "Label" + std::to_string(i)}, {"components", json::array({{{"type", "Text"}, {"text", "{" + std::to_string(i) + "} @each }}"}}})}});
    struct Case {
        const char* name;
        json objects;
    } cases[] = {
        {"a run of sound players", json::array({{{"name", "Sounds"}, {"children", sounds(30)}}})},
        {"a controller's per-card fields", json::array({{{"name", "Logic"}, {"components", json::array({fields})}}})},
        {"pages of different lengths, each a title, a run of cards, and back and next marks", json::array({{{"name", "Pages"}, {"children", pages}}})},
        {"texts with braces and @ in them", json::array({{{"name", "Labels"}, {"children", braces}}})},
    };
    for (auto& c : cases) {
        const json scene = {{"name", "T"}, {"objects", c.objects}};
        std::string text;
        ASSERT_NO_THROW(text = writeScene(scene, "t.json")) << c.name;
        // The quotes matter: the label texts hold a bare @each, which this search does not match.
        EXPECT_NE(text.find("\"@each\""), std::string::npos) << c.name << ": no block in\n" << text;
        EXPECT_LT(text.size(), scene.dump(1).size()) << c.name;
        EXPECT_TRUE(expand(text) == scene) << c.name << "\n" << text;
    }
}

TEST(TemplateWriter, AScenesOwnControlCharactersCannotPassForPlaceholders) {
    // The literal is split because \x01b would be read as a single hex escape, 0x1b.
    const json scene = {{"name", "T"}, {"objects", json::array({{{"name", "A\x01" "b"}}})}};
    EXPECT_THROW(withTemplates(scene), std::logic_error);
}

}  // namespace
}  // namespace scenegen
