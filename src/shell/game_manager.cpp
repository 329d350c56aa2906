#include "shell/game_manager.h"

#include <vector>

#include "platform/registry.h"
#include "platform/world.h"

namespace vantor {

Handle<GameManager> GameManager::instance;

void GameManager::Awake() {
    if (instance.exists()) {
        world().destroy(object());
        return;
    }
    instance = handle<GameManager>();
    world().keepAcrossLoads(object());
}

void GameManager::Start() { world().app().setTargetFrameRate(kTargetFrameRate); }

Handle<GameManager> GameManager::Instance(World& world) {
    if (!instance.exists()) {
        std::vector<GameManager*> found;
        for (auto& root : world.roots())
            if (!root->destroyed()) root->collect(found, false);
        instance = found.empty() ? Handle<GameManager>() : found.front()->handle<GameManager>();
    }
    if (!instance.exists()) {
        Object& carrier = world.createRoot("GameManager");
        // Waking the new component already claims the instance; claiming here as well keeps the
        // answer right even for a world that is not running yet.
        GameManager& manager = carrier.addComponent<GameManager>();
        instance = manager.handle<GameManager>();
        world.keepAcrossLoads(carrier);
    }
    return instance;
}

VANTOR_COMPONENT(GameManager) {}

}  // namespace vantor
