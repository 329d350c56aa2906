/*
 * Checks the reader of the advertising settings and the simulated advertising service by calling
 * them directly on a test world and comparing events, log and trace text exactly. The settings
 * tests feed in JSON or files and look at the values and warnings that come out. The service tests
 * build a ServiceRig, usually initialize it, subscribe to an ad, call it and then step the world.
 * Answers are delivered by a step and not inside the call, so what was heard is compared only
 * after stepping. Steps fall at 0.000, 0.008 and 0.017 s, which explains the times in the expected
 * lines.
 */
#include <gtest/gtest.h>

#include "backend/ads/simulated_ads.h"
#include "support/fixture.h"

namespace vantor {
namespace {

using Lines = std::vector<std::string>;

TEST(AdSettings, TheFixtureFileGivesEveryValue) {
    test::TestWorld tw;
    SimulatedAdSettings s = loadAdSettings(test::testFile("shell/fixtures/ads.json"), tw.world.log());
    // An empty log shows that the reader accepted every entry, so no value below is a default left
    // in place after a warning.
    EXPECT_EQ(tw.logs(), Lines{});
    EXPECT_EQ(s.account.appKey, "0b1c2d3e4");
    EXPECT_EQ(s.account.interstitialAdUnitId, "t3st5unit7abc9de");
    EXPECT_EQ(s.platformVersion, "test mediation 2.0");
    EXPECT_EQ(s.outcome, AdOutcome::Success);
    EXPECT_EQ(s.initializeDelay, 0.5);
    EXPECT_EQ(s.loadDelay, 1.0);
    EXPECT_EQ(s.displayDelay, 0.1);
    // No value is different from 0: it means that no change of the ad's information is announced
    // at all.
    EXPECT_FALSE(s.infoChangedDelay.has_value());
    EXPECT_EQ(s.loadError.text(), "code=509 message=no fill");
}

// Checks the form of the account and not its text, so the shipped identifiers can be replaced
// without touching this test.
TEST(AdSettings, TheShippedFileHoldsAWellFormedAccount) {
    test::TestWorld tw;
    SimulatedAdSettings s = loadAdSettings(adSettingsFile(VANTOR_TEST_DIR "/../assets", std::nullopt), tw.world.log());
    EXPECT_EQ(tw.logs(), Lines{});
    EXPECT_TRUE(validAppKey(s.account.appKey)) << s.account.appKey;
    EXPECT_TRUE(validAdUnitId(s.account.interstitialAdUnitId)) << s.account.interstitialAdUnitId;
}

TEST(AdSettings, EachBadValueIsOneWarningAndKeepsItsDefault) {
    struct Case {
        const char* json;
        const char* warning;
    };
    // Wrong type and wrong range share one message: -1 and "soon" are both refused as not being "a
    // number of seconds, 0 or more".
    const std::vector<Case> cases = {
        {"[1, 2]", "ads: must be a JSON object"},
        {"{", "ads: not valid JSON; the advertising service has no account"},
        {R"({"account": "abc"})", "ads: account: must be an object"},
        {R"({"account": {"appKey": 12}})", "ads: account.appKey: must be a text"},
        {R"({"outcome": "sometimes"})", "ads: outcome: must be success, init-failure, load-failure or display-failure"},
        {R"({"delays": {"load": -1}})", "ads: delays.load: must be a number of seconds, 0 or more"},
        {R"({"delays": {"infoChanged": "soon"}})", "ads: delays.infoChanged: must be a number of seconds, 0 or more"},
        {R"({"errors": {"load": {"code": "x"}}})", "ads: errors.load.code: must be a whole number"},
    };
    for (auto& c : cases) {
        // A new world for each case keeps the log down to that case's own line; its time is 0.000
        // because the world has not stepped.
        test::TestWorld tw;
        SimulatedAdSettings s = parseAdSettings(c.json, "ads", tw.world.log());
        EXPECT_EQ(tw.logs(), (Lines{std::string("0.000 log.warning \"") + c.warning + "\""})) << c.json;
        EXPECT_EQ(s.loadDelay, 0.0);
        EXPECT_EQ(s.outcome, AdOutcome::Success);
        EXPECT_FALSE(s.infoChangedDelay.has_value());
    }
}

TEST(AdSettings, APacksFileReplacesTheShippedOne) {
    test::TempDir shipped, pack, emptyPack;
    pack.write("ads.json", "{}");
    // The pack wins only if it really holds an ads.json; an empty pack falls back to the shipped
    // path. That path is returned without looking for the file, since the shipped directory here
    // is empty too.
    EXPECT_EQ(adSettingsFile(shipped.path(), pack.path()), pack.file("ads.json"));
    EXPECT_EQ(adSettingsFile(shipped.path(), emptyPack.path()), shipped.file("ads.json"));
    EXPECT_EQ(adSettingsFile(shipped.path(), std::nullopt), shipped.file("ads.json"));
}

// The bad keys break one rule each: empty, 8 and 10 characters instead of 9, capitals, and g,
// which is no hexadecimal digit. The bad unit ids are empty, 15 and 17 characters instead of 16, a
// capital, and a dash.
TEST(AdSettings, IdentifierForms) {
    EXPECT_TRUE(validAppKey("0123abcdf"));
    for (const char* bad : {"", "0123abcd", "0123abcdef", "0123ABCDF", "0123abcdg"}) EXPECT_FALSE(validAppKey(bad)) << bad;
    EXPECT_TRUE(validAdUnitId("abcdefghij012345"));
    for (const char* bad : {"", "abcdefghij01234", "abcdefghij0123456", "Abcdefghij012345", "abcdefghij01234-"})
        EXPECT_FALSE(validAdUnitId(bad)) << bad;
}

// The world is declared before the service because members are built in that order and the service
// takes the world in its constructor; it is also destroyed after the service.
struct ServiceRig {
    explicit ServiceRig(SimulatedAdSettings s) : ads(tw.world, std::move(s)) {}
    test::TestWorld tw;
    SimulatedAdService ads;
    Lines heard;
    // Writes each event as a word plus its text into one shared list, so the order across events
    // and across ads can be compared. The handlers keep a pointer to the rig, which must therefore
    // stay alive and in place while an ad can still answer.
    void listen(InterstitialAd& ad) {
        ad.onLoaded.subscribe([this](std::string i) { heard.push_back("loaded " + i); });
        ad.onLoadFailed.subscribe([this](std::string e) { heard.push_back("load failed " + e); });
        ad.onDisplayed.subscribe([this](std::string i) { heard.push_back("displayed " + i); });
        ad.onDisplayFailed.subscribe([this](std::string e) { heard.push_back("display failed " + e); });
        ad.onClosed.subscribe([this](std::string i) { heard.push_back("closed " + i); });
    }
    // The service initialized with the account's key and its answer delivered.
    void initialized() {
        ads.initialize("0123abcdf", std::nullopt, {AdFormat::RewardedVideo});
        // The first step puts the clock at 0.000 and the second at 0.008, which is why calls made
        // right after this are traced at 0.008.
        tw.step();
        tw.step();
    }
};

// A well-formed account with the delays left at their defaults, so a load or show is answered in
// the very next step.
SimulatedAdSettings quick() {
    SimulatedAdSettings s;
    s.account = {"0123abcdf", "abcdefghij012345"};
    s.network = "net";
    return s;
}

TEST(SimulatedAds, AMalformedAccountFailsValidationAndInitialization) {
    SimulatedAdSettings s = quick();
    s.account = {"KEY", "unit"};
    ServiceRig rig(s);
    rig.tw.step();
    rig.ads.validateIntegration();
    Lines said;
    // Subscribed before initialize, so that the failure delivered by the next step is not missed.
    rig.ads.onInitFailed.subscribe([&](std::string e) { said.push_back(e); });
    rig.ads.initialize(s.account.appKey, std::nullopt, {AdFormat::RewardedVideo});
    rig.tw.step();
    EXPECT_EQ(said, (Lines{"code=603 message=invalid app key"}));
    // Both faults of the account are reported in one line, joined by a semicolon, rather than
    // stopping at the first.
    EXPECT_EQ(rig.tw.lines(" ad.validate"),
              (Lines{"0.000 ad.validate \"the app key is not 9 lower-case hexadecimal digits; the interstitial ad-unit id is not 16 "
                     "lower-case letters and digits\""}));
}

// Creating the ad is allowed before initialization; it is the load that fails, through the normal
// failure event one step later.
TEST(SimulatedAds, AnAdObjectBeforeInitializationFailsToLoad) {
    ServiceRig rig(quick());
    auto ad = rig.ads.createInterstitial("abcdefghij012345");
    rig.listen(*ad);
    rig.tw.step();
    ad->load();
    rig.tw.step();
    EXPECT_EQ(rig.heard, (Lines{"load failed code=600 message=the service is not initialized"}));
}

TEST(SimulatedAds, ShowWithoutAReadyAdFailsToDisplayAndNoStepRunsTwice) {
    ServiceRig rig(quick());
    rig.initialized();
    auto ad = rig.ads.createInterstitial("abcdefghij012345");
    rig.listen(*ad);
    ad->show(std::nullopt);
    // The first load is accepted and the second refused while it is pending, so two calls give two
    // trace lines but a single "loaded" event.
    ad->load();
    ad->load();
    rig.tw.step();
    EXPECT_EQ(rig.heard, (Lines{"display failed code=602 message=no ad is ready to show",
                                "loaded adUnitId=abcdefghij012345 adFormat=interstitial network=net revision=1"}));
    EXPECT_EQ(rig.tw.lines(" ad.load "), (Lines{"0.008 ad.load ad1", "0.008 ad.load ad1 refused \"already loading\""}));
    EXPECT_FALSE(rig.ads.closeAdvert());
}

TEST(SimulatedAds, TheCardStaysUntilClosedAndTheAdMustLoadAgainToShowAgain) {
    ServiceRig rig(quick());
    rig.initialized();
    auto ad = rig.ads.createInterstitial("abcdefghij012345");
    rig.listen(*ad);
    ad->load();
    rig.tw.step();
    ASSERT_TRUE(ad->isReady());
    ad->show(std::nullopt);
    EXPECT_FALSE(rig.ads.advertShowing()) << "not before it is displayed";
    rig.tw.step();
    EXPECT_TRUE(rig.ads.advertShowing());
    // Ten idle steps show that the card does not go away by itself.
    for (int i = 0; i < 10; ++i) rig.tw.step();
    EXPECT_TRUE(rig.ads.advertShowing());
    EXPECT_TRUE(rig.ads.closeAdvert());
    EXPECT_FALSE(rig.ads.advertShowing());
    // Showing uses up the load: after closing, the ad is not ready until it is loaded again.
    EXPECT_FALSE(ad->isReady());
    std::string why;
    EXPECT_FALSE(rig.ads.scriptControl("close", why));
    EXPECT_EQ(why, "no advert is showing");
    EXPECT_EQ(rig.heard.back(), "closed adUnitId=abcdefghij012345 adFormat=interstitial network=net revision=1");
}

// An advert destroyed while on screen (its scene went away) takes its card with it, and says
// nothing more; the next advert has the screen.
TEST(SimulatedAds, AnAdvertDestroyedOnScreenTakesItsCardAndFreesTheScreen) {
    ServiceRig rig(quick());
    rig.initialized();
    auto first = rig.ads.createInterstitial("abcdefghij012345");
    auto second = rig.ads.createInterstitial("abcdefghij012345");
    // The second round runs the same steps after the first ad was destroyed on screen, and its
    // display proves that the screen was given back.
    for (auto* ad : {first.get(), second.get()}) {
        rig.listen(*ad);
        ad->load();
        rig.tw.step();
        ad->show(std::nullopt);
        rig.tw.step();
        ASSERT_TRUE(rig.ads.advertShowing());
        ad->destroy();
        EXPECT_FALSE(rig.ads.advertShowing());
        EXPECT_FALSE(rig.ads.closeAdvert());
    }
    const std::string info = " adUnitId=abcdefghij012345 adFormat=interstitial network=net revision=1";
    // No "closed" follows either "displayed": destroying an ad is not reported as the player
    // closing it.
    EXPECT_EQ(rig.heard, (Lines{"loaded" + info, "displayed" + info, "loaded" + info, "displayed" + info}));
}

TEST(SimulatedAds, AnAdDestroyedOrDroppedWhileLoadingNeverAnswers) {
    ServiceRig rig(quick());
    rig.initialized();
    auto destroyed = rig.ads.createInterstitial("abcdefghij012345");
    auto dropped = rig.ads.createInterstitial("abcdefghij012345");
    rig.listen(*destroyed);
    destroyed->load();
    dropped->load();
    destroyed->destroy();
    // The repeated destroy is harmless and leaves no second trace line.
    destroyed->destroy();
    dropped.reset();
    rig.tw.step();
    EXPECT_EQ(rig.heard, Lines{});
    EXPECT_EQ(rig.tw.lines(" ad.destroy "), (Lines{"0.008 ad.destroy ad1"}));
    // Even a destroyed ad may be asked to load; the refusal goes to the trace only and raises no
    // failure event.
    destroyed->load();
    EXPECT_EQ(rig.tw.lines(" ad.load ad1 refused"), (Lines{"0.017 ad.load ad1 refused \"destroyed\""}));
}

// An ad object kept by its owner after the service is gone does nothing, rather than touch it.
TEST(SimulatedAds, AnAdOutlivingItsServiceIsInert) {
    test::TestWorld tw;
    std::shared_ptr<InterstitialAd> ad;
    {
        SimulatedAdService ads(tw.world, quick());
        ad = ads.createInterstitial("abcdefghij012345");
        // The load is still pending when the block ends and the service goes, so the step after it
        // would be the moment for a late answer.
        ad->load();
    }
    tw.step();
    ad->load();
    ad->show(std::nullopt);
    ad->destroy();
    EXPECT_FALSE(ad->isReady());
    // The list ends with the first load, so none of the calls made after the service was gone left
    // a trace.
    EXPECT_EQ(tw.lines(" ad."), (Lines{"0.000 ad.create ad1 abcdefghij012345", "0.000 ad.load ad1"}));
}

}  // namespace
}  // namespace vantor
