#pragma once
#include <string>

#include "util/motion.h"

namespace vantor::util {

// A burst of particles: its object's children, laid out on a circle, fly from `fromRadius` to
// `toRadius` canvas pixels out (the ease shapes the flight), growing from `fromScale` to
// `toScale` and fading from `fromAlpha` to `toAlpha` as time runs; until they fly (through the
// delay, and at the very start of a play) they are not shown. Child i of n starts at
// `angle` + 360 i / n degrees and turns by `spin` over a play; `spread` (0 to 1) makes every
// other and every third particle fall short by up to that share of the flight, so a burst is
// not a perfect ring; `face` turns each child along its way out (rays drawn along +x).
class Burst : public Motion {
public:
    float fromRadius = 0, toRadius = 400;
    float fromScale = 1, toScale = 1;
    float fromAlpha = 1, toAlpha = 0;
    float angle = 0, spin = 0, spread = 0;
    bool face = true;

protected:
    void show(float eased, float u) override;
    std::string_view traceEvent() const override { return "burst.play"; }
    std::string traceValues() const override;
};

}  // namespace vantor::util
