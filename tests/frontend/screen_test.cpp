// Headless screenshots of a small scene, checked pixel by pixel where it matters.
#include <gtest/gtest.h>

#include "media_files.h"
#include "support/fixture.h"

namespace vantor::test {
namespace {

// 960x600 holds the 1920x1080 canvas at half size with 30-pixel bars above and below.
constexpr int kWidth = 960, kHeight = 600;
// Halves both coordinates and shifts y past the upper bar, so canvas (300, 250) is read at window
// pixel (150, 155). A negative y reaches into the bar: -40 becomes row 10.
Picture::Rgb canvasPixel(const Picture& p, float x, float y) { return p.at(static_cast<int>(x / 2), static_cast<int>(y / 2 + 30)); }

// One row of a pixel table: a canvas point, its wanted colour and the text a failure prints.
struct Expect {
    const char* what;
    float x, y;  // canvas point
    Picture::Rgb color;
};

// Each channel may differ by 3, which absorbs rounding in blending. The checks don't stop at a
// mismatch, so one run reports every wrong row.
void checkPixels(const Picture& shot, const std::vector<Expect>& table) {
    for (const Expect& e : table) {
        Picture::Rgb got = canvasPixel(shot, e.x, e.y);
        EXPECT_NEAR(got.r, e.color.r, 3) << e.what;
        EXPECT_NEAR(got.g, e.color.g, 3) << e.what;
        EXPECT_NEAR(got.b, e.color.b, 3) << e.what;
    }
}

const Picture::Rgb kBack{26, 26, 77};

class ScreenTest : public ::testing::Test {
protected:
    // Runs the scene headless at the size canvasPixel counts on. The script text goes in as
    // runSim's last argument, paired with the dash after --script, so no script file is needed. A
    // failed run is reported here with its error text, but the calling test goes on.
    int shoot(const std::string& script, std::string* trace = nullptr, std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"--headless", "--scene-file", testFile("frontend/fixtures/screen.json").string(), "--script", "-",
                                      "--size", std::to_string(kWidth) + "x" + std::to_string(kHeight)};
        args.insert(args.end(), extra.begin(), extra.end());
        std::string err;
        int status = runSim(args, trace, &err, script);
        EXPECT_EQ(status, 0) << err;
        return status;
    }
    // gtest builds a new fixture object for each test, so file names such as shot.png can repeat
    // between tests.
    TempDir dir;
};

TEST_F(ScreenTest, DrawsWhatIsActiveWithItsTransformAndColour) {
    std::string shot = dir.file("shot.png").string();
    shoot("0.0 screenshot " + shot + "\n");
    Picture p = readPicture(shot);
    // A wrong size has to stop the test, because every point in the table below is converted on
    // the assumption of 960x600.
    ASSERT_EQ(p.width, kWidth);
    ASSERT_EQ(p.height, kHeight);
    // The bar row lands on window pixel (0, 10). In the half-transparent row, white at one half
    // over blue gives 127.5 in red and green and leaves blue at 255, hence {128, 128, 255}.
    checkPixels(p, {
                       {"letterbox bar above the canvas", -1, -40, {0, 0, 0}},
                       {"background image", 960, 1040, kBack},
                       {"white sprite tinted red", 300, 250, {255, 0, 0}},
                       {"white sprite untinted", 200, 600, {255, 255, 255}},
                       {"hidden image", 800, 150, kBack},
                       {"active child of a hidden image", 700, 200, kBack},
                       {"badge not shown yet", 1700, 200, kBack},
                       {"half-transparent white over blue", 1300, 250, {128, 128, 255}},
                       {"turned a quarter: now reaching up", 700, 530, {255, 0, 255}},
                       {"turned a quarter: no longer wide", 530, 700, kBack},
                       {"sprite renderer of order 1 over a later image", 1300, 800, {0, 255, 255}},
                       {"the later image where nothing covers it", 1500, 1000, {255, 128, 0}},
                       {"scaled to half about its centre", 200, 900, {0, 255, 0}},
                       {"outside the half-scaled rectangle", 120, 820, kBack},
                   });
}

TEST_F(ScreenTest, LabelIsDrawnInsideItsRectangle) {
    std::string shot = dir.file("label.png").string();
    shoot("0.0 screenshot " + shot + "\n");
    Picture p = readPicture(shot);
    int bright = 0, total = 0;
    // Two canvas units are one window pixel, so the loops visit each pixel of the rectangle once:
    // 60 rows of 150, 9000 in total. The bright count must then lie between 180 and 4500, which
    // leaves room for differences in font rendering.
    for (float y = 450; y < 570; y += 2)
        for (float x = 1600; x < 1900; x += 2, ++total)
            if (canvasPixel(p, x, y).r > 200) ++bright;
    EXPECT_GT(bright, total / 50) << "the white text shows on its black box";
    EXPECT_LT(bright, total / 2) << "only the letters are white";
    checkPixels(p, {{"box corner, clear of the centred text", 1604, 454, {0, 0, 0}}});
}

TEST_F(ScreenTest, TapPassesThroughAnImageThatTakesNoTouches) {
    std::string before = dir.file("before.png").string(), after = dir.file("after.png").string();
    std::string trace;
    // The second screenshot carries the tap's own time and follows it in the script, so it must
    // already show what the tap changed.
    shoot("0.0 screenshot " + before + "\n0.1 tap 1300 250\n0.1 screenshot " + after + "\n", &trace);
    // The trace proves that the object was switched on; the pixels below prove that it was also
    // drawn.
    EXPECT_NE(trace.find("0.100 object.active Badge true"), std::string::npos) << trace;
    checkPixels(readPicture(before), {{"badge before the tap", 1700, 200, kBack}});
    checkPixels(readPicture(after), {{"badge after the tap, in the same frame", 1700, 200, {255, 255, 0}}});
}

// A screenshot that cannot be written fails its line, and a folder that is not there is found
// before the run begins: nothing is traced, nothing is run.
TEST_F(ScreenTest, AScreenshotIntoNoFolderFailsItsLineBeforeTheRunBegins) {
    std::string trace, err;
    const std::string file = dir.file("no/such/folder/x.png").string();
    EXPECT_EQ(runSim({"--headless", "--scene-file", testFile("frontend/fixtures/screen.json").string(), "--script", "-"}, &trace, &err,
                     "0.0 set Badge true\n0.1 screenshot " + file + "\n"),
              4);
    EXPECT_EQ(err, "vantor-sim: -:2: screenshot " + file + ": cannot be written: no folder " + dir.file("no/such/folder").string() + "\n");
    EXPECT_EQ(trace, "");
}

// The same picture gives the same pixels whenever it is taken: first thing in a run, after
// other screenshots of it, and after the picture changed and changed back.
TEST(ScreenRepeatability, TheSamePictureGivesTheSamePixelsWhateverWasDrawnBefore) {
    TempDir dir;
    auto shoot = [&](const std::string& script) {
        std::string err;
        EXPECT_EQ(runSim({"--headless", "--scene-file", testFile("frontend/fixtures/repeatable.json").string(), "--script", "-", "--size",
                          "1280x720"},
                         nullptr, &err, script),
                  0)
            << err;
    };
    std::string alone = dir.file("alone.png").string(), later = dir.file("later.png").string(),
                earlier = dir.file("earlier.png").string(), back = dir.file("back.png").string();
    shoot("3.0 screenshot " + alone + "\n");
    shoot("2.4 screenshot " + earlier + "\n3.0 screenshot " + later + "\n3.5 set Led false\n3.6 screenshot " + dir.file("gone.png").string() +
          "\n3.7 set Led true\n3.8 screenshot " + back + "\n");
    Picture first = readPicture(alone);
    ASSERT_EQ(first.argb.size(), 1280u * 720u);
    for (const std::string& other : {earlier, later, back}) {
        Picture p = readPicture(other);
        ASSERT_EQ(p.argb.size(), first.argb.size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < p.argb.size(); ++i) differing += p.argb[i] != first.argb[i];
        EXPECT_EQ(differing, 0u) << other;
    }
    EXPECT_NE(readPicture(dir.file("gone.png")).argb, first.argb) << "the fixture's change shows";
}

}  // namespace
}  // namespace vantor::test
