// Ten simulated minutes of the crest pad's beeping loop and repeated summons on the shipped main
// scene, at a frame rate whose frames fall between the sequences' due times: every step must land
// in the first frame at or past its due time, never later, and the chase must keep its cadence.
#include <gtest/gtest.h>

#include "backend/ads/ad_settings.h"
#include "backend/ads/simulated_ads.h"
#include "platform/assets/asset_store.h"
#include "platform/input.h"
#include "platform/registry.h"
#include "platform/scene/scene_files.h"
#include "support/fixture.h"

namespace vantor {
namespace {

// Records when (in microseconds) the chase lit Modern7.
struct LedTimes : TraceSink {
    World& world;
    std::vector<Micros> modern7Lit;  // the chase lights Modern7 once a pass, at its tenth step
    explicit LedTimes(World& w) : world(w) {}
    void line(std::string_view text) override {
        if (text.find("anim.trigger Canvas/Stage/Device/Fit/VantorCrestPad/Modern7Button/Modern7_LED_Image") != std::string_view::npos)
            modern7Lit.push_back(world.now());
    }
};

// The shipped main scene with the crest pad on screen and its nine heroes touched, so the beeping
// loop runs; frames at 144 fps fall between the sequences' 0.1 s steps.
struct BeepingPad {
    static constexpr int kFps = 144;
    test::TempDir dir;
    World world;
    LedTimes leds{world};
    AssetStore assets{test::testFile("../assets"), dir.path(), std::nullopt, world.log()};
    SceneFiles scenes{test::testFile("../assets") / "scenes", &assets};
    Component* pad = nullptr;
    std::int64_t frame = 0;

    BeepingPad() {
        world.setTraceSink(&leds);
        world.setAnimations(&assets);
        world.setScenes(&scenes);
        if (!scenes.loadByName(world, "Main")) throw std::runtime_error("the main scene does not load");
        step();
        for (auto& c : world.find("Logic")->components())
            if (Registry::instance().of(*c)->name == "VantorCrestPad") pad = c.get();
        world.input().click(*world.find("Canvas/Menu/Device_Vantor_Crest_Pad"));
        for (int h = 1; h <= 9; ++h) {
            std::string id = "Modern" + std::to_string(h);
            world.input().click(*world.find("Canvas/Stage/Device/Fit/VantorCrestPad/" + id + "Button/" + id + "SLImage"));
        }
    }
    void step() { world.runFrame(frameTime(frame++, kFps)); }
    void summon() { Registry::instance().of(*pad)->op("VantorFuntionSummoning")->invoke(*pad, {}); }
};

TEST(Timing, TenMinutesOfBeepingAndSummonsWakeEveryStepInItsFirstFrame) {
    BeepingPad p;
    const Micros end = p.world.now() + 600 * kMicrosPerSecond;
    Micros nextSummon = p.world.now() + 5 * kMicrosPerSecond;
    while (p.world.now() < end) {
        p.step();
        if (p.world.now() >= nextSummon) {  // every touched hero, one 2 s block after another
            p.summon();
            nextSummon += 25 * kMicrosPerSecond;
        }
    }
    EXPECT_GT(p.world.wakeups(), 5'000u);
    EXPECT_EQ(p.world.lateWakeups(), 0u);
}

TEST(Timing, TheChaseKeepsItsCadenceToTheFrame) {
    BeepingPad p;
    const Micros end = p.world.now() + 60 * kMicrosPerSecond;
    while (p.world.now() < end) p.step();
    // A 0.1 s wait resumes 15 frames on at 144 fps (14 frames are 0.097 s), so each pass of
    // eleven waits is 165 frames, pass after pass.
    auto& t = p.leds.modern7Lit;
    ASSERT_GT(t.size(), 40u);
    const Micros pass = frameTime(165, BeepingPad::kFps);
    for (std::size_t i = 2; i < t.size(); ++i)  // the first is the hero's own touch
        EXPECT_NEAR(static_cast<double>(t[i] - t[i - 1]), static_cast<double>(pass), 1.0) << "pass " << i;
    EXPECT_EQ(p.world.lateWakeups(), 0u);
}

}  // namespace
}  // namespace vantor
