// The shipped main scene's effects, end to end through the headless program: every kind of
// card read shows an effect that moves for its whole three seconds and has faded out before it
// ends, so nothing pops off the screen.
#include <gtest/gtest.h>

#include "media_files.h"
#include "support/fixture.h"

namespace vantor::test {
namespace {

std::size_t differing(const Picture& a, const Picture& b) {
    if (a.argb.size() != b.argb.size()) return a.argb.size() + b.argb.size();
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.argb.size(); ++i) n += a.argb[i] != b.argb[i];
    return n;
}

struct Read {
    const char* kind;
    const char* card;
};

class EffectMotion : public ::testing::TestWithParam<Read> {};

TEST_P(EffectMotion, MovesForItsWholeTimeAndHasFadedBeforeItEnds) {
    const Read& r = GetParam();
    TempDir dir;
    const std::string belt = "Canvas/Stage/Device/Fit/Vantor/VantorDriver/";
    // The card goes in, the buckle opens at 1 s and closes at 2 s: the read. Its effect shows for
    // three seconds from the frame at 2.000 s; 4.99 s is the last frame before it ends.
    const std::pair<const char*, const char*> shots[] = {{"0.2", "2.20"}, {"1.0", "3.00"}, {"2.0", "4.00"}, {"last", "4.99"}, {"after", "5.10"}};
    std::string script = "0.10 click Canvas/Menu/Device_Vantor\n0.50 set " + belt + "Cards/" + r.card + "_Card true\n1.00 click " + belt +
                         "Handle\n2.00 click " + belt + "Handle\n";
    for (auto [name, at] : shots) script += std::string(at) + " screenshot " + dir.file(std::string(name) + ".png").string() + "\n";
    std::string trace, err;
    ASSERT_EQ(runSim({"--headless", "--scene", "Main", "--settings", dir.file("settings.json").string(), "--script", "-", "--size", "640x360"},
                     &trace, &err, script + "5.20 quit\n"),
              0)
        << err;
    ASSERT_NE(trace.find("2.000 object.active "), std::string::npos) << "the read switched the effect on";
    auto shot = [&](const char* name) { return readPicture(dir.file(std::string(name) + ".png")); };
    const std::size_t kMoved = 640 * 360 / 50;  // 2% of the screen at least
    EXPECT_GT(differing(shot("0.2"), shot("1.0")), kMoved) << r.kind;
    EXPECT_GT(differing(shot("1.0"), shot("2.0")), kMoved) << r.kind;
    EXPECT_GT(differing(shot("0.2"), shot("2.0")), kMoved) << r.kind;
    EXPECT_GT(differing(shot("2.0"), shot("after")), kMoved) << r.kind << ": still showing at 2 s";
    EXPECT_EQ(differing(shot("last"), shot("after")), 0u) << r.kind << ": faded out, and the stage at rest, before the effect ends";
}

INSTANTIATE_TEST_SUITE_P(Kinds, EffectMotion,
                         ::testing::Values(Read{"form change", "NeoModern1"}, Read{"attack", "VantorBlast"}, Read{"final form", "FFR_Modern3"},
                                           Read{"final attack", "FAR_Classic7"}, Read{"final of finals", "FVAF_Vantor"}),
                         [](const auto& info) {
                             std::string name = info.param.kind;
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

// The finale's show over its light steps: switched on with the finale, moving as the crests
// light (0.3 and 0.8 s), while the steps chase (5 s) and when the set gathers (9.5 s).
TEST(FinaleShow, MovesOverTheLightStepsFromTheLeadsTouch) {
    TempDir dir;
    std::string script = test::readFile(testFile("scenes/scripts/crestpad.script"));
    script = script.substr(0, script.find("18.20"));  // up to the finale's end: no summon
    const char* shots[] = {"4.30", "4.80", "9.00", "13.50"};
    for (const char* at : shots) script += std::string(at) + " screenshot " + dir.file(std::string(at) + ".png").string() + "\n";
    std::string trace, err;
    ASSERT_EQ(runSim({"--headless", "--scene", "Main", "--settings", dir.file("settings.json").string(), "--script", "-", "--size", "640x360"},
                     &trace, &err, script + "18.30 quit\n"),
              0)
        << err;
    EXPECT_NE(trace.find("4.000 object.active Canvas/Stage/Device/Fit/VantorCrestPad/VantorButton/Vantor_Overlay_Image/FinaleShow true"),
              std::string::npos);
    for (std::size_t i = 0; i + 1 < std::size(shots); ++i)
        EXPECT_GT(differing(readPicture(dir.file(std::string(shots[i]) + ".png")), readPicture(dir.file(std::string(shots[i + 1]) + ".png"))),
                  640u * 360u / 50)
            << shots[i] << " and " << shots[i + 1];
}

// The summon: the hero's call brings its emblem up large (rising at 0.1 s, up at 0.5 s), and it
// has cleared before the block's two seconds end.
TEST(SummonShow, TheCallBringsTheHerosEmblemUpAndItClears) {
    TempDir dir;
    std::string script = test::readFile(testFile("scenes/scripts/crestpad.script"));
    script = script.substr(0, script.find("26.00"));
    const char* shots[] = {"18.60", "19.00", "20.49"};
    for (const char* at : shots) script += std::string(at) + " screenshot " + dir.file(std::string(at) + ".png").string() + "\n";
    std::string trace, err;
    ASSERT_EQ(runSim({"--headless", "--scene", "Main", "--settings", dir.file("settings.json").string(), "--script", "-", "--size", "640x360"},
                     &trace, &err, script + "20.60 quit\n"),
              0)
        << err;
    const std::string show = "object.active Canvas/Stage/Device/Fit/VantorCrestPad/SummonShow/Modern4 ";
    EXPECT_NE(trace.find("18.500 sound.play Sounds/Pad/Modern4FinalSound\n18.500 " + show + "true"), std::string::npos) << "with its call";
    EXPECT_NE(trace.find("20.450 " + show + "false"), std::string::npos);
    Picture rising = readPicture(dir.file("18.60.png")), up = readPicture(dir.file("19.00.png")), after = readPicture(dir.file("20.49.png"));
    EXPECT_GT(differing(rising, up), 640u * 360u / 50);
    EXPECT_GT(differing(up, after), 640u * 360u / 25) << "the emblem is gone";
}

// The devices' own motion: FIRE flashes at the muzzle and kicks the gun back, the buckle's turn
// sweeps a glint over it; each is gone (and the gun back in place) within its time.
TEST(DeviceMotion, FireAndTheBucklesTurnMoveAndSettle) {
    struct Case {
        const char* device;
        const char* press;
        const char* shown;
        const char* hiddenAt;
    };
    const Case cases[] = {
        {"Device_Ostrel", "Ostrel/OstrelDriver/TriggerButton", "Ostrel/OstrelDriver/Shot", "1.600"},
        {"Device_Vantor", "Vantor/VantorDriver/Handle", "Vantor/VantorDriver/Rotate/Glint", "1.500"},
    };
    const std::string fit = "Canvas/Stage/Device/Fit/";
    for (const Case& c : cases) {
        TempDir dir;
        std::string script = std::string("0.10 click Canvas/Menu/") + c.device + "\n1.00 click " + fit + c.press + "\n";
        for (const char* at : {"1.10", "2.00", "2.10"}) script += std::string(at) + " screenshot " + dir.file(std::string(at) + ".png").string() + "\n";
        std::string trace, err;
        ASSERT_EQ(runSim({"--headless", "--scene", "Main", "--settings", dir.file("settings.json").string(), "--script", "-", "--size", "640x360"},
                         &trace, &err, script + "2.20 quit\n"),
                  0)
            << err;
        EXPECT_NE(trace.find("1.000 object.active " + fit + c.shown + " true"), std::string::npos) << c.press;
        EXPECT_NE(trace.find(std::string(c.hiddenAt) + " object.active " + fit + c.shown + " false"), std::string::npos) << c.press;
        EXPECT_GT(differing(readPicture(dir.file("1.10.png")), readPicture(dir.file("2.00.png"))), 200u) << c.press << ": it showed";
        EXPECT_EQ(differing(readPicture(dir.file("2.00.png")), readPicture(dir.file("2.10.png"))), 0u) << c.press << ": settled";
    }
}

}  // namespace
}  // namespace vantor::test
