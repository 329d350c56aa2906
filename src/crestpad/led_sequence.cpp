/*
 * Supplies the pad's three light sequences as constant tables, each built on the first call and
 * returned by reference. VantorCrestPad::PlaySteps walks them: it performs a step's actions in
 * order, then waits, and a step marked kEnd has no wait. Hero 9 is skipped in gun mode but its
 * step's wait remains, so the timing is the same in both modes.
 */
#include "crestpad/led_sequence.h"

namespace vantor::crestpad {

// Hero 1 is lit in step 3 and darkened in step 5, after 0.2 s. Hero 7 is lit in step 11; the last
// step has no wait, so the next pass darkens it after 0.1 + 0.1 = 0.2 s as well.
const LedSequence& chasePass() {
    // The light runs 1, 2, 3, 9, 8, 6, 4, 5, 7; each hero stays lit for two steps. Hero 7, lit
    // last, is darkened by the next pass.
    static const LedSequence steps = {
        {{}, 0.1},
        {{darken(7)}, 0.1},
        {{light(1)}, 0.1},
        {{light(2)}, 0.1},
        {{darken(1), light(3)}, 0.1},
        {{darken(2), light(9)}, 0.1},
        {{darken(3), light(8)}, 0.1},
        {{darken(9), light(6)}, 0.1},
        {{darken(8), light(4)}, 0.1},
        {{darken(6), light(5)}, 0.1},
        {{darken(4), light(7)}, 0.1},
        {{darken(5)}, kEnd},
    };
    return steps;
}

const LedSequence& finaleLights() {
    static const LedSequence steps = {
        {{}, 0.1},
        {{darken(kLeadHero), light(6)}, 0.2},
        {{light(7)}, 0.2},
        {{light(2)}, 0.2},
        {{light(1), light(3), light(4), light(5), light(8), light(9)}, 1.5},
        {{light(kAllHeroes)}, 2},
        {{light(kAllHeroes)}, 0.35},
        {{light(1), light(5), light(4)}, 0.35},
        {{darken(1), darken(5), darken(4), light(2), light(6), light(7)}, 0.35},
        {{darken(2), darken(6), darken(7), light(3), light(8), light(9)}, 0.75},
        {{light(3), light(8), light(9)}, 0.35},
        {{darken(3), darken(8), inBothModes(darken(9)), light(2), light(6), light(7)}, 0.35},
        {{darken(2), darken(6), darken(7), light(1), light(5), light(4)}, 0.35},
        {{darken(1), darken(5), darken(4), light(7)}, 0.2},
        {{light(5)}, 0.2},
        {{darken(7), light(4)}, 0.2},
        {{darken(5), light(6)}, 0.2},
        {{darken(4), light(8)}, 0.2},
        {{darken(6), light(9)}, 0.2},
        {{darken(8), light(3)}, 0.2},
        {{darken(9), light(2)}, 0.2},
        {{darken(3), light(1)}, 0.2},
        {{darken(2)}, 0.2},
        {{darken(1)}, 0.1},
        {{light(kAllHeroes)}, 1},
        {{light(kAllHeroes)}, 2},
        {{light(kAllHeroes)}, 2},
        {{darken(kAllHeroes)}, kEnd},
    };
    return steps;
}

// Order within a step matters: the first darkens every hero and then triggers 4, 6 and 8, which
// would go dark again the other way round. kAllHeroes does not cover the lead light, so that one
// gets its own darken one step after its trigger.
const LedSequence& summonLights() {
    static const LedSequence steps = {
        {{darken(kAllHeroes), trigger(4), trigger(6), trigger(8)}, 0.3},
        {{light(5), light(7), light(9)}, 0.3},
        {{light(1), light(2), light(3)}, 0.3},
        {{darken(2), darken(4), darken(5), darken(6), darken(7), darken(8), darken(9)}, 0.3},
        {{darken(1), darken(3), trigger(5), trigger(9)}, 0.3},
        {{darken(5), darken(9), trigger(4), trigger(8)}, 0.3},
        {{darken(4), darken(8), trigger(kLeadHero)}, 0.3},
        {{darken(kLeadHero), trigger(6)}, 0.3},
        {{darken(6), trigger(7)}, 0.3},
        {{darken(7), trigger(2)}, 0.3},
        {{darken(kAllHeroes)}, 0.3},
        {{trigger(kAllHeroes)}, 2},
        {{darken(kAllHeroes)}, kEnd},
    };
    return steps;
}

}  // namespace vantor::crestpad
