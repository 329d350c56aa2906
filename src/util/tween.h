#pragma once
#include <string>
#include <vector>

#include "platform/component.h"
#include "util/motion.h"

namespace vantor::util {

// Moves one property of an object (its own, or `target`) from `from` to `to`: "position" and
// "scale" (x, y, z), "rotation" (degrees about z), "alpha" (its image's) or "color" (its
// image's r, g, b, a). Values left out of `from` and `to` are 0.
class Tween : public Motion {
public:
    ObjectRef target;  // unset: its own object
    std::string property = "alpha";
    std::vector<float> from, to;

    void Awake() override;

protected:
    void show(float eased, float u) override;
    std::string_view traceEvent() const override { return "tween.play"; }
    std::string traceValues() const override;

private:
    // The property as it is named, resolved once when the tween wakes, not compared as text in
    // every frame it moves.
    enum class Moves { Position, Scale, Rotation, Alpha, Color, Nothing };
    Moves moves_ = Moves::Nothing;
};

}  // namespace vantor::util
