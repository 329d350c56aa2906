#include "util/easing.h"

#include <cmath>

namespace vantor::util {

namespace {

constexpr float kPi = 3.14159265f;

float linear(float u) { return u; }
float inQuad(float u) { return u * u; }
float outQuad(float u) { return 1 - (1 - u) * (1 - u); }
float inOutQuad(float u) { return u < 0.5f ? 2 * u * u : 1 - 2 * (1 - u) * (1 - u); }
float inCubic(float u) { return u * u * u; }
float outCubic(float u) { return 1 - (1 - u) * (1 - u) * (1 - u); }
// Overshoots a little past the end and settles back, as a thing flung into place does.
float outBack(float u) {
    constexpr float k = 1.70158f;
    float v = u - 1;
    return 1 + (k + 1) * v * v * v + k * v * v;
}
// Seven swings, each smaller than the last, ending where it began.
float shake(float u) { return std::sin(u * 7 * 2 * kPi) * (1 - u); }
// Up to the end value and back again.
float pulse(float u) { return std::sin(u * kPi); }

struct Named {
    std::string_view name;
    Ease ease;
};
constexpr Named kEases[] = {{"linear", linear},   {"inQuad", inQuad},     {"outQuad", outQuad}, {"inOutQuad", inOutQuad},
                            {"inCubic", inCubic}, {"outCubic", outCubic}, {"outBack", outBack}, {"shake", shake},
                            {"pulse", pulse}};

}  // namespace

std::optional<Ease> easeNamed(std::string_view name) {
    for (const Named& n : kEases)
        if (n.name == name) return n.ease;
    return std::nullopt;
}

}  // namespace vantor::util
