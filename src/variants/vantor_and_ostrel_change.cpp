/*
 * Dresses the scene in a look picked by name from the catalogue: a belt, a belt with the crest pad
 * beside it, or a gun. ChangeDriver first undoes what earlier looks replaced, then remembers the
 * choice, which later decides the look the pad comes on with. Two snapshots, one of the pad and
 * one of the plate, card pictures and pitches, are taken before the first change and emptied when
 * restored. The bindings at the end build many field names from the catalogue's tables, so a
 * table's order is also the order of the matching list.
 */
#include "variants/vantor_and_ostrel_change.h"

#include <algorithm>
#include <span>

#include "catalogue/looks_table.h"

#include "belt/vantor_driver_manager.h"
#include "crestpad/vantor_crest_pad.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/registry.h"

namespace vantor {

namespace {

using Change = VantorAndOstrelChange;
namespace cat = catalogue;

// The gun's view of the crest pad stands at the pad's own size.
constexpr float kCrestPadScale = 0.75f;
// What the pitch lowering bound in the scenes lowers to: the dark belt's sounds play lower,
// though not a full half.
constexpr float kDarkBeltPitch = 0.875f;

// Index 0 stands for the pad's own look beside a belt, so the gun's fallback in padLookOnGun is
// index 1, which must exist.
static_assert(cat::kPadLookCount > 1, "the gun needs a pad look of its own heroes in pad_looks.tsv");

// The crest pad's buttons whose pictures, lights and players the pad looks reuse, in slot order.
constexpr const char* kPadSlotNames[Change::kPadSlots] = {"Modern1", "Modern2", "Modern3", "Modern4", "Modern5",
                                                          "Modern6", "Modern7", "Modern8", "Vantor"};

// The result points into cat::kLooks itself, not at a copy, which lets ChangeDriver turn it back
// into an index; null when no look has the name.
const cat::Look* lookNamed(const std::string& name) {
    for (const cat::Look& look : cat::kLooks)
        if (look.name == name) return &look;
    return nullptr;
}

// A look like the dark belt's replaces what the other looks leave: the clear plate, the card
// pictures or the pitch.
bool replacesMore(const cat::Look& look) {
    return look.clearPlate != cat::kNoLookField || look.card != cat::kNoLookField || look.pitch != 1.f;
}

// Every image in the list must be set, as none is checked here, unlike the pad's pictures.
void fill(const std::vector<Ref<Image>>& images, const Sprite& sprite) {
    for (const auto& image : images) image->setSprite(sprite);
}

void show(const ObjectRef& object) { object->SetActive(true); }
void hide(const ObjectRef& object) { object->SetActive(false); }

// The pad's pictures are optional fields, so a missing one is skipped rather than used.
void setSpriteIfPresent(const Ref<Image>& image, const Sprite& sprite) {
    if (image.exists()) image->setSprite(sprite);
}

// Colours all the images, or none of them when one is missing.
void colourAllOrNone(std::span<const Ref<Image>> images, int r, int g, int b, int a) {
    if (!std::all_of(images.begin(), images.end(), [](const Ref<Image>& i) { return i.exists(); })) return;
    // Channels come in as 0 to 255 and are stored as fractions: 51 becomes 0.2, 255 becomes 1.
    const Color colour{static_cast<float>(r) / 255.f, static_cast<float>(g) / 255.f,
                       static_cast<float>(b) / 255.f, static_cast<float>(a) / 255.f};
    for (const auto& image : images) image->setColor(colour);
}

}  // namespace

// Sized from the catalogue up front, because the bindings hand out references to single elements
// by index.
VantorAndOstrelChange::VantorAndOstrelChange()
    : LookSprites(cat::kLookSpriteFieldCount), PadBaseSprites(cat::kPadBaseCount), PadHeroes(cat::kPadHeroCount) {}

// An unknown name changes nothing: the current look, the snapshots and chosen_ all stay.
void VantorAndOstrelChange::ChangeDriver(std::string name) {
    const cat::Look* look = lookNamed(name);
    if (!look) return;
    const bool belt = look->device != cat::LookDevice::Gun;
    // A belt look starts from the pad's own pictures and clips, so they return before another pad
    // look may be put on. Choosing a gun leaves the pad alone until OstrelCrestPadOn.
    if (belt) restoreBeltPadLook();
    // Skipped when the new look replaces more as well, so the snapshot from before the first such
    // look lasts until a plain one is chosen.
    if (!replacesMore(*look)) restoreWhatDarkReplaced();
    // The look's position in the table, 2 for the third row. It must be set before the switch,
    // since showCrestPadBesideBelt reads it through padLookBesideBelt.
    chosen_ = static_cast<std::size_t>(look - cat::kLooks.data());
    switch (look->device) {
        case cat::LookDevice::Belt: showBelt(*look); break;
        case cat::LookDevice::CrestPad: showCrestPadBesideBelt(*look); break;
        case cat::LookDevice::Gun: showGun(*look); break;
    }
    // Comes after the belt is dressed; a gun makes its own OstrelOn call in showGun.
    if (belt) VantorDriverManager->BeltOn();
}

void VantorAndOstrelChange::showBelt(const cat::Look& look) {
    show(Vantor);
    dressBelt(look);
    VantorOn->Play();
    setMainScale(look.scale);
}

// The look's parts in its own order (the dark belt's wears the standard reader plate before its
// right button), then what it replaces beyond them.
void VantorAndOstrelChange::dressBelt(const cat::Look& look) {
    // Must run before the plate, the cards and the pitches are overwritten below.
    if (replacesMore(look)) keepWhatDarkReplaces();
    // Fills apply in table order, so if two name the same list the later sprite stays.
    for (const cat::LookFill& f : look.fills) fill(BeltPictureLists[f.list], LookSprites[f.sprite]);
    if (look.clearPlate != cat::kNoLookField) VantorClearPlate->setSprite(LookSprites[look.clearPlate]);
    if (look.card != cat::kNoLookField) {
        Vantor_Card_Img_Header->setSprite(LookSprites[look.card]);
        Vantor_Card_Img->setSprite(LookSprites[look.card]);
    }
    if (look.pitch != 1.f) lowerPitch(look.pitch);
}

void VantorAndOstrelChange::showGun(const cat::Look& look) {
    show(Ostrel);
    // Only the fills and the scale of a gun look are used; plate, card and pitch are applied by
    // dressBelt alone.
    for (const cat::LookFill& f : look.fills) fill(GunPictureLists[f.list], LookSprites[f.sprite]);
    OstrelOn->Play();
    VantorDriverManager->OstrelOn();
    setMainScale(look.scale);
}

// The two side parts give way to the pad, its base and its UI, while the belt stays shown.
// VantorOn is not played here: playCrestPadOn supplies the power-on sound.
void VantorAndOstrelChange::showCrestPadBesideBelt(const cat::Look& look) {
    playCrestPadOn();
    show(SideBase);
    hide(VantorLeftPart);
    hide(VantorRightPart);
    show(VantorCrestPad);
    show(CrestPadUI);
    show(Vantor);
    dressBelt(look);
    setMainScale(look.scale);
}

void VantorAndOstrelChange::setMainScale(float value) { MainScale->SetValue(value); }

// Takes no snapshot, so a later restore resets only the players that an earlier ChangeDriver kept.
void VantorAndOstrelChange::SetAllAudioPitchToHalf() { lowerPitch(kDarkBeltPitch); }

// Sets the pitch rather than multiplying it, so a second call at 0.875 still leaves 0.875. The
// collect arguments must match those in keepWhatDarkReplaces, or a player could be lowered without
// its old pitch being kept.
void VantorAndOstrelChange::lowerPitch(float pitch) {
    std::vector<AudioSource*> players;
    parentTransform->object().collect<AudioSource>(players, false);
    for (AudioSource* player : players) player->setPitch(pitch);
}

void VantorAndOstrelChange::keepWhatDarkReplaces() {
    // With the flag off no snapshot is made, and restoreWhatDarkReplaced has nothing to put back.
    if (!RestoreAfterDarkBelt) return;
    // Filled only once: a second such look in a row would otherwise record the first one's
    // pictures as those to restore.
    if (!beforeDark_) beforeDark_ = BeforeDark{VantorClearPlate->sprite(), Vantor_Card_Img_Header->sprite(), Vantor_Card_Img->sprite(), {}};
    // The players the lowering is about to collect; one already kept keeps its first pitch.
    std::vector<AudioSource*> players;
    parentTransform->object().collect<AudioSource>(players, false);
    // A player kept at 1 and since lowered to 0.875 is found here and stays at 1; one collected
    // for the first time is added with its present pitch.
    auto& kept = beforeDark_->pitches;
    for (AudioSource* player : players)
        if (std::none_of(kept.begin(), kept.end(), [&](const auto& k) { return k.first.get() == player; }))
            kept.emplace_back(player->handle<AudioSource>(), player->pitch());
}

void VantorAndOstrelChange::restoreWhatDarkReplaced() {
    if (!beforeDark_) return;
    VantorClearPlate->setSprite(beforeDark_->clearPlate);
    Vantor_Card_Img_Header->setSprite(beforeDark_->cardHeader);
    Vantor_Card_Img->setSprite(beforeDark_->card);
    // A player may have gone since it was kept, which its handle tells.
    for (auto& [player, pitch] : beforeDark_->pitches)
        if (player.exists()) player->setPitch(pitch);
    // Emptied so that the next look of this kind takes a fresh snapshot and a repeated restore
    // does nothing.
    beforeDark_.reset();
}

// Records the pad only while no record is held, so two pad looks in a row still lead back to the
// pad's own state, not to the first of them.
void VantorAndOstrelChange::keepBeltPadLook() {
    if (beltPadLook_) return;
    OwnPadLook look;
    look.base = CrestPadBase->sprite();
    for (std::size_t i = 0; i < kPadSlots; ++i) {
        // The comma keeps both reads under the one check, so a missing picture is never touched.
        if (PadButtonImages[i].exists()) look.buttons[i] = PadButtonImages[i]->sprite(), look.buttonColours[i] = PadButtonImages[i]->color();
        if (PadLEDImages[i].exists()) look.leds[i] = PadLEDImages[i]->sprite(), look.ledColours[i] = PadLEDImages[i]->color();
        if (PadOverlayImages[i].exists()) look.overlays[i] = PadOverlayImages[i]->sprite(), look.overlayColours[i] = PadOverlayImages[i]->color();
        // The players are bound as required fields, hence no check here or on restoring.
        look.calls[i] = PadCallPlayers[i]->clip();
    }
    for (std::size_t i = 0; i < kSummonSlots; ++i) look.summons[i] = PadSummonPlayers[i]->clip();
    // Gun mode hides this button, so whether it was shown belongs to the record.
    look.modern9Shown = Modern9Button->activeSelf();
    beltPadLook_ = look;
}

// The mirror of keepBeltPadLook: whatever putPadLookOn comes to change must be added to both.
void VantorAndOstrelChange::restoreBeltPadLook() {
    if (!beltPadLook_) return;
    const OwnPadLook& look = *beltPadLook_;
    CrestPadBase->setSprite(look.base);
    for (std::size_t i = 0; i < kPadSlots; ++i) {
        if (PadButtonImages[i].exists()) PadButtonImages[i]->setSprite(look.buttons[i]), PadButtonImages[i]->setColor(look.buttonColours[i]);
        if (PadLEDImages[i].exists()) PadLEDImages[i]->setSprite(look.leds[i]), PadLEDImages[i]->setColor(look.ledColours[i]);
        if (PadOverlayImages[i].exists()) PadOverlayImages[i]->setSprite(look.overlays[i]), PadOverlayImages[i]->setColor(look.overlayColours[i]);
        PadCallPlayers[i]->setClip(look.calls[i]);
    }
    for (std::size_t i = 0; i < kSummonSlots; ++i) PadSummonPlayers[i]->setClip(look.summons[i]);
    Modern9Button->SetActive(look.modern9Shown);
    // Last, because look refers into the record that this destroys.
    beltPadLook_.reset();
}

// The chosen gun's pad look; before any gun is chosen, the first gun's.
std::size_t VantorAndOstrelChange::padLookOnGun() const {
    // Only the latest choice is remembered, so a belt chosen after a gun also leads to the table's
    // first gun below.
    if (chosen_ && cat::kLooks[*chosen_].device == cat::LookDevice::Gun) return cat::kLooks[*chosen_].padLook;
    for (const cat::Look& look : cat::kLooks)
        if (look.device == cat::LookDevice::Gun) return look.padLook;
    return 1;
}

// The pad look the chosen belt look gives the pad beside it; 0, the pad's own, before any.
std::size_t VantorAndOstrelChange::padLookBesideBelt() const {
    // A gun as the latest choice gives 0 too, since its pad look belongs to gun mode.
    return chosen_ && cat::kLooks[*chosen_].device != cat::LookDevice::Gun ? cat::kLooks[*chosen_].padLook : 0;
}

// Gun mode applies whatever was chosen last, so the ninth button goes and the scale becomes 0.75.
void VantorAndOstrelChange::OstrelCrestPadOn() { putPadLookOn(padLookOnGun(), true); }

// Beside a belt the pad wears its own look unless the belt's look names another, which then
// comes up with the pad's power-on sound as the gun's does.
void VantorAndOstrelChange::playCrestPadOn() {
    // putPadLookOn plays CrestPadOn itself, so either branch sounds it once.
    if (std::size_t padLook = padLookBesideBelt(); padLook != 0)
        putPadLookOn(padLook, false);
    else
        CrestPadOn->Play();
}

// In gun mode the pad leaves its ninth hero out and stands at its own size.
void VantorAndOstrelChange::putPadLookOn(std::size_t padLook, bool gunMode) {
    const cat::PadLook& look = cat::kPadLooks[padLook];
    // Has to precede every change below, the hiding of the ninth button included, or the pad's own
    // state would be lost.
    keepBeltPadLook();
    CrestPadOn->Play();
    if (gunMode) hide(Modern9Button);
    CrestPadBase->setSprite(PadBaseSprites[look.base]);
    // Two lookups: the look gives a hero index for the slot, and that index picks the assets. If
    // look.heroes[0] is 5, slot 0 gets the button, LED and call of PadHeroes[5].
    auto hero = [&](std::size_t slot) -> const PadHeroAssets& { return PadHeroes[look.heroes[slot]]; };
    for (std::size_t i = 0; i < kPadSlots; ++i) setSpriteIfPresent(PadButtonImages[i], hero(i).button);
    for (std::size_t i = 0; i < kPadSlots; ++i) setSpriteIfPresent(PadLEDImages[i], hero(i).led);
    // The overlays have no sprites of their own: they show the LED pictures.
    for (std::size_t i = 0; i < kPadSlots; ++i) setSpriteIfPresent(PadOverlayImages[i], hero(i).led);
    for (std::size_t i = 0; i < kPadSlots; ++i) PadCallPlayers[i]->setClip(hero(i).call);
    // The summon players follow the first kSummonSlots slots, so the heroes there need the summon
    // clip that is bound only for heroes marked as summoning.
    for (std::size_t i = 0; i < kSummonSlots; ++i) PadSummonPlayers[i]->setClip(hero(i).summon);
    // Painting goes through the three colour operations, so one missing picture leaves its whole
    // family in its old colours, though the sprites were set.
    auto paint = [this](void (Change::*colour)(int, int, int, int), const std::array<int, 4>& c) {
        (this->*colour)(c[0], c[1], c[2], c[3]);
    };
    paint(&Change::CrestPadButtonColour, look.buttonColour);
    paint(&Change::CrestPadLEDColour, look.ledColour);
    paint(&Change::CrestPadOverlayColour, look.overlayColour);
    // Called once the new pictures, clips and colours are all in place.
    VantorCrestPadManager->ResetLED();
    // Beside a belt the scale is left to showCrestPadBesideBelt, which sets the look's own.
    if (gunMode) setMainScale(kCrestPadScale);
}

// Like the two below, also callable from scenes. It keeps no record, so a colour set before any
// pad look is on becomes part of what keepBeltPadLook records.
void VantorAndOstrelChange::CrestPadButtonColour(int r, int g, int b, int a) {
    colourAllOrNone(PadButtonImages, r, g, b, a);
}

void VantorAndOstrelChange::CrestPadLEDColour(int r, int g, int b, int a) {
    colourAllOrNone(PadLEDImages, r, g, b, a);
}

void VantorAndOstrelChange::CrestPadOverlayColour(int r, int g, int b, int a) {
    colourAllOrNone(PadOverlayImages, r, g, b, a);
}

namespace {

// Binds one family of fields named after a list of names (e.g. "<slot>_LED_Image" for every
// slot), the i-th name to the i-th place.
template <class Names, class Place>
void bindFamily(ClassBinder<Change>& bind, const Names& names, std::size_t count, const char* prefix, const char* suffix,
                Place place, bool optional = false) {
    // For slot 0, an empty prefix and the suffix "_LED_Image" give "Modern1_LED_Image". The
    // accessor copies place and i, so it does not depend on this loop, and returns a reference to
    // reach the component's own element.
    for (std::size_t i = 0; i < count; ++i)
        bind.fieldAt(std::string(prefix) + std::string(names[i]) + suffix,
                     [place, i](Change& c) -> auto& { return place(c, i); }, optional);
}

constexpr bool kOptional = true;

// Lifts the ids out of the hero table, because bindFamily needs a list whose elements are the
// names themselves.
std::array<std::string_view, cat::kPadHeroCount> padHeroIds() {
    std::array<std::string_view, cat::kPadHeroCount> ids{};
    for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = cat::kPadHeroes[i].id;
    return ids;
}

// The heroes on the pad looks' hero buttons, which have summon calls.
std::vector<std::size_t> summoningHeroes() {
    // Indices rather than ids, as the same index serves both cat::kPadHeroes and PadHeroes.
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < cat::kPadHeroCount; ++i)
        if (cat::kPadHeroes[i].summons) out.push_back(i);
    return out;
}

}  // namespace

