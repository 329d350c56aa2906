/*
 * Feeds scene texts to the reader and checks either the objects and fields they become or the
 * exact problems reported. Small component classes are bound here under the names the texts use,
 * covering the kinds of field, a required component and a field typed as an interface. Good scenes
 * mostly go through `TestWorld::load`, while those expected to fail go through `readScene`, which
 * hands back a list of errors beside the roots it built. A read with problems must give no roots
 * at all, so the tests check for emptiness as well as for messages.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/registry.h"
#include "platform/scene/scene_reader.h"
#include "platform/ui/button.h"
#include "support/fixture.h"

namespace vantor {
namespace {

// A component with one field of each kind the reader handles.
class Holder : public Component {
public:
    ObjectRef target;
    Ref<AudioSource> sound;
    ObjectRef maybe;
    std::vector<ObjectRef> list;
    // The `optional` around the list keeps two states apart: null in the scene gives no value,
    // while a field left out gives an empty list. The plain `list` above has no way to say absent,
    // so null is refused for it.
    std::optional<std::vector<ObjectRef>> absentable;
    // The defaults 7 here and "x" below differ from zero and empty, so a test can tell a field the
    // reader left alone from one it cleared.
    int count = 7;
    float speed = 0;
    std::string label = "x";
    Sprite picture;
    struct Pair {
        std::vector<ObjectRef> Stage;
        Sprite elementSprite;
        static const RecordInfo& recordInfo();
    };
    std::vector<Pair> pairs;
    void Poke() {}
    void Take(int) {}
};

// The second name is the one that messages show: a wrong key inside `pairs` is reported as an
// unknown field of HolderPair.
VANTOR_RECORD(Holder::Pair, HolderPair) { bind.field("Stage", &Holder::Pair::Stage).field("elementSprite", &Holder::Pair::elementSprite); }

VANTOR_COMPONENT(Holder) {
    // A reference bound with `field` has to be set, and leaving `target` out is reported as a
    // required reference left unset. `maybe` is bound with `optionalField`, so null is accepted
    // and leaves it pointing at nothing.
    bind.field("target", &Holder::target)
        .field("sound", &Holder::sound)
        .optionalField("maybe", &Holder::maybe)
        .field("list", &Holder::list)
        .field("absentable", &Holder::absentable)
        .field("count", &Holder::count)
        .field("speed", &Holder::speed)
        .field("label", &Holder::label)
        .field("picture", &Holder::picture)
        .field("pairs", &Holder::pairs);
    // Operations that the button rows below call by name. `Take` has an integer parameter so that
    // an argument of the wrong kind, or one too large, can be tried.
    bind.op("Poke", &Holder::Poke).op("Take", &Holder::Take);
}

// Both arguments are pasted into the middle of JSON, so each must be empty or begin with a comma.
// `holderFields` lands inside the Holder component, after its two required references: `, "count":
// 3` continues that object. `extraObjects` lands after H in the list of objects. Two objects named
// Dup are there so that a reference to that name is ambiguous.
std::string scene(const std::string& holderFields, const std::string& extraObjects = "") {
    return R"({"name": "T", "objects": [
        {"name": "A", "components": [{"type": "AudioSource"}]},
        {"name": "B", "children": [{"name": "C"}]},
        {"name": "Dup"}, {"name": "Dup"},
        {"name": "H", "components": [{"type": "Holder", "target": {"ref": "B/C"}, "sound": {"ref": "A"})" +
           holderFields + "}]}" + extraObjects + "]}";
}

TEST(SceneReader, ReadsEveryKindIntoItsField) {
    test::TestWorld tw;
    tw.load(scene(R"(, "maybe": null, "list": [{"ref": "A"}, {"ref": "B"}], "absentable": null, "count": 3,
                    "speed": 2, "label": "hi", "picture": "ui/x",
                    "pairs": [{"Stage": [{"ref": "B/C"}], "elementSprite": "ui/y"}])"));
    Holder* h = tw.world.find("H")->getComponent<Holder>();
    ASSERT_TRUE(h);
    EXPECT_EQ(h->target.get(), tw.world.find("B/C"));
    // The scene names an object, but the field holds that object's AudioSource, so the comparison
    // goes through the component back to its owner.
    EXPECT_EQ(&h->sound->object(), tw.world.find("A"));
    EXPECT_FALSE(h->maybe.exists());
    ASSERT_EQ(h->list.size(), 2u);
    EXPECT_EQ(h->list[1].get(), tw.world.find("B"));
    EXPECT_FALSE(h->absentable.has_value());
    EXPECT_EQ(h->count, 3);
    EXPECT_FLOAT_EQ(h->speed, 2.f);
    EXPECT_EQ(h->label, "hi");
    EXPECT_EQ(h->picture.name, "ui/x");
    ASSERT_EQ(h->pairs.size(), 1u);
    EXPECT_EQ(h->pairs[0].Stage[0].get(), tw.world.find("B/C"));
    EXPECT_EQ(h->pairs[0].elementSprite.name, "ui/y");
}

TEST(SceneReader, DefaultsStandForFieldsLeftOut) {
    test::TestWorld tw;
    tw.load(scene(""));
    Holder* h = tw.world.find("H")->getComponent<Holder>();
    ASSERT_TRUE(h);
    // Still the value of the member's initialiser: a field the scene leaves out is not reset to
    // zero.
    EXPECT_EQ(h->count, 7);
    EXPECT_EQ(h->label, "x");
    EXPECT_TRUE(h->list.empty());
    ASSERT_TRUE(h->absentable.has_value()) << "a list left out is empty, not absent";
    EXPECT_TRUE(h->absentable->empty());
}

// Objects each the only child of the one before, `depth` deep.
std::string nested(int depth) {
    // `nested(2)` is an N holding an N with no children. Each object adds two levels of JSON,
    // itself and its `children` list, on top of the two around them all. So 101 objects make 204
    // levels, under the limit of 256, and reach the rule of 100 nested objects; 15000 objects run
    // into the 256 first.
    std::string text = R"({"name": "T", "objects": [)";
    for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

TEST(SceneReader, EveryProblemIsReportedWithFileObjectAndField) {
    // Builds 100 names joined by '/', the path of the deepest object allowed; the problem is
    // reported at its `children`.
    std::string path100 = "N";
    for (int i = 1; i < 100; ++i) path100 += "/N";
    struct Case {
        // The large numbers sit where a careless conversion would go unnoticed. 4294967301 is 2^32
        // + 5 and would become 5 if cut to 32 bits, 18446744073709551615 is 2^64 - 1 and does not
        // fit a signed 64-bit integer, and 1e39 is above the largest float, about 3.4e38.
        std::string text;
        // A piece of one error line, not the whole list: a text may have further problems, as when
        // H gives only `sound` and so also leaves `target` unset.
        std::string expected;
    } cases[] = {
        {scene(R"(, "count": "three")"), "test.json: H: Holder.count: must be an integer"},
        {scene(R"(, "speed": true)"), "test.json: H: Holder.speed: must be a number"},
        {scene(R"(, "nosuch": 1)"), "test.json: H: Holder.nosuch: unknown field"},
        {scene(R"(, "list": [{"ref": "Nowhere"}])"), "test.json: H: Holder.list[0]: reference names no object \"Nowhere\""},
        {scene(R"(, "maybe": {"ref": "Dup"})"), "test.json: H: Holder.maybe: reference names 2 objects \"Dup\""},
        {scene(R"(, "list": null)"), "test.json: H: Holder.list: this list cannot be null"},
        {scene(R"(, "pairs": [{"Stage": [], "wrong": 1}])"), "test.json: H: Holder.pairs[0].wrong: unknown field of HolderPair"},
        {R"({"name": "T", "objects": [{"name": "H", "components": [{"type": "Holder", "sound": {"ref": "H"}}]}]})",
         "test.json: H: Holder.sound: object \"H\" has no AudioSource component"},
        {R"({"name": "T", "objects": [{"name": "H", "components": [{"type": "Holder", "sound": null}]}]})",
         "test.json: H: Holder.target: required reference left unset"},
        {R"({"name": "T", "objects": [{"name": "H", "components": [{"type": "Nope"}]}]})", "test.json: H: Nope: unknown component type"},
        {R"({"name": "T", "objects": [{"name": "Two words"}]})", "name: \"Two words\" is empty or holds a blank or '/'"},
        {R"({"name": "T", "objects": [{"name": "X", "rect": [1, 2]}]})", "test.json: X: rect: must be 4 numbers"},
        {R"({"name": "T", "objects": [{"name": "X", "rect": "A"}]})", "test.json: X: rect: must be 4 numbers"},
        {R"({"name": "T", "objects": [{"name": "X", "components": [{"type": "Button", "onClick": [
             {"target": "X", "component": "Holder", "call": "Poke"}]}]}]})",
         "test.json: X: Button.onClick[0]: object \"X\" has no Holder component"},
        {scene("", R"(, {"name": "Btn", "components": [{"type": "Button", "onClick": [
             {"target": "H", "component": "Holder", "call": "Take", "arg": "text"}]}]})"),
         "test.json: Btn: Button.onClick[0]: Take takes integer"},
        {scene("", R"(, {"name": "Btn", "components": [{"type": "Button", "onClick": [
             {"target": "H", "call": "Poke"}]}]})"),
         "needs a \"component\"; an object alone only takes SetActive"},
        {R"({"name": "T", "objects": [)", "test.json: [json.exception.parse_error.101] parse error at line 1"},
        {R"({"name": 1e999999})", "test.json: [json.exception.out_of_range.406] number overflow"},
        {nested(15000), "test.json: nested deeper than 256 levels"},
        {nested(101), "test.json: " + path100 + ": children: objects nest at most 100 deep"},
        {R"({"name": "T", "objects": [{"name": "Two\nlines"}]})", "test.json: ?: name: a name holds no control characters"},
        {R"({"name": "T", "objects": [{"name": "Nul\u0000"}]})", "test.json: ?: name: a name holds no control characters"},
        {R"({"name": "T\r", "objects": []})", "test.json: name: a scene's name holds no control characters"},
        {scene(R"(, "picture": "ui/\nx")"), "test.json: H: Holder.picture: asset names hold no control characters"},
        {scene(R"(, "count": 4294967301)"), "test.json: H: Holder.count: integer out of range"},
        {scene(R"(, "count": 18446744073709551615)"), "test.json: H: Holder.count: integer out of range"},
        {scene(R"(, "speed": 1e39)"), "test.json: H: Holder.speed: number out of a float's range"},
        {R"({"name": "T", "objects": [{"name": "X", "scale": [1, 1e39, 1]}]})", "test.json: X: scale: must be 3 numbers"},
        {scene("", R"(, {"name": "Btn", "components": [{"type": "Button", "onClick": [
             {"target": "H", "component": "Holder", "call": "Take", "arg": 4294967301}]}]})"),
         "test.json: Btn: Button.onClick[0]: Take takes integer, and this one is out of its range"},
    };
    for (auto& c : cases) {
        test::TestWorld tw;
        // A new world for each row, so nothing carries over from one text to the next.
        SceneBuild b = readScene(tw.world, c.text, "test.json", nullptr);
        ASSERT_FALSE(b.ok()) << c.expected;
        EXPECT_TRUE(b.roots.empty());
        bool found = false;
        for (auto& e : b.errors) found |= e.find(c.expected) != std::string::npos;
        EXPECT_TRUE(found) << "wanted: " << c.expected << "\ngot: " << ::testing::PrintToString(b.errors);
    }
}

TEST(SceneReader, ListsAllProblemsAndBuildsNothing) {
    test::TestWorld tw;
    // Three values of the wrong kind in one component. Exactly three errors are expected, so the
    // reader must go on after the first and report none of them twice.
    SceneBuild b = readScene(tw.world, scene(R"(, "count": 1.5, "label": 3, "picture": 4)"), "test.json", nullptr);
    EXPECT_EQ(b.errors.size(), 3u) << ::testing::PrintToString(b.errors);
    EXPECT_TRUE(tw.world.roots().empty());
    // The AudioSource on A has nothing wrong with it, yet it must not remain either.
    EXPECT_EQ(tw.world.componentCount(), 0u);
}

TEST(SceneReader, ManyProblemsListTheFirstFiftyAndCountTheRest) {
    std::string fields;
    for (int i = 0; i < 1000; ++i) fields += ", \"unknown" + std::to_string(i) + "\": 1";
    test::TestWorld tw;
    SceneBuild b = readScene(tw.world, scene(fields), "test.json", nullptr);
    // 50 problems written out and one closing line for the other 1000 - 50 = 950.
    ASSERT_EQ(b.errors.size(), 51u);
    EXPECT_EQ(b.errors.front(), "test.json: H: Holder.unknown0: unknown field");
    EXPECT_EQ(b.errors.back(), "test.json: and 950 more problems");
}

TEST(SceneReader, ProblemLinesNeverCarryAControlCharacterFromTheFile) {
    test::TestWorld tw;
    // In a raw string `\n` is a backslash and an n, so it is the JSON parser that turns it into a
    // newline inside the key. Printed as it is, that would split the message in two; it must come
    // out as the four characters `\x0a`.
    SceneBuild b = readScene(tw.world, scene(R"(, "forged\nline": 1)"), "test.json", nullptr);
    ASSERT_EQ(b.errors.size(), 1u);
    EXPECT_EQ(b.errors[0], "test.json: H: Holder.forged\\x0aline: unknown field");
}

class NeedsButton : public Component {
public:
    Ref<Button> button;
};
VANTOR_COMPONENT(NeedsButton) { bind.requires_("Button").field("button", &NeedsButton::button, true); }

TEST(SceneReader, RequiredComponentsAreAddedAlongsideAndCanBeReferenced) {
    test::TestWorld tw;
    // The scene lists no Button on X, yet refers to one there. The required Button must therefore
    // exist by the time references are resolved.
    tw.load(R"({"name": "T", "objects": [{"name": "X", "components": [{"type": "NeedsButton", "button": {"ref": "X"}}]}]})");
    Object& x = *tw.world.find("X");
    ASSERT_TRUE(x.getComponent<Button>());
    EXPECT_EQ(x.getComponent<NeedsButton>()->button.get(), x.getComponent<Button>());
}

}  // namespace
}  // namespace vantor

namespace vantor {
namespace {

// A field typed as an interface, as a folder declares it to stay clear of the folder of the class
// that answers it: the scene names the class, or leaves the component out and the answering one
// is found; an object without one is refused naming the class the interface names.
class Answer {
public:
    // The component name a scene uses for this interface; it is also the name in the message when
    // an object has no such component.
    static constexpr std::string_view kSceneClass = "Answerer";
    virtual int answer() const = 0;

protected:
    // Protected and not virtual: outside code cannot delete a component through a pointer to the
    // interface, so ownership stays on the Component side.
    ~Answer() = default;
};

class Answerer : public Component, public Answer {
public:
    int answer() const override { return 42; }
};
// Nothing to bind, but the class still has to be registered for scenes to name it; the cast keeps
// the unused parameter from raising a warning.
VANTOR_COMPONENT(Answerer) { (void)bind; }

class Asker : public Component {
public:
    Ref<Answer> source;
};
VANTOR_COMPONENT(Asker) { bind.field("source", &Asker::source); }

}  // namespace

TEST(SceneReader, AFieldTypedAsAnInterfaceTakesTheClassThatAnswersIt) {
    // `ref` is the JSON value for `source`. On Yes an AudioSource stands before the Answerer, so a
    // reader that took the first component instead of the one that answers would be caught.
    auto sceneWith = [](const std::string& ref) {
        return R"({"name": "T", "objects": [{"name": "Yes", "components": [{"type": "AudioSource"}, {"type": "Answerer"}]},
                   {"name": "No", "components": [{"type": "AudioSource"}]},
                   {"name": "Q", "components": [{"type": "Asker", "source": )" + ref + "}]}]}";
    };
    for (const char* ref : {R"({"ref": "Yes", "component": "Answerer"})", R"({"ref": "Yes"})"}) {
        test::TestWorld tw;
        SceneBuild b = readScene(tw.world, sceneWith(ref), "test.json", nullptr);
        ASSERT_TRUE(b.ok()) << ref << ::testing::PrintToString(b.errors);
        // `readScene` only returns the roots; they have to be moved into the world before `find`
        // can see them.
        for (auto& r : b.roots) tw.world.adoptRoot(std::move(r));
        EXPECT_EQ(tw.world.find("Q")->getComponent<Asker>()->source->answer(), 42) << ref;
    }
    test::TestWorld tw;
    SceneBuild b = readScene(tw.world, sceneWith(R"({"ref": "No"})"), "test.json", nullptr);
    ASSERT_EQ(b.errors.size(), 1u) << ::testing::PrintToString(b.errors);
    EXPECT_EQ(b.errors[0], "test.json: Q: Asker.source: object \"No\" has no Answerer component");
    // No does have an AudioSource, but that class does not answer the interface, so naming it
    // outright is refused as well.
    EXPECT_EQ(readScene(tw.world, sceneWith(R"({"ref": "No", "component": "AudioSource"})"), "test.json", nullptr).errors.size(), 1u);
}

}  // namespace vantor
