/*
 * Checks how template blocks in a scene text are turned into plain scene text, and how the reader
 * handles the result. A block takes rows from a table, or a condition, and makes values in a list,
 * or entries in an object through `@merge`; placeholders in braces are filled from the row.
 * Correct blocks are compared with the same scene written out by hand, and wrong ones are read in
 * full so that their messages can be checked. Further tests hold the expansion to its caps on rows
 * and bytes, and make sure a scene without blocks is left as it was.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/audio/audio_source.h"
#include "platform/registry.h"
#include "platform/scene/scene_reader.h"
#include "platform/scene/scene_templates.h"
#include "platform/ui/button.h"
#include "support/fixture.h"

namespace vantor {
namespace {

using nlohmann::json;

// A component with per-row fields, as the device controllers have per-card ones.
class RowFields : public Component {
public:
    // The prefixes match the ids in the tables below, so a key written as `{id}_Card` becomes the
    // name of a real field for row A and for row B.
    ObjectRef A_Card, B_Card;
    Ref<AudioSource> A_Sound, B_Sound;
    int count = 0;
    float speed = 0;
    bool on = false;
    std::string label;
    std::vector<ObjectRef> hide;
};
VANTOR_COMPONENT(RowFields) {
    // Optional, because scenes below set only some of the cards and sounds, or none; a required
    // reference left out would add a problem of its own.
    bind.optionalField("A_Card", &RowFields::A_Card)
        .optionalField("B_Card", &RowFields::B_Card)
        .optionalField("A_Sound", &RowFields::A_Sound)
        .optionalField("B_Sound", &RowFields::B_Sound)
        .field("count", &RowFields::count)
        .field("speed", &RowFields::speed)
        .field("on", &RowFields::on)
        .field("label", &RowFields::label)
        .field("hide", &RowFields::hide);
}

json expanded(const std::string& text) {
    // A failed expansion is reported here with its errors and then yields a null value. That
    // differs from any of the written scenes, so the comparison fails as well instead of parsing
    // text that was never made.
    TemplateExpansion e = expandTemplates(text, "t.json");
    EXPECT_TRUE(e.ok()) << ::testing::PrintToString(e.errors);
    return e.ok() ? json::parse(e.text) : json();
}

TEST(SceneTemplates, BlocksMakeWhatTheyStandForRowByRow) {
    // `templated` and `written` must come out as the same JSON value. Both are parsed before they
    // are compared, so spacing and the order of keys play no part, while the order of a list does:
    // rows are made in table order, and all values of one row come before those of the next.
    struct Case {
        const char* name;
        // Some rows traced: in `{{{i}}}` the outer pairs become single braces and `{i}` becomes 3,
        // giving `{3}`. In the nested tables `{page}_{id}_{page2}` draws on the outer and the
        // inner row at once, giving P1_a_x. With `@where`, page P1 keeps cards a and c, while the
        // test on n = 2 keeps b on both pages.
        std::string templated, written;
    } cases[] = {
        {"objects from a named table",
         R"({"name": "T", "tables": {"cards": {"columns": ["id", "x"], "rows": [["A", 6], ["B", 224]]}},
             "objects": [{"name": "First"}, {"@each": "cards", "@make": [{"name": "Pick_{id}", "rect": ["{x}", 44, 212, 150]}]}]})",
         R"({"name": "T", "objects": [{"name": "First"}, {"name": "Pick_A", "rect": [6, 44, 212, 150]}, {"name": "Pick_B", "rect": [224, 44, 212, 150]}]})"},
        {"a table written in place, several values a row",
         R"({"name": "T", "objects": [{"@each": {"columns": ["n"], "rows": [["1"], ["2"]]}, "@make": [{"name": "X{n}"}, {"name": "Y{n}"}]}]})",
         R"({"name": "T", "objects": [{"name": "X1"}, {"name": "Y1"}, {"name": "X2"}, {"name": "Y2"}]})"},
        {"a whole placeholder keeps its cell's kind",
         R"({"name": "T", "objects": [{"@each": {"columns": ["v"], "rows": [[1.0], [true], [null], [[1, 2]], ["t"]]}, "@make": [{"name": "O", "x": "{v}"}]}]})",
         R"({"name": "T", "objects": [{"name": "O", "x": 1.0}, {"name": "O", "x": true}, {"name": "O", "x": null}, {"name": "O", "x": [1, 2]}, {"name": "O", "x": "t"}]})"},
        {"integers fill texts; braces doubled are braces",
         R"({"name": "T", "objects": [{"@each": {"columns": ["i"], "rows": [[3]]}, "@make": [{"name": "P{i}", "t": "{{{i}}}"}]}]})",
         R"({"name": "T", "objects": [{"name": "P3", "t": "{3}"}]})"},
        {"inner rows before outer ones, and a cell that holds the inner table",
         R"({"name": "T", "objects": [{"@each": {"columns": ["page", "cards"], "rows": [
               ["P1", {"columns": ["page2", "id"], "rows": [["x", "a"], ["y", "b"]]}], ["P2", {"columns": ["page2", "id"], "rows": []}]]},
             "@make": [{"name": "{page}", "children": [{"@each": "{cards}", "@make": [{"name": "{page}_{id}_{page2}"}]}]}]}]})",
         R"({"name": "T", "objects": [{"name": "P1", "children": [{"name": "P1_a_x"}, {"name": "P1_b_y"}]}, {"name": "P2", "children": []}]})"},
        {"@where keeps the rows whose cell is the value, filled from the outer row",
         R"({"name": "T", "tables": {"pages": {"columns": ["page"], "rows": [["P1"], ["P2"]]},
                                     "cards": {"columns": ["page", "id", "n"], "rows": [["P1", "a", 1], ["P2", "b", 2], ["P1", "c", 3]]}},
             "objects": [{"@each": "pages", "@make": [{"name": "{page}", "children": [
               {"@each": "cards", "@where": {"page": "{page}"}, "@make": [{"name": "{id}"}]},
               {"@each": "cards", "@where": {"n": 2}, "@make": [{"name": "two_{id}"}]}]}]}]})",
         R"({"name": "T", "objects": [{"name": "P1", "children": [{"name": "a"}, {"name": "c"}, {"name": "two_b"}]},
                                      {"name": "P2", "children": [{"name": "b"}, {"name": "two_b"}]}]})"},
        {"@if makes its values when its text is set",
         R"({"name": "T", "objects": [{"@each": {"columns": ["id", "fx"], "rows": [["a", ""], ["b", "Boom"]]},
             "@make": [{"name": "{id}", "calls": ["one", {"@if": "{fx}", "@make": ["{fx}_on"]}]}]}]})",
         R"({"name": "T", "objects": [{"name": "a", "calls": ["one"]}, {"name": "b", "calls": ["one", "Boom_on"]}]})"},
        {"@merge adds entries to the object it stands in",
         R"({"name": "T", "tables": {"cards": {"columns": ["id"], "rows": [["A"], ["B"]]}}, "objects": [{"name": "L", "components": [
             {"type": "RowFields", "count": 2, "@merge": [{"@each": "cards", "@make": {"{id}_Card": {"ref": "Cards/{id}"}}}]}]}]})",
         R"({"name": "T", "objects": [{"name": "L", "components": [{"type": "RowFields", "count": 2, "A_Card": {"ref": "Cards/A"}, "B_Card": {"ref": "Cards/B"}}]}]})"},
        {"a key that is only a placeholder",
         R"({"name": "T", "objects": [{"name": "L", "@merge": [{"@each": {"columns": ["k"], "rows": [["a"]]}, "@make": {"{k}": 1}}]}]})",
         R"({"name": "T", "objects": [{"name": "L", "a": 1}]})"},
        {"fractions inside a block keep their exact value",
         R"({"name": "T", "objects": [{"@each": {"columns": ["n"], "rows": [["a"]]}, "@make": [{"name": "{n}", "x": [0.1, 1e-7, 1920.5, 2.0, -0.875, 1.7976931348623157e308]}]}]})",
         R"({"name": "T", "objects": [{"name": "a", "x": [0.1, 1e-7, 1920.5, 2.0, -0.875, 1.7976931348623157e308]}]})"},
        {"texts outside a block are never filled",
         R"({"name": "T", "tables": {}, "objects": [{"name": "{id}", "t": "a } and a {"}]})",
         R"({"name": "T", "objects": [{"name": "{id}", "t": "a } and a {"}]})"},
    };
    for (auto& c : cases) EXPECT_EQ(expanded(c.templated), json::parse(c.written)) << c.name;
}

TEST(SceneTemplates, AReadSceneHoldsWhatTheBlocksMade) {
    test::TestWorld tw;
    // One table feeds four places. Row A makes the object Cards/A, the object Sounds/A_Sound, one
    // entry of `hide` and the two keys A_Card and A_Sound. The references can be written before
    // anyone knows the ids, because they are filled from the same rows as the names they point to.
    // Column n is used by no placeholder, which is allowed.
    tw.load(R"({"name": "T", "tables": {"cards": {"columns": ["id", "n"], "rows": [["A", 1], ["B", 2]]}}, "objects": [
        {"name": "Cards", "children": [{"@each": "cards", "@make": [{"name": "{id}", "active": false}]}]},
        {"name": "Sounds", "children": [{"@each": "cards", "@make": [{"name": "{id}_Sound", "components": [{"type": "AudioSource"}]}]}]},
        {"name": "L", "components": [{"type": "RowFields", "count": 2, "label": "{not filled}",
            "hide": [{"@each": "cards", "@make": [{"ref": "Cards/{id}"}]}],
            "@merge": [{"@each": "cards", "@make": {"{id}_Card": {"ref": "Cards/{id}"}, "{id}_Sound": {"ref": "Sounds/{id}_Sound"}}}]}]}]})");
    RowFields* f = tw.world.find("L")->getComponent<RowFields>();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->A_Card.get(), tw.world.find("Cards/A"));
    EXPECT_EQ(f->B_Card.get(), tw.world.find("Cards/B"));
    EXPECT_EQ(&f->B_Sound->object(), tw.world.find("Sounds/B_Sound"));
    // One entry per row in table order, so index 1 belongs to row B.
    ASSERT_EQ(f->hide.size(), 2u);
    EXPECT_EQ(f->hide[1].get(), tw.world.find("Cards/B"));
    // The label stands in the same component as the blocks but not within one, so its braces are
    // ordinary text.
    EXPECT_EQ(f->label, "{not filled}");
    EXPECT_FALSE(tw.world.find("Cards/A")->activeSelf());
}

TEST(SceneTemplates, EveryBadTemplateIsAProblemWithFileObjectAndField) {
    // Ends with a comma and a blank because `with` pastes it between the scene's name and its
    // `objects`. Having just the column `id` makes a misspelt `{idd}` a name that no row can fill.
    const std::string cards = R"("tables": {"cards": {"columns": ["id"], "rows": [["A"], ["B"]]}}, )";
    auto with = [&](const std::string& objects) { return R"({"name": "T", )" + cards + R"("objects": [)" + objects + "]}"; };
    struct Case {
        // Some faults can be seen only once a row is filled in: `a {id}` is reported as "a A",
        // with the cell already in place, since it is the finished name that holds a blank.
        // Likewise a text cell put into `count` passes the expansion and is refused as a wrong
        // kind of value, under object A, the one the first row made.
        std::string text;
        // `[0]` is the position of the block in its list, used where no object name is at hand.
        // Inside a named object the path uses names, and `?` stands for an object whose own name
        // is the problem.
        std::string expected;
    } cases[] = {
        {with(R"({"@each": "cads", "@make": [{"name": "{id}"}]})"), "t.json: [0]: @each: no table named \"cads\""},
        {with(R"({"name": "P", "children": [{"@each": "cards", "@make": [{"name": "{idd}"}]}]})"),
         "t.json: P/?: name: \"{idd}\" names no column of the rows made here: id"},
        {with(R"({"name": "P", "children": [{"@each": "cards", "@make": [{"name": "X", "components": [
                 {"type": "Button", "onClick": [{"target": "{id", "call": "SetActive", "arg": true}]}]}]}]})"),
         "t.json: P/X: Button.onClick[0].target: \"{id\": a '{' without its '}'"},
        {with(R"({"@each": "cards", "@make": [{"name": "X}{id}"}]})"), "t.json: ?: name: \"X}{id}\": a '}' without its '{'"},
        {with(R"({"@each": "cards", "@make": [{"name": "a {id}"}]})"), "t.json: ?: name: \"a A\" is empty or holds a blank or '/'"},
        {with(R"({"@each": "cards", "@make": [{"name": "a/{id}"}]})"), "t.json: ?: name: \"a/A\" is empty or holds a blank or '/'"},
        {with(R"({"@each": {"columns": ["id"], "rows": [[""]]}, "@make": [{"name": "{id}"}]})"), "name: \"\" is empty or holds a blank or '/'"},
        {with(R"({"@each": {"columns": ["id", "x"], "rows": [["A"]]}, "@make": [{"name": "{id}"}]})"),
         "t.json: [0]: row 0 must be a list of 2 cells, one per column"},
        {with(R"({"@each": {"columns": ["i d"], "rows": []}, "@make": []})"), "t.json: [0]: a column's name is letters, digits and '_'"},
        {with(R"({"@each": {"columns": ["a", "a"], "rows": []}, "@make": []})"), "column \"a\" is named twice"},
        {with(R"({"@each": "cards", "@make": {"name": "{id}"}})"), "t.json: [0]: @make: in a list, must be a list of what each row makes"},
        {with(R"({"@each": "cards", "@do": []})"), "a block holds only \"@each\" (and \"@where\") or \"@if\", and \"@make\"; not \"@do\""},
        {with(R"({"@each": "cards"})"), "a block is {\"@each\": table, \"@where\": {column: value}, \"@make\": ...}"},
        {with(R"({"@each": "cards", "@where": {"idd": "A"}, "@make": []})"), "t.json: [0]: @where: the table has no column \"idd\""},
        {with(R"({"@each": "cards", "@where": ["A"], "@make": []})"), "t.json: [0]: @where: must be an object of column: value"},
        {with(R"({"@if": true, "@where": {"id": "A"}, "@make": []})"), "a block is {\"@each\": table, \"@where\""},
        {with(R"({"name": "X", "@repeat": 2})"), "t.json: X: \"@repeat\" is no template key here"},
        {with(R"({"@each": {"columns": ["v"], "rows": [[[1]]]}, "@make": [{"name": "N{v}"}]})"),
         "\"{v}\" stands in a text, so its cell must be a text or an integer"},
        {with(R"({"name": "L", "components": [{"type": "RowFields", "A_Card": {"ref": "L"},
                  "@merge": [{"@each": "cards", "@make": {"{id}_Card": {"ref": "L"}}}]}]})"),
         "t.json: L: RowFields: \"A_Card\" is written twice in one object"},
        {with(R"({"name": "L", "@merge": [{"@each": {"columns": ["k"], "rows": [[1]]}, "@make": {"{k}": 1}}]})"),
         "t.json: L: \"{k}\": a key is a text, so its cell must be one too"},
        {R"({"name": "T", "tables": [], "objects": []})", "t.json: tables: must be an object of named tables"},
        {R"({"name": "T", "tables": {"x": {"columns": [], "rows": [], "sorted": true}}, "objects": []})",
         "t.json: tables.x: unknown table key \"sorted\""},
        {with(R"({"name": "X", "components": [{"type": "RowFields", "count": {"@if": true, "@make": [1]}}]})"),
         "t.json: X: RowFields.count: \"@if\" is no template key here"},
        {with(R"({"@each": "cards", "@make": [{"name": "{id}", "components": [{"type": "RowFields", "count": "{id}"}]}]})"),
         "t.json: A: RowFields.count: must be an integer"},
    };
    for (auto& c : cases) {
        test::TestWorld tw;
        // Goes through the reader instead of `expandTemplates`, to show that template problems
        // come back in the same list as scene problems and also leave nothing built.
        SceneBuild b = readScene(tw.world, c.text, "t.json", nullptr);
        ASSERT_FALSE(b.ok()) << c.expected;
        EXPECT_TRUE(b.roots.empty());
        bool found = false;
        // One matching line is enough: a bad block over two rows may be reported in more than one
        // way.
        for (auto& e : b.errors) found |= e.find(c.expected) != std::string::npos;
        EXPECT_TRUE(found) << "wanted: " << c.expected << "\ngot: " << ::testing::PrintToString(b.errors);
    }
}

// Blocks in blocks multiply: a few hundred bytes of rows could stand for more than any memory.
// The caps are tried small here, where they cost no time; the reader applies the defaults.
TEST(SceneTemplates, NestedBlocksCannotMakeMoreThanTheCaps) {
    std::string rows = "[";
    // Makes `[[0],[1],...,[63]]`; the comma goes in front of each row but the first.
    for (int i = 0; i < 64; ++i) rows += std::string(i ? "," : "") + "[" + std::to_string(i) + "]";
    rows += "]";
    // Wraps `inner` in a block that repeats it for 64 rows, so each call multiplies the work by
    // 64. The column names differ from level to level, which lets the innermost text use all of
    // them together.
    auto level = [&](const std::string& col, const std::string& inner) {
        return R"({"@each": {"columns": [")" + col + R"("], "rows": )" + rows + R"(}, "@make": [)" + inner + "]}";
    };
    // 4194304 bytes and 100000 rows, the two numbers quoted by the messages below.
    const TemplateLimits small{4u << 20, 100000};
    // 64^4 = 16.7 million rows: past the row cap long before the bytes run out.
    std::string many = level("a", level("b", level("c", level("d", R"({"name": "N{a}_{b}_{c}_{d}"})"))));
    // Each of 64^3 rows makes a long text: past the byte cap.
    std::string big = level("a", level("b", level("c", R"({"name": "N", "t": ")" + std::string(400, 'x') + R"("})")));
    // A block that makes nothing still counts the rows it walks.
    std::string idle = level("a", level("b", level("c", level("d", ""))));
    struct Case {
        std::string objects, expected;
    } cases[] = {
        {many, "t.json: [0][0][0][0]: the templates make more than 100000 rows"},
        {big, "the templates make more than 4194304 bytes of scene"},
        {idle, "the templates make more than 100000 rows"},
    };
    for (auto& c : cases) {
        TemplateExpansion e = expandTemplates(R"({"name": "T", "objects": [)" + c.objects + "]}", "t.json", small);
        ASSERT_FALSE(e.ok());
        // ASSERT, because the next line reads the first error and an empty list has none.
        ASSERT_FALSE(e.errors.empty());
        // The cap has to be the first error, not merely one among others.
        EXPECT_NE(e.errors[0].find(c.expected), std::string::npos) << e.errors[0];
    }
    // The reader applies caps of its own.
    test::TestWorld tw;
    // No limits are passed here, so the reader's own row cap of 1048576 applies. The 64^4 rows are
    // sixteen times that, which makes the smallest text above enough to reach it.
    SceneBuild b = readScene(tw.world, R"({"name": "T", "objects": [)" + idle + "]}", "t.json", nullptr);
    ASSERT_FALSE(b.ok());
    EXPECT_NE(b.errors[0].find("the templates make more than 1048576 rows"), std::string::npos) << b.errors[0];
}

TEST(SceneTemplates, ASceneWithoutBlocksIsReadAsItIsWritten) {
    // The label holds both braces and the word `@each`, but as part of a value and not as a key.
    // Searching the raw text for `@each` would find it, so the answer has to come from the parsed
    // document.
    const char* plain = R"({"name": "T", "objects": [{"name": "X", "components": [{"type": "RowFields", "label": "{id} and @each"}]}]})";
    // The parser owns the memory that `doc` points into, so it has to stay alive for as long as
    // `doc` is used.
    simdjson::dom::parser parser;
    simdjson::dom::element doc;
    // `get` fills `doc` only when parsing worked; on an error the test must stop before `doc` is
    // used.
    ASSERT_EQ(parser.parse(std::string_view(plain)).get(doc), simdjson::SUCCESS);
    EXPECT_FALSE(usesTemplates(doc, plain));
    test::TestWorld tw;
    tw.load(plain);
    // The text has to reach the field unchanged, braces included, since no block was there to fill
    // it.
    EXPECT_EQ(tw.world.find("X")->getComponent<RowFields>()->label, "{id} and @each");
}

}  // namespace
}  // namespace vantor
