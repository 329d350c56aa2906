#include "util/burst.h"

#include <cmath>

#include "platform/registry.h"
#include "platform/ui/image.h"

namespace vantor::util {

namespace {

constexpr float kRadiansPerDegree = 3.14159265f / 180.f;

// How far short of the whole flight particle i falls, as a share of `spread`: a fixed pattern
// over the indices, so every showing is the same.
float shortfall(std::size_t i) { return static_cast<float>((i % 2) + (i % 3)) / 3.f; }

}  // namespace

void Burst::show(float eased, float u) {
    const auto& children = object().children();
    if (children.empty()) return;
    float n = static_cast<float>(children.size());
    float scale = fromScale + (toScale - fromScale) * u;
    // Particles show once they fly: none waits on screen through the burst's delay.
    float alpha = u == 0 ? 0 : fromAlpha + (toAlpha - fromAlpha) * u;
    for (std::size_t i = 0; i < children.size(); ++i) {
        Object& child = *children[i];
        float degrees = angle + 360.f * static_cast<float>(i) / n + spin * u;
        float radius = fromRadius + (toRadius - fromRadius) * eased * (1 - spread * shortfall(i));
        float a = degrees * kRadiansPerDegree;
        Transform& t = child.transform();
        Quat turn = face ? fromZAngle(a) : t.localRotation();
        // The canvas's y grows down, so a positive angle turns clockwise on screen.
        t.loadLocal({radius * std::cos(a), radius * std::sin(a), 0}, turn, {scale, scale, 1});
        if (Image* image = child.getComponent<Image>()) {
            Color c = image->color();
            c.a = alpha;
            image->animateColor(c);
        }
    }
}

std::string Burst::traceValues() const { return std::to_string(object().children().size()); }

VANTOR_COMPONENT(Burst) {
    bindMotionFields<decltype(bind), Burst>(bind);
    bind.field("fromRadius", &Burst::fromRadius).field("toRadius", &Burst::toRadius);
    bind.field("fromScale", &Burst::fromScale).field("toScale", &Burst::toScale);
    bind.field("fromAlpha", &Burst::fromAlpha).field("toAlpha", &Burst::toAlpha);
    bind.field("angle", &Burst::angle).field("spin", &Burst::spin).field("spread", &Burst::spread).field("face", &Burst::face);
}

}  // namespace vantor::util
