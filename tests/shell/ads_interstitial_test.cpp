/*
 * Plays the Adverts scene with its Ads_Interstitial component against the simulated service and
 * checks both what the component logs and what it asks of the service. A Road describes one course
 * of events: how the settings differ, what happens at which second, when to stop and which lines
 * must result. With the test settings the service initializes at 0.5 s, the ad loads 1 s later and
 * is displayed 0.1 s after that. Apart from this chain the component makes a delayed call 3 s
 * after its start, and many roads turn on which of the two comes first. The tests after the roads
 * cover scene reloads, a world without a service, and the account.
 */
#include <gtest/gtest.h>

#include "platform/registry.h"
#include "shell/ads_interstitial.h"
#include "shell_rig.h"

namespace vantor {
namespace {

using Lines = std::vector<std::string>;

// This and the next line repeat the key, unit id and network of the test settings, so they must
// change together with them.
const std::string kConfig = "appKey=0b1c2d3e4 adFormats=rewardedVideo network=testnet";
const std::string kAdInfo = "adUnitId=t3st5unit7abc9de adFormat=interstitial network=testnet";
// The component's warning while there is no ad object. It is compared byte for byte, so the text
// and the encoding of this source must stay as they are.
const std::string kNotCreated = "interstitialAd ยังไม่ถูกสร้าง! SDK ยังไม่ Init เสร็จหรือยังไม่พร้อมใช้งาน";

// The time is passed as text because the lines are compared as text: "0.500" and "0.5" are not the
// same.
std::string info(const std::string& time, const std::string& text) { return time + " log.info \"[App] " + text + "\""; }

// What every start logs before the service has answered.
Lines startLines() {
    // The warning comes last and still at 0.000: the component already asks for an ad during its
    // start, before the service can have answered. It appears once per start, and the delayed call
    // at 3 s does not repeat it.
    return {info("0.000", "Validating the advertising integration..."),
            info("0.000", "Advertising platform version: test mediation 2.0"),
            info("0.000", "Initializing the advertising service..."), "0.000 log.warning \"" + kNotCreated + "\""};
}

// Takes the left list by value, so the shared prefix from startLines or shownAtLoad is extended in
// a copy.
Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The road when the service initializes at 0.5 s and the ad loads 1 s later.
Lines shownAtLoad() {
    // The times add up from the test settings: initialized at 0.5, loaded at 0.5 + 1.0 = 1.5,
    // displayed at 1.5 + 0.1 = 1.6.
    return startLines() + Lines{info("0.500", "SDK Initialized Successfully with config: " + kConfig),
                                info("0.500", "Loading Interstitial Ad..."), info("1.500", "Interstitial Ad Loaded Successfully."),
                                info("1.500", "Showing Interstitial Ad..."), info("1.600", "Interstitial Ad Displayed.")};
}

// Calls one of the component's operations by its registered name and without arguments, so a
// renamed or unregistered operation breaks the roads that use it.
void callOp(test::ShellRig& rig, const std::string& op) {
    Component* ads = rig.tw.world.find("Ads")->getComponent<Ads_Interstitial>();
    Registry::instance().findOperation(*ads, op)->invoke(*ads, {});
}

struct Road {
    const char* name;
    std::function<void(SimulatedAdSettings&)> tune;
    std::vector<std::pair<double, std::function<void(test::ShellRig&)>>> actions;
    // The simulated second at which the run stops. To see what the delayed call does it must lie
    // beyond 3.0; 0.49 stops just before the service's answer at 0.5.
    double until;
    Lines logs;
    Lines adSteps;  // the service's steps that show which road was taken (ad.load, ad.ready, ad.show, ad.destroy)
};

std::vector<Road> roads() {
    auto same = [](SimulatedAdSettings&) {};
    // ASSERT inside these lambdas leaves only the lambda: the failure is recorded, but the road
    // runs on to its end.
    auto close = [](test::ShellRig& r) { ASSERT_TRUE(r.ads.closeAdvert()); };
    auto click = [](test::ShellRig& r) { ASSERT_TRUE(r.ads.clickAdvert()); };
    auto hide = [](test::ShellRig& r) { r.tw.world.find("Ads")->SetActive(false); };
    // The delayed call at 3.0 s shows up as an ad.ready line once an ad object exists. With
    // initialization at 2.5 the ad loads at 3.5, so the call finds it not ready and the loaded
    // notification shows it. With initialization at 3.5 there is no object at 3.0, hence no line.
    // In the closed road the calls at 2.5 add an ad.ready at once and another at 5.500, 3 s after
    // LoadAndShow, but no second ad.load. Disabling the object at 1.0 destroys the ad, yet the
    // delayed call still comes at 3.0.
    return {
        {"LoadedWithinThreeSecondsShowsOnTheLoadedNotificationAndTheDelayedCallDoesNothing", same, {}, 4.0, shownAtLoad(),
         {"0.500 ad.load ad1", "1.500 ad.ready ad1 true", "1.500 ad.show ad1", "3.000 ad.ready ad1 false"}},
        {"InitializedAfterTheDelayedCallShowsOnTheLoadedNotification",
         [](SimulatedAdSettings& s) { s.initializeDelay = 3.5; }, {}, 5.0,
         startLines() + Lines{info("3.500", "SDK Initialized Successfully with config: " + kConfig),
                              info("3.500", "Loading Interstitial Ad..."), info("4.500", "Interstitial Ad Loaded Successfully."),
                              info("4.500", "Showing Interstitial Ad..."), info("4.600", "Interstitial Ad Displayed.")},
         {"3.500 ad.load ad1", "4.500 ad.ready ad1 true", "4.500 ad.show ad1"}},
        {"StillLoadingAtTheDelayedCallShowsOnTheLoadedNotification",
         [](SimulatedAdSettings& s) { s.initializeDelay = 2.5; }, {}, 4.0,
         startLines() + Lines{info("2.500", "SDK Initialized Successfully with config: " + kConfig),
                              info("2.500", "Loading Interstitial Ad..."), info("3.500", "Interstitial Ad Loaded Successfully."),
                              info("3.500", "Showing Interstitial Ad..."), info("3.600", "Interstitial Ad Displayed.")},
         {"2.500 ad.load ad1", "3.000 ad.ready ad1 false", "3.500 ad.ready ad1 true", "3.500 ad.show ad1"}},
        {"ClosedAdvertIsNeitherLoadedNorShownAgain", same,
         {{2.0, close},
          {2.5, [](test::ShellRig& r) { callOp(r, "LoadInterstitialAds"), callOp(r, "ShowInterstitialAds"), callOp(r, "LoadAndShow"); }}},
         6.0, shownAtLoad() + Lines{info("2.000", "Interstitial Ad Closed.")},
         {"0.500 ad.load ad1", "1.500 ad.ready ad1 true", "1.500 ad.show ad1", "2.500 ad.ready ad1 false",
          "3.000 ad.ready ad1 false", "5.500 ad.ready ad1 false"}},
        {"InitializationFailureIsOneLineAndNothingAsksForALoadAgain",
         [](SimulatedAdSettings& s) { s.outcome = AdOutcome::InitFailure; }, {}, 6.0,
         startLines() + Lines{info("0.500", "SDK Initialization Failed with error: code=508 message=init refused")}, {}},
        {"LoadFailureIsOneLineWithoutRetryAndTheDelayedCallFindsNoAdReady",
         [](SimulatedAdSettings& s) { s.outcome = AdOutcome::LoadFailure; }, {}, 6.0,
         startLines() + Lines{info("0.500", "SDK Initialized Successfully with config: " + kConfig),
                              info("0.500", "Loading Interstitial Ad..."),
                              info("1.500", "Failed to Load Interstitial Ad - code=509 message=no fill")},
         {"0.500 ad.load ad1", "3.000 ad.ready ad1 false"}},
        {"DisplayFailureIsOneLineAndNoOtherAdIsShown",
         [](SimulatedAdSettings& s) { s.outcome = AdOutcome::DisplayFailure; }, {}, 6.0,
         startLines() + Lines{info("0.500", "SDK Initialized Successfully with config: " + kConfig),
                              info("0.500", "Loading Interstitial Ad..."), info("1.500", "Interstitial Ad Loaded Successfully."),
                              info("1.500", "Showing Interstitial Ad..."),
                              info("1.600", "Failed to Display Interstitial Ad - code=510 message=cannot display")},
         {"0.500 ad.load ad1", "1.500 ad.ready ad1 true", "1.500 ad.show ad1", "3.000 ad.ready ad1 false"}},
        {"InfoChangeClickAndCloseAreEachOneLine",
         [](SimulatedAdSettings& s) { s.infoChangedDelay = 0.3; }, {{2.0, click}, {2.5, close}}, 3.0,
         shownAtLoad() + Lines{info("1.800", "Interstitial Ad Info Changed - " + kAdInfo + " revision=2"),
                               info("2.000", "Interstitial Ad Clicked."), info("2.500", "Interstitial Ad Closed.")},
         {"0.500 ad.load ad1", "1.500 ad.ready ad1 true", "1.500 ad.show ad1", "3.000 ad.ready ad1 false"}},
        {"DisabledBeforeTheAdObjectExistsDoesNothing", same, {{0.25, hide}}, 0.49, startLines(), {}},
        {"DisabledWithAnAdObjectDestroysItThroughTheService", same, {{1.0, hide}}, 4.0,
         startLines() + Lines{info("0.500", "SDK Initialized Successfully with config: " + kConfig),
                              info("0.500", "Loading Interstitial Ad...")},
         {"0.500 ad.load ad1", "1.000 ad.destroy ad1", "3.000 ad.ready ad1 false"}},
    };
}

// The test library finds this through Road's namespace and prints the name; otherwise a failing
// case would be shown as raw bytes.
void PrintTo(const Road& r, std::ostream* os) { *os << r.name; }

class AdvertRoads : public ::testing::TestWithParam<Road> {};

TEST_P(AdvertRoads, LogAndServiceStepsInOrder) {
    const Road& road = GetParam();
    SimulatedAdSettings settings = test::testAdSettings();
    // The settings must be tuned before the rig is built, because it takes them in its
    // constructor.
    road.tune(settings);
    test::ShellRig rig(settings);
    rig.loadScene("Adverts");
    std::vector<test::ShellRig::Action> actions;
    // The copy act = act is needed because a name from a structured binding cannot be captured
    // directly before C++20. The rig is captured by reference, which is fine as the actions run
    // only inside the call below.
    for (auto& [at, act] : road.actions) actions.push_back({at, [&rig, act = act] { act(rig); }});
    rig.run(road.until, actions);
    // The whole log is compared, so a road also fails on a line it does not expect, such as a
    // retry after a failed load.
    EXPECT_EQ(rig.tw.logs(), road.logs);
    Lines steps;
    // Only four kinds of service steps are kept, so creation and initialization do not have to be
    // listed in every road. The spaces around each kind stop a longer step name from matching.
    for (auto& l : rig.tw.lines(" ad."))
        for (const char* kind : {" ad.load ", " ad.ready ", " ad.show ", " ad.destroy "})
            if (l.find(kind) != std::string::npos) steps.push_back(l);
    EXPECT_EQ(steps, road.adSteps);
}

// The road's name becomes part of the test's name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Ads, AdvertRoads, ::testing::ValuesIn(roads()),
                         [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

TEST(Ads, DisablingBeforeTheAdObjectExistsTracesOnlyTheHiddenObject) {
    test::ShellRig rig;
    rig.loadScene("Adverts");
    // From the moment of hiding, the empty piece lets every trace line through, so a destroy call
    // for an ad that was never created would show up here.
    rig.run(0.49, {{0.25, [&] { rig.tw.world.find("Ads")->SetActive(false); }}});
    EXPECT_EQ(rig.linesFrom(0.25, ""), (Lines{"0.250 object.active Ads false"}));
}

// The service outlives the scene; a component destroyed by a scene load must never hear from it.
TEST(Ads, AComponentGoneWithItsSceneIsNotCalledAndTheNewOneShowsItsOwnAdvert) {
    test::ShellRig rig;
    rig.loadScene("Adverts");
    // The new scene's component initializes at 0.258, one frame after the request, while the first
    // request is still pending. The service answers once, at 0.5, and exactly one log line and one
    // created ad mean that only the new component heard it.
    rig.run(2.5, {{0.25, [&] { rig.tw.world.requestScene("Adverts"); }}});
    EXPECT_EQ(rig.tw.lines("SDK Initialized"), (Lines{info("0.500", "SDK Initialized Successfully with config: " + kConfig)}));
    EXPECT_EQ(rig.tw.lines(" ad.create "), (Lines{"0.500 ad.create ad1 t3st5unit7abc9de"}));
    EXPECT_EQ(rig.tw.lines(" ad.initialize "),
              (Lines{"0.000 ad.initialize \"0b1c2d3e4\" rewardedVideo", "0.258 ad.initialize \"0b1c2d3e4\" rewardedVideo pending"}));
    EXPECT_EQ(rig.tw.lines("Displayed"), (Lines{info("1.600", "Interstitial Ad Displayed.")}));
}

TEST(Ads, EachSceneLoadShowsOneMoreAdvert) {
    test::ShellRig rig;
    rig.loadScene("Adverts");
    // The second component starts in the frame after the request, at 2.508, and goes through the
    // full delays again: 2.508 + 0.5 + 1.0 = 4.008 for the second ad.show.
    rig.run(6.0, {{2.0, [&] { rig.ads.closeAdvert(); }}, {2.5, [&] { rig.tw.world.requestScene("Adverts"); }}});
    EXPECT_EQ(rig.tw.lines(" ad.show "), (Lines{"1.500 ad.show ad1", "4.008 ad.show ad2"}));
    EXPECT_TRUE(rig.ads.advertShowing());
}

TEST(Ads, WithoutAnAdvertisingServiceTheStartOnlyWarns) {
    test::ShellRig rig;
    // Taken away before the scene loads, so the component never sees a service. It then skips
    // validation and initialization, and running to 4.0 shows that the delayed call adds nothing
    // to the single warning.
    rig.tw.world.setAds(nullptr);
    rig.loadScene("Adverts");
    rig.run(4.0);
    EXPECT_EQ(rig.tw.logs(), (Lines{"0.000 log.warning \"" + kNotCreated + "\""}));
}

TEST(Ads, TheIdentifiersComeFromTheAccountSettings) {
    SimulatedAdSettings settings = test::testAdSettings();
    // An account unlike the one in the test settings, so identifiers written into the component or
    // the scene would be noticed.
    settings.account = {"fedcba987", "zz99yy88xx77ww66"};
    test::ShellRig rig(settings);
    rig.loadScene("Adverts");
    rig.run(0.5);
    EXPECT_EQ(rig.tw.lines(" ad.initialize "), (Lines{"0.000 ad.initialize \"fedcba987\" rewardedVideo"}));
    EXPECT_EQ(rig.tw.lines(" ad.create "), (Lines{"0.500 ad.create ad1 zz99yy88xx77ww66"}));
}

}  // namespace
}  // namespace vantor