// Entry i of a catalogue table is bound to place i of the matching list, the same index the looks
// use, so reordering a table moves names and places together. The built names must stay as scenes
// spell them.
VANTOR_COMPONENT(VantorAndOstrelChange) {
    using C = VantorAndOstrelChange;
    bind.field("Vantor", &C::Vantor).field("Ostrel", &C::Ostrel).field("VantorOn", &C::VantorOn).field("OstrelOn", &C::OstrelOn);
    // The part name goes in the middle: a part "X" is bound as "OstrelDriverXList", and below as
    // "VantorXList".
    bindFamily(bind, cat::kGunParts, C::kLookParts, "OstrelDriver", "List",
               [](C& c, std::size_t i) -> auto& { return c.GunPictureLists[i]; });
    bindFamily(bind, cat::kBeltParts, C::kLookParts, "Vantor", "List",
               [](C& c, std::size_t i) -> auto& { return c.BeltPictureLists[i]; });
    bind.field("VantorClearPlate", &C::VantorClearPlate);
    for (std::size_t i = 0; i < cat::kLookSpriteFieldCount; ++i)
        bind.fieldAt(std::string(cat::kLookSprites[i].field), [i](C& c) -> auto& { return c.LookSprites[i]; });
    bind.field("SideBase", &C::SideBase)
        .field("VantorLeftPart", &C::VantorLeftPart)
        .field("VantorRightPart", &C::VantorRightPart)
        .field("CrestPadUI", &C::CrestPadUI)
        .field("CrestPadOn", &C::CrestPadOn)
        .field("VantorCrestPad", &C::VantorCrestPad)
        .field("VantorDriverManager", &C::VantorDriverManager)
        .field("VantorCrestPadManager", &C::VantorCrestPadManager)
        .field("CrestPadBase", &C::CrestPadBase);
    bindFamily(bind, cat::kPadBaseFields, cat::kPadBaseCount, "", "", [](C& c, std::size_t i) -> auto& { return c.PadBaseSprites[i]; });
    const auto heroes = padHeroIds();
    // Turns a member pointer into an accessor, so the button, LED and call families differ only in
    // the member they name.
    auto hero = [](auto member) { return [member](C& c, std::size_t i) -> auto& { return c.PadHeroes[i].*member; }; };
    // The slots' button, LED and overlay pictures are optional, which is why the code above checks
    // them; hero sprites and sounds are not.
    bindFamily(bind, kPadSlotNames, C::kPadSlots, "", "_Image", [](C& c, std::size_t i) -> auto& { return c.PadButtonImages[i]; }, kOptional);
    bindFamily(bind, heroes, cat::kPadHeroCount, "", "_Sprite", hero(&C::PadHeroAssets::button));
    bindFamily(bind, kPadSlotNames, C::kPadSlots, "", "_LED_Image", [](C& c, std::size_t i) -> auto& { return c.PadLEDImages[i]; }, kOptional);
    bindFamily(bind, heroes, cat::kPadHeroCount, "", "_LED_Sprite", hero(&C::PadHeroAssets::led));
    bindFamily(bind, kPadSlotNames, C::kPadSlots, "", "_Overlay_Image", [](C& c, std::size_t i) -> auto& { return c.PadOverlayImages[i]; }, kOptional);
    bind.field("Vantor_Card_Img_Header", &C::Vantor_Card_Img_Header).field("Vantor_Card_Img", &C::Vantor_Card_Img);
    bindFamily(bind, kPadSlotNames, C::kPadSlots, "", "Sound", [](C& c, std::size_t i) -> auto& { return c.PadCallPlayers[i]; });
    bindFamily(bind, heroes, cat::kPadHeroCount, "", "Sound", hero(&C::PadHeroAssets::call));
    // Uses only the first kSummonSlots slot names, in step with the summon loops above.
    bindFamily(bind, kPadSlotNames, C::kSummonSlots, "", "_Final", [](C& c, std::size_t i) -> auto& { return c.PadSummonPlayers[i]; });
    // Heroes that do not summon get no "_Final" field, and their summon clip stays as constructed.
    for (std::size_t i : summoningHeroes())
        bind.fieldAt(std::string(cat::kPadHeroes[i].id) + "_Final", [i](C& c) -> auto& { return c.PadHeroes[i].summon; });
    bind.field("Modern9Button", &C::Modern9Button)
        .field("parentTransform", &C::parentTransform)
        .field("MainScale", &C::MainScale)
        .field("RestoreAfterDarkBelt", &C::RestoreAfterDarkBelt);
    bind.op("ChangeDriver", &C::ChangeDriver)
        .op("SetAllAudioPitchToHalf", &C::SetAllAudioPitchToHalf)
        .op("OstrelCrestPadOn", &C::OstrelCrestPadOn)
        .op("CrestPadButtonColour", &C::CrestPadButtonColour)
        .op("CrestPadLEDColour", &C::CrestPadLEDColour)
        .op("CrestPadOverlayColour", &C::CrestPadOverlayColour);
}

}  // namespace vantor
