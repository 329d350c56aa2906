// The mix a player hears on the shipped main scene, rendered offline and measured: every voice
// stands well over the loop it plays with, the voices sound equally loud, the loops start and
// stop without a click, and a device that leaves the screen takes its loop with it.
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

// The road is rendered once for all the checks below.
class MainSceneMix : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        TempDir dir;
        std::string wav = dir.file("mix.wav").string(), trace, err;
        int status = runSim({"--headless", "--scene", "Main", "--script", testFile("frontend/fixtures/mix_road.script").string(), "--until",
                             std::to_string(kUntil), "--settings", dir.file("settings.json").string(), "--render-audio", wav},
                            &trace, &err);
        ASSERT_EQ(status, 0) << err;
        plays_ = new Plays(readPlays(trace));
        mix_ = new Mix(readSound(wav));
    }
    static void TearDownTestSuite() {
        delete plays_;
        delete mix_;
        plays_ = nullptr;
        mix_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(mix_ && plays_) << "the road did not run"; }

    static double played(const std::string& player) {
        EXPECT_TRUE(plays_->played.count(player)) << player << " never played";
        return plays_->played[player];
    }
    static double stopped(const std::string& player) {
        EXPECT_TRUE(plays_->stopped.count(player)) << player << " never stopped";
        return plays_->stopped[player];
    }
    // A voice's span: from its play to the end of its clip.
    static Window voice(const std::string& player, const std::string& clip) {
        double at = played(player);
        return {at, at + clipSeconds(clip)};
    }

    static Plays* plays_;
    static Mix* mix_;
};
Plays* MainSceneMix::plays_ = nullptr;
Mix* MainSceneMix::mix_ = nullptr;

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
        double voice = mix_->level(p.voice), loop = mix_->level(p.loop);
        EXPECT_GT(loop, -60) << p.what << ": the loop is heard";
        EXPECT_GE(voice - loop, 12) << p.what << ": voice " << voice << " dBFS, loop " << loop << " dBFS";
    }
    double levels[] = {mix_->level(beltTitle), mix_->level(gunTitle), mix_->level(gunVoice)};
    auto [quietest, loudest] = std::minmax_element(std::begin(levels), std::end(levels));
    EXPECT_LE(*loudest - *quietest, 1.5) << "the voices are evened out to one loudness";
    EXPECT_LT(mix_->peak(gunVoice), 32767) << "no voice clips";
}

TEST_F(MainSceneMix, LoopsPulseAndWrapWithoutClicks) {
    Window beltLoop{played("Sounds/Belt/LoopStandbySound") + clipSeconds("belt/title/Valor_Rider"), stopped("Sounds/Belt/LoopStandbySound")};
    Window gunLoop{played("GunSounds/Modern1_Sound") + clipSeconds("gun/Modern1_Sound"), stopped("GunSounds/Ostrel_Loop_Sound")};
    // The gun's loop is seen past one whole turn, so its wrap is in the window too.
    ASSERT_GT(gunLoop.to - played("GunSounds/Ostrel_Loop_Sound"), clipSeconds("gun/standby"));
    for (Window w : {beltLoop, gunLoop}) {
        int peak = mix_->peak(w);
        ASSERT_GT(peak, 30) << "the loop sounds from " << w.from << " s";
        // A hum's own steps are a few hundredths of its peak; a pulse that started or stopped
        // at full level would step by all of it.
        EXPECT_LT(mix_->largestStep(w), peak / 5) << "from " << w.from << " s, peak " << peak;
    }
}

TEST_F(MainSceneMix, ADeviceThatLeavesTheScreenTakesItsLoopWithIt) {
    // After each switch only the new device's power-on voice sounds; once it ends, silence until
    // the next card is played.
    Window afterGun{played("GunSounds/OstrelOn") + clipSeconds("gun/power_on"), played("GunSounds/Valor_Rider")};
    Window afterBelt{played("Sounds/Belt/VantorOn") + clipSeconds("belt/power_on"), kUntil};
    EXPECT_GT(stopped("Sounds/Belt/LoopStandbySound"), played("Sounds/Belt/LoopStandbySound"));
    EXPECT_GT(stopped("GunSounds/Ostrel_Loop_Sound"), played("GunSounds/Ostrel_Loop_Sound"));
    for (Window w : {afterGun, afterBelt}) {
        ASSERT_GT(w.to - w.from, 0.1) << "a stretch to listen to from " << w.from << " s";
        EXPECT_LE(mix_->peak(w), 8) << "silence from " << w.from << " to " << w.to << " s";
    }
}

}  // namespace
}  // namespace vantor::test
