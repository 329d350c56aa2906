#include "util/tween.h"

#include "platform/registry.h"
#include "platform/trace.h"
#include "platform/ui/image.h"

namespace vantor::util {

namespace {

float at(const std::vector<float>& v, std::size_t i) { return i < v.size() ? v[i] : 0.f; }

}  // namespace

void Tween::show(float eased, float) {
    Object* o = target.exists() ? target.get() : &object();
    float v[4];
    for (std::size_t i = 0; i < 4; ++i) v[i] = at(from, i) + (at(to, i) - at(from, i)) * eased;
    Transform& t = o->transform();
    if (property == "position") {
        t.loadLocal({v[0], v[1], v[2]}, t.localRotation(), t.localScale());
    } else if (property == "scale") {
        t.loadLocal(t.localPosition(), t.localRotation(), {v[0], v[1], v[2]});
    } else if (property == "rotation") {
        t.loadLocal(t.localPosition(), fromZAngle(v[0] * 3.14159265f / 180.f), t.localScale());
    } else if (Image* image = o->getComponent<Image>()) {
        Color c = image->color();
        if (property == "alpha") c.a = v[0];
        else if (property == "color") c = {v[0], v[1], v[2], v[3]};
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
