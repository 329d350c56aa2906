// The mix a player hears on the shipped main scene, rendered offline and measured: every voice
// stands well over the loop it plays with, the voices sound equally loud, the loops pulse and
// wrap without a click, a device that leaves the screen takes its loop with it, and the
// finale's lights sound in step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "media_files.h"
#include "support/fixture.h"

namespace vantor::test {
namespace {

constexpr double kUntil = 10.6;

// When each player was last played and stopped, from the trace.
struct Plays {
    std::map<std::string, double> played, stopped;
};

Plays readPlays(const std::string& trace) {
    Plays p;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string time, event, path;
        words >> time >> event >> path;
        if (event == "sound.play") p.played[path] = std::stod(time);
        if (event == "sound.stop") p.stopped[path] = std::stod(time);
    }
    return p;
}

// A clip's length, from the file the build made for it.
double clipSeconds(const std::string& clip) {
    Sound s = readSound(std::filesystem::path(VANTOR_GENERATED_DIR) / "sounds" / (clip + ".wav"));
    return s.rate ? static_cast<double>(s.level.size()) / s.rate : 0;
}

struct Window {
    double from, to;
};

class Mix {
public:
    explicit Mix(Sound s) : sound_(std::move(s)) {}

    // dBFS of the stretches that sound within the window: the RMS of its 20 ms blocks that come
    // within 20 dB of its loudest, so the gaps between words and between a loop's pulses do not
    // count.
    double level(Window w) const {
        std::vector<double> powers;
        for (std::int64_t at = sample(w.from); at + block() <= sample(w.to); at += block()) {
            double sum = 0;
            for (std::int64_t i = at; i < at + block(); ++i) sum += std::pow(sound_.first[static_cast<std::size_t>(i)] / 32768.0, 2);
            powers.push_back(sum / static_cast<double>(block()));
        }
        if (powers.empty()) return -200;
        double loudest = *std::max_element(powers.begin(), powers.end()), sum = 0;
        int n = 0;
        for (double p : powers)
            if (p >= loudest / 100) sum += p, ++n;
        return 10 * std::log10(std::max(sum / n, 1e-20));
    }
    int peak(Window w) const {
        int p = 0;
        for (std::int64_t i = sample(w.from); i < sample(w.to); ++i) p = std::max(p, std::abs(sound_.first[static_cast<std::size_t>(i)]));
        return p;
    }
    // The largest step from one sample to the next: a click is a step the wave itself never takes.
    int largestStep(Window w) const {
        int step = 0;
        for (std::int64_t i = sample(w.from) + 1; i < sample(w.to); ++i)
            step = std::max(step, std::abs(sound_.first[static_cast<std::size_t>(i)] - sound_.first[static_cast<std::size_t>(i - 1)]));
        return step;
    }

private:
    std::int64_t sample(double seconds) const {
        return std::clamp<std::int64_t>(std::llround(seconds * sound_.rate), 0, static_cast<std::int64_t>(sound_.first.size()));
    }
    std::int64_t block() const { return sound_.rate / 50; }
    Sound sound_;
};

// A road through the main scene, rendered: its trace's plays and stops, and its mix.
class Road {
public:
    Road(const std::string& script, double until) : until_(until) {
        TempDir dir;
        std::string wav = dir.file("mix.wav").string(), err;
        int status = runSim({"--headless", "--scene", "Main", "--script", testFile("frontend/fixtures/" + script).string(), "--until",
                             std::to_string(until), "--settings", dir.file("settings.json").string(), "--render-audio", wav},
                            &trace_, &err);
        EXPECT_EQ(status, 0) << err;
        plays_ = readPlays(trace_);
        mix_ = std::make_unique<Mix>(readSound(wav));
    }
    const Mix& mix() const { return *mix_; }
    const std::string& trace() const { return trace_; }
    double until() const { return until_; }

