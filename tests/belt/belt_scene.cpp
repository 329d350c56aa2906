/*
 * Builds the belt fixture scene as JSON text, which BeltRig loads into a test world. One
 * SceneBuilder passes through the add functions, each of which creates objects and then points a
 * component's fields at them by path. The controller has a path of its own, while the card, title
 * and rear control components share the reader's. Some references reach objects that another
 * function adds, so the functions belong together and a path changed in one must still match in
 * the others.
 */
#include "belt/belt_scene.h"

#include "catalogue/belt_roster.h"
#include "belt/scene_builder.h"

namespace vantor::test {

namespace {
using namespace catalogue;
namespace paths = belt_paths;
using paths::under;

// The options reach the scene only as the three flags set below. The objects start the same in
// every variant, so with isCrestPad set the VantorCrestPad object is still off at load.
void addController(SceneBuilder& scene, const BeltSceneOptions& o) {
    for (auto name : {"Rotate", "Left", "Right"}) scene.component(under(paths::kController, name), "Animator");
    scene.rect(paths::kHandle, 800, 700, 320, 200).component(paths::kHandle, "Image");
    // The click is stored as data, naming the object, the component and the method to call, so
    // renaming the method means changing this string too.
    scene.component(paths::kHandle, "Button")["onClick"] = Json::array({callOp(paths::kController, "VantorDriverManager", "VantorHandleActive")});
    scene.rect(paths::kSwipe, 1700, 40, 160, 160).component(paths::kSwipe, "Image");
    scene.component(paths::kSwipe, "Button")["onClick"] = Json::array({callOp(paths::kController, "VantorDriverManager", "CrestPadSwip")});
    for (auto name : {"VantorSetSound", "LoopStandbySound"}) scene.sound(under(paths::kSounds, name));
    scene.object("CardSelecter", false).object("OstrelCardSelecter", false);
    scene.object("VantorDriver").object("OstrelDriver", false).object("VantorCrestPad", false);

    // This reference stays in use while later calls add to the scene in the functions below, so
    // SceneBuilder must keep it valid as the scene grows.
    Json& c = scene.component(paths::kController, "VantorDriverManager");
    c["VantorCard"] = refTo(paths::kReader);
    c["VantorAndOstrelChange"] = refTo(paths::kSwitchParts);
    c["VantorCrestPadManager"] = refTo(paths::kCrestPadParts);
    c["isOpen"] = o.isOpen;
    c["IsCrestPad"] = o.isCrestPad;
    c["IsOstrelCrestPad"] = o.isOstrelCrestPad;
    c["VantorRotateAnim"] = refTo(under(paths::kController, "Rotate"));
    c["VantorLeftAnim"] = refTo(under(paths::kController, "Left"));
    c["VantorRightAnim"] = refTo(under(paths::kController, "Right"));
    c["VantorSetSound"] = refTo(under(paths::kSounds, "VantorSetSound"));
    c["LoopStandbySound"] = refTo(under(paths::kSounds, "LoopStandbySound"));
    // Here one string is both the object's path at the scene's root and the name of the
    // controller's field.
    for (auto name : {"CardSelecter", "OstrelCardSelecter", "VantorDriver", "OstrelDriver", "VantorCrestPad"}) c[name] = refTo(name);
    c["DriverSwipImg"] = refTo(paths::kSwipe);
    c["DriverSpirte"] = kDriverSprite;
    c["CrestPadSpirte"] = kCrestPadSprite;
}

void addCard(SceneBuilder& scene) {
    Json& c = scene.component(paths::kReader, "VantorCard");
    for (auto name : kBeltCardSounds) {
        scene.sound(under(paths::kSounds, std::string(name)));
        c[std::string(name)] = refTo(under(paths::kSounds, std::string(name)));
    }
    // Every card starts off. BeltRig::insert puts one in by switching its object on, finding it as
    // the id followed by _Card, so the names made here must keep that form.
    for (auto& card : kBeltRoster) {
        scene.object(under(paths::kCards, beltCardObjectName(card)), false);
        c[beltCardObjectName(card)] = refTo(under(paths::kCards, beltCardObjectName(card)));
    }
    for (auto name : kEffects) {
        scene.object(under(paths::kEffects, std::string(name)), false);
        c[std::string(name)] = refTo(under(paths::kEffects, std::string(name)));
    }
}

void addTitle(SceneBuilder& scene) {
    Json& c = scene.component(paths::kReader, "VantorTitle");
    for (auto& title : kBeltTitleCalls) {
        scene.sound(under(paths::kTitles, std::string(title.name)));
        c[std::string(title.name)] = refTo(under(paths::kTitles, std::string(title.name)));
    }
    // These are the card objects addCard made, not copies, so one card switched on is seen by both
    // components.
    for (auto& card : kBeltRoster) c[beltCardObjectName(card)] = refTo(under(paths::kCards, beltCardObjectName(card)));
}

void addRaerControl(SceneBuilder& scene) {
    Json& c = scene.component(paths::kReader, "VantorRaerControl");
    scene.object(paths::kOpenDeck, false);
    c["OpenDeck"] = refTo(paths::kOpenDeck);
    // Each card of the roster gets a reader image here and a deck control in the next loop, both
    // off at the start, so a card added to the roster needs no change in this function.
    for (auto& card : kBeltRoster) {
        scene.object(under(paths::kReaderImages, readerImageName(card)), false);
        c[readerImageName(card)] = refTo(under(paths::kReaderImages, readerImageName(card)));
    }
    for (auto& card : kBeltRoster) {
        scene.object(under(paths::kDeck, deckControlName(card)), false);
        c[deckControlName(card)] = refTo(under(paths::kDeck, deckControlName(card)));
    }
    for (auto name : kEffectButtons) {
        scene.object(under(paths::kEffectButtons, std::string(name)), false);
        c[std::string(name)] = refTo(under(paths::kEffectButtons, std::string(name)));
    }
    // This field points among the effects, whose objects addCard creates, and not among the effect
    // buttons made just above.
    c["VTR_FVAF_EEF"] = refTo(under(paths::kEffects, "VTR_FVAF_EEF"));
}

// The crest pad and the variant switcher sit on inactive holders, so that they never wake and
// the trace holds only what the belt makes them do.
void addCrestPadAndSwitch(SceneBuilder& scene) {
    scene.object(paths::kCrestPadParts, false).object(paths::kSwitchParts, false);
    Json& pad = scene.component(paths::kCrestPadParts, "VantorCrestPad");
    pad["VantorDriverManager"] = refTo(paths::kController);
    scene.fillReferences(pad, paths::kCrestPadParts);
    Json& change = scene.component(paths::kSwitchParts, "VantorAndOstrelChange");
    change["VantorDriverManager"] = refTo(paths::kController);
    change["VantorCrestPadManager"] = refTo(paths::kCrestPadParts);
    // The pad is linked twice: this field takes the root object addController made, which can be
    // shown and hidden, while VantorCrestPadManager takes the inactive holder with the pad's
    // component.
    change["VantorCrestPad"] = refTo("VantorCrestPad");
    scene.fillReferences(change, paths::kSwitchParts);
}
}  // namespace

// BeltRig keeps one generated scene for each combination of the three flags. A new option that
// alters the scene must join its key as well, or two variants would share one text.
std::string beltSceneJson(const BeltSceneOptions& options) {
    SceneBuilder scene("BeltFixture");
    addController(scene, options);
    addCard(scene);
    addTitle(scene);
    addRaerControl(scene);
    addCrestPadAndSwitch(scene);
    return scene.json();
}

}  // namespace vantor::test
