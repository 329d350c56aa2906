#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/fixture.h"

namespace vantor {
namespace {

using Lines = std::vector<std::string>;

using test::readFile;

Lines matching(const std::string& trace, const std::string& piece) {
    Lines out;
    std::istringstream in(trace);
    for (std::string l; std::getline(in, l);)
        if (l.find(piece) != std::string::npos) out.push_back(l);
    return out;
}

// The whole shell through the real program: the badge, the notice, two adverts over a reload
// (one per scene load), the user's clicks on the advert card, and quitting.
TEST(ShellEndToEnd, AFirstStartMatchesItsRecordedTraceAndTheNextStartKeepsTheNoticeHidden) {
    test::TempDir dir;
    std::string settings = dir.file("settings.json").string();
    std::vector<std::string> args = {"--headless", "--scene-file", test::testFile("shell/fixtures/Shell.json").string(),
                                     "--script", test::testFile("shell/fixtures/shell.script").string(), "--settings", settings};
    std::string out, err;
    ASSERT_EQ(test::runSim(args, &out, &err), 0) << err;
    EXPECT_EQ(out, readFile(test::testFile("shell/fixtures/shell.trace")));

    ASSERT_EQ(test::runSim(args, &out, &err), 0) << err;
    EXPECT_EQ(matching(out, "Canvas/News "), Lines{});
    EXPECT_EQ(matching(out, "settings.set"), Lines{});
    EXPECT_EQ(matching(out, " ad.show "), (Lines{"1.500 ad.show ad1", "4.008 ad.show ad2"}));
}

// The reload button while the first advert is on screen: the advert goes with its scene, card
// and all, and the reloaded scene's advert shows.
TEST(ShellEndToEnd, AnAdvertOnScreenGoesWithItsSceneAndTheNextOneShows) {
    test::TempDir dir;
    std::string out, err;
    ASSERT_EQ(test::runSim({"--headless", "--scene-file", test::testFile("shell/fixtures/Shell.json").string(), "--script", "-",
                            "--settings", dir.file("settings.json").string(), "--until", "5"},
                           &out, &err, "1.7 click Canvas/Reload\n4.5 ad close\n"),
              0)
        << err;
    EXPECT_EQ(matching(out, " ad.displayed "), (Lines{"1.600 ad.displayed ad1", "3.308 ad.displayed ad2"})) << out;
    EXPECT_EQ(matching(out, " ad.close "), (Lines{"4.500 ad.close ad2"})) << out;
    EXPECT_EQ(matching(out, "log.error"), Lines{}) << out;
}

// Reloading the scene a run started from a file reads that file again: named bare, from the
// working directory, and called otherwise than the scene inside it.
TEST(ShellEndToEnd, ReloadingASceneStartedFromAFileReadsThatFile) {
    test::TempDir dir;
    dir.write("Start.json", readFile(test::testFile("shell/fixtures/Shell.json")));
    std::string out, err;
    ASSERT_EQ(test::runSim({"--headless", "--scene-file", "Start.json", "--script", "-", "--settings", "settings.json", "--until", "1"},
                           &out, &err, "0.5 click Canvas/Reload\n", dir.path()),
              0)
        << err;
    EXPECT_EQ(matching(out, "scene.load"), (Lines{"0.000 scene.load Shell", "0.500 scene.load Shell"})) << out;
    EXPECT_EQ(matching(out, "log.error"), Lines{}) << out;
}

// A user's asset pack may bring its own advertising settings; their failures reach the log.
TEST(ShellEndToEnd, AnAssetPacksAdSettingsReplaceTheShippedOnes) {
    struct Case {
        const char* outcome;
        Lines failure;
    };
    const std::vector<Case> cases = {
        {"init-failure", {"0.250 log.info \"[App] SDK Initialization Failed with error: code=1 message=pack init refused\""}},
        {"load-failure", {"0.500 log.info \"[App] Failed to Load Interstitial Ad - code=2 message=pack no fill\""}},
        {"display-failure", {"0.508 log.info \"[App] Failed to Display Interstitial Ad - code=3 message=pack display refused\""}},
    };
    for (auto& c : cases) {
        test::TempDir pack;
        pack.write("ads.json", std::string(R"({"account": {"appKey": "abcdef012", "interstitialAdUnitId": "pack0unit0000000"},
            "platformVersion": "pack", "outcome": ")") + c.outcome + R"(",
            "delays": {"initialize": 0.25, "load": 0.25, "display": 0},
            "errors": {"initialize": {"code": 1, "message": "pack init refused"}, "load": {"code": 2, "message": "pack no fill"},
                       "display": {"code": 3, "message": "pack display refused"}}})");
        std::string out, err;
        ASSERT_EQ(test::runSim({"--headless", "--scene-file", test::testFile("shell/fixtures/Adverts.json").string(), "--assets",
                                pack.path().string(), "--settings", pack.file("settings.json").string(), "--until", "4"},
                               &out, &err),
                  0)
            << err;
        EXPECT_EQ(matching(out, " ad.initialize "), (Lines{"0.000 ad.initialize \"abcdef012\" rewardedVideo"})) << c.outcome;
        EXPECT_EQ(matching(out, "Failed"), c.failure) << c.outcome;
    }
}

}  // namespace
}  // namespace vantor
