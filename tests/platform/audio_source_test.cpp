// A sound player's own action list: what a scene shows with a sound runs with every play.
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "support/fixture.h"

namespace vantor {
namespace {

// Show starts inactive and the list of two entries ends by switching it on, so that running the
// list leaves a visible mark.
TEST(AudioSourceTest, EveryPlayRunsItsOnPlayActionsAfterTheClipStarts) {
    test::TestWorld tw;
    tw.load(R"({ "name": "S", "objects": [
        { "name": "Call", "components": [ { "type": "AudioSource", "onPlay": [
            { "target": "Show", "call": "SetActive", "arg": false }, { "target": "Show", "call": "SetActive", "arg": true } ] } ] },
        { "name": "Quiet", "components": [ { "type": "AudioSource" } ] },
        { "name": "Show", "active": false } ] })");
    tw.step();
    tw.world.find("Quiet")->getComponent<AudioSource>()->Play();
    EXPECT_FALSE(tw.world.find("Show")->activeSelf()) << "a player without actions runs none";
    auto& call = *tw.world.find("Call")->getComponent<AudioSource>();
    call.Play();
    call.Play();
    // Both plays are stamped 0.000 because no step runs between them, and starting the same player
    // again still gives a line of its own.
    EXPECT_EQ(tw.lines("Call"), (std::vector<std::string>{"0.000 sound.play Call", "0.000 sound.play Call"}));
    // Only a change of state leaves a line: the first play's false finds Show inactive already, so
    // just its true is written; the second play finds Show active and writes both.
    EXPECT_EQ(tw.lines("Show"), (std::vector<std::string>{"0.000 object.active Show true", "0.000 object.active Show false",
                                                          "0.000 object.active Show true"}));
}

}  // namespace
}  // namespace vantor
