// Every control shows it is held from the frame the finger lands until it lifts: screenshots of
// the shipped main scene at 1920x1080 (a screen pixel is a canvas pixel) while a press is held
// and after its release, through hit testing at canvas points as a finger's.
#include <gtest/gtest.h>

#include "media_files.h"
#include "support/fixture.h"

namespace vantor::test {
namespace {

struct HeldControl {
    const char* what;
    const char* choose;  // the device that shows it
    int x, y;            // a point on it, on the canvas
    bool looksAsBefore;  // released, it looks as before the press (a hero lights up instead)
};

// The mean brightness of a 24x24 patch about a point.
double patch(const Picture& p, int x, int y) {
    double sum = 0;
    for (int dy = -12; dy < 12; ++dy)
        for (int dx = -12; dx < 12; ++dx) {
            Picture::Rgb c = p.at(x + dx, y + dy);
            sum += (c.r + c.g + c.b) / 3.0;
        }
    return sum / (24 * 24);
}

TEST(PressedState, AHeldControlIsDarkerUntilTheFingerLifts) {
    const HeldControl controls[] = {
        {"EJECT, which acts on release", "Device_Vantor", 500, 762, true},
        {"the handle, which acts on press", "Device_Vantor", 885, 775, true},
        {"a crest pad hero, a see-through touch area", "Device_Vantor_Crest_Pad", 603, 244, false},
        {"a device choice in the menu", "Device_Vantor", 150, 510, true},
    };
    for (const HeldControl& c : controls) {
        TempDir dir;
        std::string before = dir.file("before.png").string(), held = dir.file("held.png").string(), after = dir.file("after.png").string();
        std::string at = std::to_string(c.x) + " " + std::to_string(c.y);
        std::string script = "0.10 click Canvas/Menu/" + std::string(c.choose) + "\n0.40 screenshot " + before + "\n0.50 press " + at +
                             "\n0.60 screenshot " + held + "\n0.70 release " + at + "\n0.80 screenshot " + after + "\n0.90 quit\n";
        std::string err;
        ASSERT_EQ(runSim({"--headless", "--scene", "Main", "--settings", dir.file("settings.json").string(), "--script", "-", "--size", "1920x1080"},
                         nullptr, &err, script),
                  0)
            << err;
        double b = patch(readPicture(before), c.x, c.y), h = patch(readPicture(held), c.x, c.y);
        EXPECT_LT(h, b * 0.8) << c.what << ": " << b << " before, " << h << " held";
        // Released, the shade is gone: the control looks as it did before the press, or brighter
        // than while held where its own answer lights it.
        double a = patch(readPicture(after), c.x, c.y);
        if (c.looksAsBefore) EXPECT_NEAR(a, b, b * 0.05) << c.what;
        else EXPECT_GT(a, h * 1.2) << c.what;
    }
}

}  // namespace
}  // namespace vantor::test
