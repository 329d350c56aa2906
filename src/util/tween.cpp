/*
 * Resolves the property's name once on waking, then turns each eased progress value into a blend
 * of from and to, written either into the object's local transform or into its image's colour.
 */
#include "util/tween.h"

#include "platform/registry.h"
#include "platform/trace.h"
#include "platform/ui/image.h"

namespace vantor::util {

namespace {

float at(const std::vector<float>& v, std::size_t i) { return i < v.size() ? v[i] : 0.f; }

}  // namespace

void Tween::Awake() {
    Motion::Awake();
    // An unknown name resolves to Nothing, and show then only hands an image its present colour
    // back.
    moves_ = property == "position" ? Moves::Position
             : property == "scale"  ? Moves::Scale
             : property == "rotation" ? Moves::Rotation
             : property == "alpha"  ? Moves::Alpha
             : property == "color"  ? Moves::Color
                                    : Moves::Nothing;
}

void Tween::show(float eased, float) {
    Object* o = target.exists() ? target.get() : &object();
    float v[4];
    // From {2} to {6} at eased 0.25 gives v[0] = 3, while v[1] to v[3] stay 0.
    for (std::size_t i = 0; i < 4; ++i) v[i] = at(from, i) + (at(to, i) - at(from, i)) * eased;
    Transform& t = o->transform();
    switch (moves_) {
        case Moves::Position: t.loadLocal({v[0], v[1], v[2]}, t.localRotation(), t.localScale()); return;
        case Moves::Scale: t.loadLocal(t.localPosition(), t.localRotation(), {v[0], v[1], v[2]}); return;
        case Moves::Rotation: t.loadLocal(t.localPosition(), fromZAngle(v[0] * 3.14159265f / 180.f), t.localScale()); return;
        case Moves::Alpha:
        case Moves::Color:
        case Moves::Nothing: break;
    }
    if (Image* image = o->getComponent<Image>()) {
        // Starting from the present colour lets alpha keep r, g and b; "color" replaces all four,
        // so lists of three values end at alpha 0.
        Color c = image->color();
        if (moves_ == Moves::Alpha) c.a = v[0];
        else if (moves_ == Moves::Color) c = {v[0], v[1], v[2], v[3]};
        image->animateColor(c);
    }
}

std::string Tween::traceValues() const { return fmt::quoted(property); }

VANTOR_COMPONENT(Tween) {
    bindMotionFields<decltype(bind), Tween>(bind);
    bind.optionalField("target", &Tween::target);
    bind.field("property", &Tween::property).field("from", &Tween::from).field("to", &Tween::to);
}

}  // namespace vantor::util