    double played(const std::string& player) const { return when(plays_.played, player, "played"); }
    double stopped(const std::string& player) const { return when(plays_.stopped, player, "stopped"); }
    // A voice's span: from its play to the end of its clip.
    Window voice(const std::string& player, const std::string& clip) const {
        double at = played(player);
        return {at, at + clipSeconds(clip)};
    }

private:
    static double when(const std::map<std::string, double>& times, const std::string& player, const char* what) {
        auto it = times.find(player);
        EXPECT_NE(it, times.end()) << player << " never " << what;
        return it == times.end() ? 0 : it->second;
    }
    double until_;
    std::string trace_;
    Plays plays_;
    std::unique_ptr<Mix> mix_;
};

// Belt card, switch to the gun, gun card and FIRE, switch back to the belt.
class MainSceneMix : public ::testing::Test {
protected:
    Road road_{"mix_road.script", kUntil};
    const Mix& mix() const { return road_.mix(); }
    double played(const std::string& player) const { return road_.played(player); }
    double stopped(const std::string& player) const { return road_.stopped(player); }
    Window voice(const std::string& player, const std::string& clip) const { return road_.voice(player, clip); }
};

TEST_F(MainSceneMix, VoicesStandTwelveDecibelsOverTheLoopsAtOneLoudness) {
    Window beltTitle = voice("Sounds/Belt/Valor_Rider", "belt/title/Valor_Rider");
    Window gunTitle = voice("GunSounds/Valor_Rider", "gun/title/Valor_Rider");
    Window gunVoice = voice("GunSounds/Modern1_Sound", "gun/Modern1_Sound");
    // Each loop alone: after the voices it came with, until the device switch stops it.
    Window beltLoop{beltTitle.to, stopped("Sounds/Belt/LoopStandbySound")};
    Window gunLoop{gunVoice.to, stopped("GunSounds/Ostrel_Loop_Sound")};
    ASSERT_GT(beltLoop.to - beltLoop.from, 0.5);
    ASSERT_GT(gunLoop.to - gunLoop.from, 0.5);
    EXPECT_LT(played("GunSounds/Ostrel_Loop_Sound"), gunVoice.to) << "the gun's loop starts while its voice still plays";

    struct Pair {
        const char* what;
        Window voice, loop;
    };
    const Pair pairs[] = {{"the belt's title call over its standby loop", beltTitle, beltLoop},
                          {"the gun's title call against its loop", gunTitle, gunLoop},
                          {"the gun's card voice over its loop", gunVoice, gunLoop}};
    for (const Pair& p : pairs) {
        double voice = mix().level(p.voice), loop = mix().level(p.loop);
        EXPECT_GT(loop, -60) << p.what << ": the loop is heard";
        EXPECT_GE(voice - loop, 12) << p.what << ": voice " << voice << " dBFS, loop " << loop << " dBFS";
    }
    double levels[] = {mix().level(beltTitle), mix().level(gunTitle), mix().level(gunVoice)};
    auto [quietest, loudest] = std::minmax_element(std::begin(levels), std::end(levels));
    EXPECT_LE(*loudest - *quietest, 1.5) << "the voices are evened out to one loudness";
    EXPECT_LT(mix().peak(gunVoice), 32767) << "no voice clips";
}

TEST_F(MainSceneMix, LoopsPulseAndWrapWithoutClicks) {
    Window beltLoop{played("Sounds/Belt/LoopStandbySound") + clipSeconds("belt/title/Valor_Rider"), stopped("Sounds/Belt/LoopStandbySound")};
    Window gunLoop{played("GunSounds/Modern1_Sound") + clipSeconds("gun/Modern1_Sound"), stopped("GunSounds/Ostrel_Loop_Sound")};
    // The gun's loop is seen past one whole turn, so its wrap is in the window too.
    ASSERT_GT(gunLoop.to - played("GunSounds/Ostrel_Loop_Sound"), clipSeconds("gun/standby"));
    for (Window w : {beltLoop, gunLoop}) {
        int peak = mix().peak(w);
        ASSERT_GT(peak, 30) << "the loop sounds from " << w.from << " s";
        // A hum's own steps are a few hundredths of its peak; a pulse that started or stopped
        // at full level would step by all of it.
        EXPECT_LT(mix().largestStep(w), peak / 5) << "from " << w.from << " s, peak " << peak;
    }
}

TEST_F(MainSceneMix, ADeviceThatLeavesTheScreenTakesItsLoopWithIt) {
    // After each switch only the new device's power-on voice sounds; once it ends, silence until
    // the next card is played (on the gun, until the trigger's own click).
    Window afterGun{played("GunSounds/OstrelOn") + clipSeconds("gun/power_on"), played("TouchSounds/TriggerSound")};
    Window afterBelt{played("Sounds/Belt/VantorOn") + clipSeconds("belt/power_on"), kUntil};
    EXPECT_GT(stopped("Sounds/Belt/LoopStandbySound"), played("Sounds/Belt/LoopStandbySound"));
    EXPECT_GT(stopped("GunSounds/Ostrel_Loop_Sound"), played("GunSounds/Ostrel_Loop_Sound"));
    for (Window w : {afterGun, afterBelt}) {
        ASSERT_GT(w.to - w.from, 0.1) << "a stretch to listen to from " << w.from << " s";
        EXPECT_LE(mix().peak(w), 8) << "silence from " << w.from << " to " << w.to << " s";
    }
}

// The crest pad's heroes, then the lead hero's finale, on the belt's pad and on the gun's.
struct PadRoad {
    const char* script;
    const char* lastHero;  // the player and the clip of the touch that completes the set
    const char* lastHeroClip;
    friend void PrintTo(const PadRoad& r, std::ostream* os) { *os << r.script; }
};

class CrestPadMix : public ::testing::TestWithParam<PadRoad> {
protected:
    static constexpr double kShow = 14.15;  // the finale's light routine, from the lead hero's touch
    Road road_{GetParam().script, 4.8 + kShow + 0.45};

