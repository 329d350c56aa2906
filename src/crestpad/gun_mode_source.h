#pragma once
#include <string_view>

namespace vantor {

// What the crest pad asks of the belt controller it is bound to: whether the gun's look is on,
// so the pad leaves its ninth hero out. The pad's own folder declares it, so the pad needs nothing
// of the belt's; the belt controller answers it.
class GunModeSource {
public:
    static constexpr std::string_view kSceneClass = "VantorDriverManager";
    virtual bool isGunMode() const = 0;

protected:
    ~GunModeSource() = default;
};

}  // namespace vantor
