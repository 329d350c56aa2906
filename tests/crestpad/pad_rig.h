#pragma once
#include <set>
#include <string>
#include <vector>

#include "belt/vantor_driver_manager.h"
#include "crestpad/vantor_crest_pad.h"
#include "support/fixture.h"

namespace vantor::test {

// A crest pad built in code on the virtual clock, next to a real belt controller for gun mode.
// Its parts are children of "Pad" named after the fields they fill ("Pad/Modern3Anim"). The
// animators have no controller: they only trace what they are told. Hero buttons start
// touchable, the lead-hero, function and cancel buttons untouchable, as a scene sets them.
class PadRig {
public:
    explicit PadRig(bool gunMode = false);

    TestWorld tw;
    VantorDriverManager& belt;
    VantorCrestPad& pad;

    Image& heroImage(int hero) { return *pad.ModernSLImage.at(hero - 1); }

    // Runs frames up to that time; what the test does next happens at that frame's time.
    void at(double seconds) { tw.runUntil(seconds); }
    // The heroes that the set needs, touched in order 1 to 9.
    void touchRequiredHeroes();
    // Collects the set, touches the lead hero and runs the finale to its end.
    void reachFinaleMode(double leadTouchAt);

    // Where the trace stands now, to look only at what follows.
    std::size_t mark() const { return tw.trace.lines.size(); }

    // The trace from a mark in the pad's own words, one entry per frame that changed something:
    // "2.050 +oV -1 -2 +V". Lights: +N lit (state "Default" then a trigger), -N darkened ("Default"
    // alone), ^N triggered alone; N is a hero number, V the lead-hero light, F the function light,
    // oN / oV an overlay. Sounds: play:Name, stop:Name. Touch flags: on:Name, off:Name.
    std::vector<std::string> steps(std::size_t from = 0) const;

    // The hero, lead-hero and function lights (not the overlays) lit at the end of the trace, replayed from a mark.
    std::set<std::string> lit(std::size_t from = 0) const;
};

// Trace time text of a moment, as the trace writes it.
std::string timeText(double seconds);

}  // namespace vantor::test
