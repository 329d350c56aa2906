#include "backend/navigation/back_key.h"

#include "backend/ads/simulated_ads.h"
#include "platform/registry.h"
#include "platform/world.h"

namespace vantor {

namespace {

// The scene's navigator, found by its registered name: the front ends stand below the
// components and know them only through the registry.
Component* findNavigator(const Object& object, const ClassInfo& navigator) {
    if (object.destroyed() || !object.activeInHierarchy()) return nullptr;
    for (auto& c : object.components())
        if (!c->destroyed() && Registry::instance().of(*c) == &navigator) return c.get();
    for (auto& child : object.children())
        if (Component* found = findNavigator(*child, navigator)) return found;
    return nullptr;
}

}  // namespace

void pressBack(World& world, SimulatedAdService* ads) {
    world.emit("input.back", "");
    if (ads && ads->closeAdvert()) return;
    const ClassInfo* navigator = Registry::instance().find("BackNavigator");
    const OpInfo* back = navigator ? navigator->op("Back") : nullptr;
    if (back)
        for (auto& root : world.roots())
            if (Component* found = findNavigator(*root, *navigator)) {
                world.guarded([&] { back->invoke(*found, {}); });
                return;
            }
    world.app().quit();
}

}  // namespace vantor
