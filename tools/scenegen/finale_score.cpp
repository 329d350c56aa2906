#include "finale_score.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "crestpad/led_sequence.h"

namespace scenegen {

namespace {

namespace pad = vantor::crestpad;

constexpr double kWordsEnd = 2.0;
// A pentatonic run from C5: hero n rings note n - 1; the chords climb it.
constexpr double kNotes[] = {523.25, 587.33, 659.25, 783.99, 880.00, 1046.50, 1174.66, 1318.51, 1567.98, 1760.00, 2093.00};
// Each sound ends this long before the next step, so every step is heard starting afresh.
constexpr double kGap = 0.05;

json note(double at, double hz, double seconds, const char* wave, double volume, double fade) {
    return {{"at", at}, {"hz", hz}, {"seconds", seconds}, {"wave", wave}, {"volume", volume}, {"fade", fade}};
}

std::vector<int> litTargets(const pad::LedStep& step, bool gunMode) {
    std::vector<int> lit;
    for (const pad::LedAction& a : step.actions)
        if (a.op == pad::LedOp::Light && !(gunMode && a.target == 9 && !a.evenInGunMode)) lit.push_back(a.target);
    return lit;
}

}  // namespace

json finaleScore(bool gunMode) {
    json score = json::array();
    double at = 0;
    int chords = 0;
    for (const pad::LedStep& step : pad::finaleLights()) {
        if (!step.waitAfter) break;
        std::vector<int> lit = litTargets(step, gunMode);
        double room = *step.waitAfter - kGap;
        if (at >= kWordsEnd && !lit.empty()) {
            // Durations are kept to the millisecond, so the manifest reads plainly.
            auto ms = [](double s) { return std::round(s * 1000) / 1000; };
            if (std::find(lit.begin(), lit.end(), pad::kAllHeroes) != lit.end()) {
                double seconds = ms(std::min(room, 2.0));
                for (int degree : {0, 2, 4})
                    score.push_back(note(ms(at), kNotes[chords + degree], seconds, "hum", 0.05, ms(std::min(0.06, seconds / 3))));
                ++chords;
            } else {
                double seconds = ms(std::min(room, 0.3));
                for (int hero : lit)
                    if (hero >= 1) score.push_back(note(ms(at), kNotes[hero - 1], seconds, "sine", ms(0.12 / static_cast<double>(lit.size())), 0.02));
            }
        }
        at += *step.waitAfter;
    }
    return score;
}

}  // namespace scenegen
