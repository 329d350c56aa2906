/*
 * Decides at start whether targetObject is visible by comparing two stored settings with
 * gameVersion, and records the closing in CloseObject.
 */
#include "shell/news_manager.h"

#include "platform/registry.h"
#include "platform/world.h"

namespace vantor {

void NewsManager::Start() {
    SettingsStore& settings = world().settings();
    std::string shownVersion = settings.getText(kVersionKey, "");
    std::int64_t closed = settings.getInt(kClosedKey, 0);
    // Both must hold: with closed at 1 and "1.0" stored, gameVersion "1.0" hides the object and
    // "1.1" shows it.
    if (closed == 1 && shownVersion == gameVersion) {
        targetObject->SetActive(false);
        return;
    }
    targetObject->SetActive(true);
    settings.setText(kVersionKey, gameVersion);
}

void NewsManager::CloseObject() {
    targetObject->SetActive(false);
    world().settings().setInt(kClosedKey, 1);
}

VANTOR_COMPONENT(NewsManager) {
    bind.op("CloseObject", &NewsManager::CloseObject);
    bind.field("targetObject", &NewsManager::targetObject).field("gameVersion", &NewsManager::gameVersion);
}

}  // namespace vantor