    // The times of the light steps that light a hero, from the trace.
    std::vector<double> lightSteps(double from, double to) const {
        std::vector<double> out;
        std::istringstream in(road_.trace());
        for (std::string line; std::getline(in, line);) {
            if (line.find(" anim.trigger ") == std::string::npos || line.find("_LED_Image \"IsTouchTrigger\"") == std::string::npos) continue;
            double t = std::stod(line.substr(0, line.find(' ')));
            if (t >= from && t < to && (out.empty() || out.back() != t)) out.push_back(t);
        }
        return out;
    }
};

INSTANTIATE_TEST_SUITE_P(Pads, CrestPadMix,
                         ::testing::Values(PadRoad{"finale_road.script", "Sounds/Pad/Modern6Sound", "pad/Modern6"},
                                           PadRoad{"gun_finale_road.script", "Sounds/Pad/Modern8Sound", "pad/gun/NeoModern1AllyB"}),
                         [](const auto& info) { return info.index == 0 ? std::string("BeltPad") : std::string("GunPad"); });

TEST_P(CrestPadMix, TheLastHerosCallStandsOverTheBeeping) {
    Window call = road_.voice(GetParam().lastHero, GetParam().lastHeroClip);
    EXPECT_EQ(road_.played("Sounds/Pad/PiPiPiSound"), call.from) << "the set completes with the ninth touch";
    Window beeping{call.to, road_.stopped("Sounds/Pad/PiPiPiSound")};
    ASSERT_GT(beeping.to - beeping.from, 0.5);
    double voice = road_.mix().level(call), beep = road_.mix().level(beeping);
    EXPECT_GT(beep, -60) << "the beeping is heard";
    EXPECT_GE(voice - beep, 12) << "call " << voice << " dBFS, beeping " << beep << " dBFS";
}

TEST_P(CrestPadMix, TheFinalesLightShowSoundsInStepWithItsLights) {
    double start = road_.played("Sounds/Pad/FinalValorRderVantorSound");
    // After the words, every step that lights a hero starts a sound of its own: the mix is
    // quiet just before the step and sounds within 10 ms of it.
    std::vector<double> steps = lightSteps(start + 2.0, start + kShow);
    ASSERT_GE(steps.size(), 15u) << "the show's lit steps after the words";
    for (double t : steps) {
        double before = road_.mix().level({t - 0.03, t}), after = road_.mix().level({t, t + 0.04});
        EXPECT_GT(after, -45) << "a sound with the step at " << t << " s";
        EXPECT_GE(after - before, 10) << "the sound starts with the step at " << t << " s";
        EXPECT_LE(road_.mix().peak({t, t + 0.01}), road_.mix().peak({t + 0.01, t + 0.04})) << "rising at " << t << " s, not ringing on";
    }
    // And the music ends with the lights.
    Window after{start + kShow, road_.until()};
    EXPECT_LE(road_.mix().peak(after), 8) << "silence after the show";
}

}  // namespace
}  // namespace vantor::test
