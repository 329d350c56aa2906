// The asset generator's SVG art: slots filled from a sprite entry, labels fitted to their box,
// and drawings rendered by rsvg-convert at the entry's size, made again only when they change.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <iostream>

#include "generator.h"
#include "svg_template.h"

namespace fs = std::filesystem;

namespace assetgen {
namespace {

// A fixed system path, so these tests need the DejaVu fonts installed there. The line counts
// expected of fitLabel rest on this face's letter widths, and another font could change them.
const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Shared ground for the template tests: a spec built from a colour and a label, and a fill that
// reports a refusal as a test failure. SvgBuild derives from it, so its suite gets the same font
// setup.
class SvgArt : public ::testing::Test {
protected:
    // Runs before the first fixture object exists, so SDL_ttf is up by the time the member `type`
    // is built from the font file. TTF_Quit follows the last fixture's end for the same reason.
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }

    // The colour must be one parseColor accepts, because its result is dereferenced unchecked.
    // Everything not set here keeps ArtSpec's defaults, which the outline and text cases below
    // rely on.
    ArtSpec spec(const std::string& fill, const std::string& label = "") {
        ArtSpec s;
        s.fill = *parseColor(fill);
        s.label = label;
        return s;
    }
    // EXPECT rather than ASSERT, as ASSERT cannot be used in a function that returns a value. A
    // refused template therefore comes back as an empty string, and the caller's comparison still
    // runs.
    std::string fill(const std::string& svg, const ArtSpec& s) {
        std::string why;
        auto out = fillTemplate(svg, s, type, why);
        EXPECT_TRUE(out) << why;
        return out.value_or("");
    }
    TypeMeasure type{kFont};
};

TEST_F(SvgArt, ColourSlotsTakeTheEntrysColoursAndTheirShades) {
    struct Case {
        const char* slot;
        const char* expected;
    };
    // Light goes 45% of the way to white, dark keeps 60% of each channel and deep 28%. For the red
    // channel 0x80 = 128 that gives 185 (b9), 77 (4d) and 36 (24).
    const Case cases[] = {
        {"{{fill}}", "#804020"},     {"{{fill:light}}", "#b99684"}, {"{{fill:dark}}", "#4d2613"},
        {"{{fill:deep}}", "#241209"}, {"{{fill:alpha}}", "0.25"},   {"{{outline}}", "#4d2613"},  // no outline: the fill darkened
        {"{{text}}", "#000000"},
    };
    // The last two digits are the alpha: 0x40 is 64, and 64 / 255 prints as 0.25. The colour slots
    // leave it out and give six digits.
    ArtSpec s = spec("#80402040");
    for (const Case& c : cases) EXPECT_EQ(fill(c.slot, s), c.expected) << c.slot;
}

TEST_F(SvgArt, UnknownOrUnclosedSlotsAreRefusedWithTheReason) {
    // In order: an unknown slot, an unknown shade, a label box with three numbers instead of four,
    // a box of no width, and a slot that never closes.
    for (const char* bad : {"<a>{{colour}}</a>", "<a>{{fill:pale}}</a>", "<a>{{label 1 2 3}}</a>", "<a>{{label 0 0 0 10}}</a>", "<a>{{fill"}) {
        std::string why;
        EXPECT_FALSE(fillTemplate(bad, spec("#ffffff", "x"), type, why)) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
}

TEST_F(SvgArt, EmblemSlotSetsTheEmblemDrawingInItsOwnColourAndIds) {
    ArtSpec card = spec("#4878c0");
    // The card's own drawing already uses the id "shape", the same one the emblem defines below,
    // so the two would clash if the emblem's ids were copied as they are.
    const std::string art = R"x(<rect fill="url(#shape)"/>{{emblem 118 5 38}})x";
    EXPECT_EQ(fill(art, card), R"x(<rect fill="url(#shape)"/>)x") << "no emblem: the slot is empty";
    card.emblemFill = *parseColor("#ff6a28");
    card.emblemSvg = R"x(<svg viewBox="0 0 256 256"><defs><radialGradient id="shape"><stop stop-color="{{fill}}"/></radialGradient></defs>)x"
                     R"x(<circle r="9" fill="url(#shape)"/></svg>)x";
    // The emblem's outer svg element gives way to a group moved to 118, 5 and scaled from its
    // 256-unit view box to the 38-unit slot: 38 / 256 = 0.14844. Its ids and the references to
    // them gain the same prefix, and its fill slot takes emblemFill, not the card's fill.
    EXPECT_EQ(fill(art, card), R"x(<rect fill="url(#shape)"/><g transform="translate(118.00 5.00) scale(0.14844)">)x"
                               R"x(<defs><radialGradient id="emblem-shape"><stop stop-color="#ff6a28"/></radialGradient></defs>)x"
                               R"x(<circle r="9" fill="url(#emblem-shape)"/></g>)x");
    std::string why;
    EXPECT_FALSE(fillTemplate("{{emblem 1 2}}", card, type, why)) << "a box without its size";
}

TEST_F(SvgArt, LabelIsEscapedCentredAndSizedToItsBox) {
    std::string out = fill("<g>{{label 10 20 200 40}}</g>", spec("#ffffff", "A&B <C>"));
    EXPECT_NE(out.find(">A&amp;B &lt;C&gt;</text>"), std::string::npos) << out;
    // The box starts at 10 and is 200 wide, so its middle is 10 + 200 / 2 = 110.
    EXPECT_NE(out.find("x=\"110.00\""), std::string::npos) << out;  // the box's middle
    EXPECT_NE(out.find("text-anchor=\"middle\""), std::string::npos) << out;
}

TEST_F(SvgArt, LabelsFitTheirBoxAndLongOnesWithBlanksTakeTwoLines) {
    struct Case {
        const char* label;
        double width, height;
        std::size_t lines;
    };
    // A second line halves the size the height allows: a 56-high box permits 56 / 1.18 = 47.5 on
    // one line but 23.7 on two. Breaking pays only when the width held the single line below that
    // smaller size.
    const Case cases[] = {
        {"Classic 10", 140, 56, 1},          // fits larger on one line
        {"Modern 1 RFinal B", 140, 56, 2},   // larger on two
        {"Modern1_RFinalB", 140, 56, 1},     // no blank to break at
        {"Top\nBottom", 300, 100, 2},        // lines as given
        {"Neo Modern 1 Ally B", 400, 30, 1}, // a wide, low box keeps one line
    };
    for (const Case& c : cases) {
        LabelLayout layout = fitLabel(c.label, c.width, c.height, type);
        EXPECT_EQ(layout.lines.size(), c.lines) << c.label;
        double widest = 0;
        for (auto& l : layout.lines) widest = std::max(widest, type.widthPerUnit(l) * layout.size);
        EXPECT_LE(widest, c.width + 0.01) << c.label;
        // Each line takes 1.18 times the type size in height, so the whole block has to fit and
        // not just the letters.
        EXPECT_LE(layout.size * 1.18 * static_cast<double>(layout.lines.size()), c.height + 0.01) << c.label;
        EXPECT_GT(layout.size, 5) << c.label;
    }
}

// A generator run on an asset folder of its own.
class SvgBuild : public SvgArt {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char dir[] = "/tmp/vantor-svg-art-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        root = dir;
        fs::create_directories(root / "assets" / "art");
        // The drawing is 40 by 20 while the sprite entry asks for 80 by 30, so a render at the
        // drawing's own size would be noticed.
        write("art/plate.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 20" width="40" height="20">)"
                               R"(<rect width="40" height="20" fill="{{fill}}"/></svg>)");
        write("sprites.json", R"({ "plate": { "art": "art/plate.svg", "size": [80, 30], "fill": "#2080c0" } })");
    }
    void TearDown() override { fs::remove_all(root); }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // generator runs. Folders are not created here; SetUp makes the two in use.
    void write(const std::string& name, const std::string& text) { std::ofstream(root / "assets" / name) << text; }
    // Runs the generator; returns its status and what it said.
    std::pair<int, std::string> run() {
        // Both streams are captured and joined, so a test can look for a message without knowing
        // which one carried it.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        int status = Generator(root / "assets", root / "out", kFont, 2).run();
        std::string said = testing::internal::GetCapturedStdout();
        return {status, said + testing::internal::GetCapturedStderr()};
    }
    fs::path root;
};

TEST_F(SvgBuild, RendersTheDrawingAtTheEntrysSizeInItsColours) {
    auto [status, said] = run();
    ASSERT_EQ(status, 0) << said;
    SDL_Surface* png = IMG_Load((root / "out" / "sprites" / "plate.png").c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 80);
    EXPECT_EQ(png->h, 30);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    // The centre pixel, row 15 and column 40. Rows are stepped by pitch because a surface may pad
    // them, and RGBA32 fixes the byte order as red, green, blue, alpha on any machine.
    const auto* px = static_cast<const Uint8*>(rgba->pixels) + 15 * rgba->pitch + 40 * 4;
    EXPECT_EQ(px[0], 0x20);
    EXPECT_EQ(px[1], 0x80);
    EXPECT_EQ(px[2], 0xc0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
}

TEST_F(SvgBuild, AnUnchangedDrawingIsKeptAndAnEditedOneIsMadeAgain) {
    ASSERT_EQ(run().first, 0);
    // Each call to run() is a whole new generator run on the same folders: this is the second, and
    // it finds the first one's output.
    EXPECT_NE(run().second.find("0 made, 1 kept"), std::string::npos);
    write("art/plate.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 20"><circle r="5" fill="{{fill}}"/></svg>)");
    EXPECT_NE(run().second.find("1 made, 0 kept"), std::string::npos);
}

TEST_F(SvgBuild, AMissingOrBrokenDrawingFailsTheBuildNamingTheSprite) {
    // The empty string stands for a missing file; the other two are a drawing with an unknown slot
    // and text that is no SVG at all.
    for (const char* svg : {"", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect fill=\"{{nope}}\"/></svg>", "not an svg"}) {
        if (*svg) write("art/plate.svg", svg);
        else fs::remove(root / "assets" / "art" / "plate.svg");
        auto [status, said] = run();
        EXPECT_EQ(status, 1) << svg;
        EXPECT_NE(said.find("sprite plate"), std::string::npos) << said;
        write("art/plate.svg", "<svg/>");
    }
}

}  // namespace
}  // namespace assetgen
