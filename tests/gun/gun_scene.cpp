/*
 * Builds the JSON text of a small scene in which one object carries both gun components. The
 * helpers walk the roster's tables, create an object for each name and store a reference to it in
 * the component field of the same name, so that a table and the scene cannot drift apart. The
 * builder collects all of it and is turned into text at the end.
 */
#include "gun/gun_scene.h"

#include "catalogue/gun_roster.h"
#include "belt/scene_builder.h"

namespace vantor::test {

namespace {
using namespace catalogue;
namespace paths = gun_paths;
using paths::under;

template <std::size_t N>
void addSounds(SceneBuilder& scene, Json& fields, const std::array<std::string_view, N>& names) {
    for (auto name : names) {
        std::string path = under(paths::kSounds, std::string(name));
        scene.sound(path);
        fields[std::string(name)] = refTo(path);
    }
}

void addCard(SceneBuilder& scene) {
    scene.rect(paths::kTrigger, 900, 600, 200, 200).component(paths::kTrigger, "Image");
    scene.component(paths::kTrigger, "Button")["onClick"] = Json::array({callOp(paths::kGun, "OstrelCard", "Driver")});
    // Held by reference while sounds, cards and buttons are added below, so the builder must keep
    // a component's fields in place as the scene grows.
    Json& c = scene.component(paths::kGun, "OstrelCard");
    addSounds(scene, c, kGunTitleCalls);
    addSounds(scene, c, kGunStandbyLoops);
    addSounds(scene, c, kGunVoices);
    for (auto& card : kGunRoster) {
        std::string path = under(paths::kCards, gunCardObjectName(card));
        // Cards and buttons start inactive: an inserted card is an active one, and showing a
        // button that is already active would leave no line in the trace.
        scene.object(path, false);
        c[gunCardObjectName(card)] = refTo(path);
    }
    for (auto name : kGunButtons) {
        std::string path = under(paths::kButtons, std::string(name));
        scene.object(path, false);
        c[std::string(name)] = refTo(path);
    }
}

void addRaerControl(SceneBuilder& scene) {
    Json& c = scene.component(paths::kGun, "OstrelRaerControl");
    for (auto [parent, role] : {std::pair{paths::kReaderImages, kReaderImageRole}, {paths::kDeck, kDeckControlRole}})
        for (auto stem : kGunReaderStems) {
            // One name serves as both the object's name under its parent and the field's name.
            std::string name = roleName(stem, role), path = under(parent, name);
            scene.object(path, false);
            c[name] = refTo(path);
        }
}
}  // namespace

std::string gunSceneJson() {
    SceneBuilder scene("GunFixture");
    addCard(scene);
    addRaerControl(scene);
    return scene.json();
}

}  // namespace vantor::test
