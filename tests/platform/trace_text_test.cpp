// One trace line is one line, for every reader: texts escape every control character.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/trace.h"
#include "support/fixture.h"

namespace vantor {
namespace {

// Where a reader with universal newlines, or one that splits as Python's splitlines does, sees a
// line end: \n, \r, \v, \f, \x1c to \x1e, NEL, and the line and paragraph separators.
bool breaksALine(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n' || c == '\r' || c == '\v' || c == '\f' || (c >= 0x1c && c <= 0x1e)) return true;
        if (text.substr(i, 2) == "\xc2\x85" || text.substr(i, 3) == "\xe2\x80\xa8" || text.substr(i, 3) == "\xe2\x80\xa9") return true;
    }
    return false;
}

TEST(TraceText, EveryControlCharacterIsEscapedAndTheOldEscapesStay) {
    struct Case {
        std::string text, quoted;
    };
    const Case cases[] = {
        {"plain words", "\"plain words\""},
        {"say \"hi\" \\ back", "\"say \\\"hi\\\" \\\\ back\""},  // as before: the trace is a contract
        {"two\nlines", "\"two\\nlines\""},                          // as before
        {"a\rforged", "\"a\\rforged\""},
        {"tab\there", "\"tab\\there\""},
        {std::string("nul\0x", 5), "\"nul\\u0000x\""},
        {"\x1b[2Jclear", "\"\\u001b[2Jclear\""},
        {"\x7f", "\"\\u007f\""},
        {"\v\f\x1c\x1d\x1e", "\"\\u000b\\u000c\\u001c\\u001d\\u001e\""},
        {"next\xc2\x85line", "\"next\\u0085line\""},
        {"sep\xe2\x80\xa8par\xe2\x80\xa9", "\"sep\\u2028par\\u2029\""},
        {"caf\xc3\xa9 \xe2\x80\x94 ok", "\"caf\xc3\xa9 \xe2\x80\x94 ok\""},  // other UTF-8 stays as it is
        {"cut\xc2", "\"cut\xc2\""},
        {"cut\xe2\x80", "\"cut\xe2\x80\""},
    };
    for (auto& c : cases) EXPECT_EQ(fmt::quoted(c.text), c.quoted) << ::testing::PrintToString(c.text);
    for (int b = 0; b < 256; ++b) {
        std::string one(1, static_cast<char>(b));
        EXPECT_FALSE(breaksALine(fmt::quoted(one))) << "byte " << b;
        EXPECT_FALSE(breaksALine(fmt::quoted("\xc2" + one))) << "C2 " << b;
    }
}

// A pack whose file names hold a line break or an escape sequence: each name is refused with a
// warning, and the warning that names it stays on its line.
TEST(TraceText, APackFileNameCannotForgeATraceLine) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.file("pack/sprites"));
    const std::string forged[] = {"x\r0.200 app.quit", "y\n0.300 app.quit", "z\x1b[1A", "w\xe2\x80\xa8" "0.400 app.quit"};
    for (auto& name : forged) dir.write("pack/sprites/" + name + ".png", "not a picture");
    std::string out, err;
    ASSERT_EQ(test::runSim({"--headless", "--scene-file", test::testFile("platform/fixtures/buttons.json").string(), "--assets",
                            dir.file("pack").string()},
                           &out, &err),
              0)
        << err;
    std::size_t warnings = 0, lines = 0;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line); ++lines) {
        EXPECT_FALSE(breaksALine(line)) << line;
        EXPECT_EQ(line.find("app.quit"), line.rfind("app.quit")) << line;
        warnings += line.find("no asset can have this name") != std::string::npos;
    }
    EXPECT_EQ(warnings, std::size(forged)) << out;
    EXPECT_EQ(out.find(" app.quit\n"), std::string::npos) << out;
    EXPECT_EQ(lines, std::size(forged) + 1) << out;  // the warnings and the scene's load
}

}  // namespace
}  // namespace vantor
