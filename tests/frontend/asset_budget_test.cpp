// Decoded pictures and clips held to a budget: what was drawn or played longest ago gives way,
// never what the current frame draws or a source plays, and comes back when needed again.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "app/paths.h"
#include "backend/openal/al_context.h"
#include "backend/openal/clip_buffers.h"
#include "backend/openal/openal_audio.h"
#include "backend/render/sdl_handles.h"
#include "backend/render/sprite_textures.h"
#include "platform/assets/asset_store.h"
#include "support/fixture.h"

namespace vantor {
namespace {

// Three tests share an asset store with no pack, whose reports go to the test world's log, so the
// closing check for an empty log shows that nothing was reported. Each test sets a budget of 1,
// which one decoded asset already passes, so what is still held shows what is protected, not what
// fits. Pictures are protected by being drawn before endFrame, clips by being passed to trim or by
// playing on a voice.
struct Budgeted : ::testing::Test {
    test::TestWorld tw;
    AssetStore assets{assetRoot(), generatedRoot(), std::nullopt, tw.world.log()};
};

TEST_F(Budgeted, PicturesNotDrawnThisFrameGiveWayPastTheBudget) {
    // The renderer draws into this surface and the textures belong to the renderer, so the order
    // matters: locals are destroyed in reverse, the textures first and the surface last.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGB888));
    RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    SpriteTextures sprites(renderer.get(), assets, tw.world.log(), 1);  // every picture is over it
    ASSERT_TRUE(sprites.get("ui/led"));
    ASSERT_TRUE(sprites.get("ui/button"));
    sprites.endFrame();
    std::size_t both = sprites.heldBytes();
    EXPECT_GT(both, 0u) << "what a frame drew stays, budget or not";
    sprites.get("ui/led");
    sprites.endFrame();
    std::size_t led = sprites.heldBytes();
    EXPECT_LT(led, both) << "the button, not drawn in this frame, gave way";
    EXPECT_GT(led, 0u);
    ASSERT_TRUE(sprites.get("ui/button")) << "and is decoded again when drawn";
    sprites.endFrame();
    // The third frame drew only the button, so the led went in its turn. If both took 100 bytes
    // and the led 40, the button's 60 are left.
    EXPECT_EQ(sprites.heldBytes(), both - led);
    EXPECT_TRUE(tw.logs().empty());
}

TEST_F(Budgeted, ClipsGiveWayOldestFirstExceptThoseStillHeld) {
    std::string why;
    auto context = AlContext::openLoopback(48000, why);
    ASSERT_TRUE(context) << why;
    ClipBuffers clips(assets, tw.world.log(), 1);
    ALuint beep = clips.get("ui/beep"), set = clips.get("belt/set");
    ASSERT_TRUE(beep && set);
    std::size_t both = clips.heldBytes();
    ASSERT_TRUE(clips.overBudget());
    clips.trim({beep});
    EXPECT_LT(clips.heldBytes(), both) << "the set sound, played last but not held, gave way";
    EXPECT_TRUE(clips.overBudget()) << "the held beep stays though the budget is still passed";
    EXPECT_EQ(clips.get("ui/beep"), beep) << "still the same buffer";
    EXPECT_NE(clips.get("belt/set"), 0u) << "decoded again when played";
    // Fetching a clip frees nothing by itself, even over budget, so decoding the set sound again
    // restores the full total.
    EXPECT_EQ(clips.heldBytes(), both);
    EXPECT_TRUE(tw.logs().empty());
}

// Through the players: a looping clip keeps sounding while newer clips push past the budget;
// once it stops, it is the first to go.
TEST_F(Budgeted, APlayingClipIsNeverFreed) {
    std::string why;
    auto context = AlContext::openLoopback(48000, why);
    ASSERT_TRUE(context) << why;
    // Taken before the move below empties context; audio then owns the object, and the test still
    // needs it to pull samples.
    AlContext& mixer = *context;
    OpenALAudio audio(std::move(context), assets, tw.world.log(), 1);
    int loop = audio.createVoice(), other = audio.createVoice();
    audio.play(loop, "ui/beep", 1, true, 1);
    std::size_t beep = audio.clipBytes();
    audio.play(other, "belt/set", 1, false, 1);
    // Replacing the set sound on this voice leaves no player holding it, while the loop still
    // holds the beep.
    audio.play(other, "ui/beep", 1, false, 1);
    EXPECT_TRUE(audio.isPlaying(loop));
    // Two channels of 4800 frames each, 0.1 s at 48000 Hz.
    std::vector<std::int16_t> chunk(2 * 4800);
    mixer.render(chunk.data(), 4800);
    EXPECT_TRUE(std::any_of(chunk.begin(), chunk.end(), [](std::int16_t v) { return std::abs(v) > 1000; })) << "the loop sounds";
    EXPECT_EQ(audio.clipBytes(), beep) << "only the beep is held: the set sound gave way when the beep came again";
    audio.stop(loop);
    audio.stop(other);
    audio.play(other, "belt/set", 1, false, 1);
    EXPECT_GT(audio.clipBytes(), 0u);
    EXPECT_NE(audio.clipBytes(), beep) << "the stopped beep gave way to the set sound";
    EXPECT_TRUE(tw.logs().empty());
}

}  // namespace
}  // namespace vantor
