// An hour of seeded random touches over every screen of the shipped scenes, on the virtual
// clock: nothing may fail, and what the program holds (routines, delayed calls, objects,
// listeners, memory) must stay flat once every screen has been visited.
#include <gtest/gtest.h>

#include <fstream>
#include <malloc.h>

#include <random>
#include <set>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTOR_HAS_ASAN 1
#endif
#endif
#ifndef VANTOR_HAS_ASAN
#define VANTOR_HAS_ASAN 0
#endif
#if defined(__SANITIZE_ADDRESS__) || VANTOR_HAS_ASAN
// The address sanitizer's runtime (GCC's and Clang's alike) answers this; GCC ships no header.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "backend/ads/ad_settings.h"
#include "backend/ads/simulated_ads.h"
#include "platform/assets/asset_store.h"
#include "platform/input.h"
#include "platform/scene/scene_files.h"
#include "support/fixture.h"

namespace vantor {
namespace {

// Bytes the program holds on the heap right now. Under AddressSanitizer resident memory also
// counts its quarantine of freed blocks, so the allocator's own count is what is compared.
long liveHeapKilobytes() {
#if defined(__SANITIZE_ADDRESS__) || VANTOR_HAS_ASAN
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    return static_cast<long>(mallinfo2().uordblks / 1024);
#endif
}

struct Sample {
    std::size_t routines, calls, components;
    long heapKb;
};

TEST(Soak, AnHourOfRandomTouchesLeavesNoErrorAndNoGrowth) {
    const auto assetsDir = test::testFile("../assets");
    test::TestWorld tw;
    test::TempDir dir;
    FileSettings settings(dir.file("settings.json"), tw.world.log());
    tw.world.setSettings(&settings);
    SimulatedAdService ads(tw.world, loadAdSettings(adSettingsFile(assetsDir, std::nullopt), tw.world.log()));
    tw.world.setAds(&ads);
    AssetStore assets(assetsDir, dir.path(), std::nullopt, tw.world.log());
    tw.world.setAnimations(&assets);
    SceneFiles scenes(assetsDir / "scenes", &assets);
    tw.world.setScenes(&scenes);
    std::vector<std::string> errors;
    ASSERT_TRUE(scenes.loadByIndex(tw.world, 0));

    std::mt19937 rng(20261222);
    std::uniform_real_distribution<float> x(0, 1920), y(0, 1080);
    std::uniform_int_distribution<int> gap(6, 60);  // frames between touches: 0.05 to 0.5 s
    std::vector<Sample> minutes;
    std::set<std::string> scenesSeen;
    int untilTouch = 0;
    const std::int64_t frames = 3600LL * tw.fps();
    tw.world.inputStep = [&] {
        if (--untilTouch > 0) return;
        untilTouch = gap(rng);
        if (ads.advertShowing()) ads.closeAdvert();
        tw.world.input().tapAt(x(rng), y(rng));
    };
    for (std::int64_t k = 0; k < frames; ++k) {
        tw.step();
        scenesSeen.insert(tw.world.activeSceneName());
        if (k % (60LL * tw.fps()) == 0) {
            minutes.push_back({tw.world.pendingRoutines(), tw.world.pendingCalls(), tw.world.componentCount(), liveHeapKilobytes()});
            for (auto& l : tw.lines(" log.error ")) errors.push_back(l);
            tw.trace.lines.clear();  // keep the soak's own memory flat
        }
    }
    for (auto& l : tw.lines(" log.error ")) errors.push_back(l);
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
    EXPECT_EQ(scenesSeen.count("Main"), 1u);
    EXPECT_EQ(scenesSeen.count("Title"), 1u);

    // After the first ten minutes every screen has been reached: the highs of the next 25 minutes
    // and of the 25 after them must match, whichever screen each sample caught.
    ASSERT_EQ(minutes.size(), 60u);
    auto high = [&](std::size_t from, std::size_t to) {
        Sample h{0, 0, 0, 0};
        for (std::size_t m = from; m < to; ++m) {
            h.routines = std::max(h.routines, minutes[m].routines);
            h.calls = std::max(h.calls, minutes[m].calls);
            h.components = std::max(h.components, minutes[m].components);
            h.heapKb = std::max(h.heapKb, minutes[m].heapKb);
        }
        return h;
    };
    Sample early = high(10, 35), late = high(35, 60);
    EXPECT_LE(late.routines, early.routines + 50) << "routines pile up";
    EXPECT_LE(late.calls, early.calls + 200) << "delayed calls pile up";
    EXPECT_LE(late.components, early.components) << "components pile up";
    EXPECT_LE(late.heapKb, early.heapKb + 4 * 1024) << "the heap grew from " << early.heapKb << " kB to " << late.heapKb << " kB";
}

}  // namespace
}  // namespace vantor
