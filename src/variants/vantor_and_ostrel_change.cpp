#include "variants/vantor_and_ostrel_change.h"

#include <algorithm>
#include <span>

#include "belt/vantor_driver_manager.h"
#include "crestpad/vantor_crest_pad.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/registry.h"

namespace vantor {

namespace {

using Change = VantorAndOstrelChange;

constexpr float kBeltScale = 1.15f;
constexpr float kGunScale = 0.85f;
constexpr float kCrestPadScale = 0.75f;
// The dark belt's sounds play lower, though not a full half.
constexpr float kDarkBeltPitch = 0.875f;

// The gun's crest-pad roster: each slot reuses the belt pad's button, lights and players
// (named after the slot) for one of the gun's heroes (named after the hero), in slot order.
struct GunPadSlot {
    const char* slot;
    const char* gunHero;
};
constexpr GunPadSlot kGunPadRoster[Change::kPadSlots] = {
    {"Modern1", "Modern2AllyC"}, {"Modern2", "Modern3AllyK"}, {"Modern3", "Modern4AllyD"},
    {"Modern4", "Modern5AllyD"}, {"Modern5", "Modern6AllyJ"}, {"Modern6", "Modern7AllyI"},
    {"Modern7", "Modern9AllyD"}, {"Modern8", "NeoModern1AllyB"}, {"Vantor", "Ostrel"},
};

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
    const Color colour{static_cast<float>(r) / 255.f, static_cast<float>(g) / 255.f,
                       static_cast<float>(b) / 255.f, static_cast<float>(a) / 255.f};
    for (const auto& image : images) image->setColor(colour);
}

}  // namespace

void VantorAndOstrelChange::ChangeDriver(std::string name) {
    const bool belt = name == "Vantor" || name == "NeoVantor" || name == "DarkVantor" || name == "Vantor Crest Pad";
    if (belt) restoreBeltPadLook();
    const bool known = belt || name == "NeoOstrel" || name == "Ostrel";
    if (known && name != "DarkVantor") restoreWhatDarkReplaced();
    if (name == "Vantor") {
        showBelt(VantorFront2Plate, VantorFrontPlate, VantorLButton, VantorRButton, VantorRaerPlate);
    } else if (name == "NeoVantor") {
        showBelt(NeoVantorFront2Plate, NeoVantorFrontPlate, NeoVantorLButton, NeoVantorRButton, NeoVantorRaerPlate);
    } else if (name == "DarkVantor") {
        showDarkBelt();
    } else if (name == "NeoOstrel") {
        // The gun's looks go crosswise to the belt's: the new gun wears the unprefixed sprites.
        showGun(OstrelDriverBase, OstrelDriverPlate, OstrelDriverTop, OstrelDriverTopPlate, OstrelDriverTriggerButton);
    } else if (name == "Ostrel") {
        showGun(NeoOstrelDriverBase, NeoOstrelDriverPlate, NeoOstrelDriverTop, NeoOstrelDriverTopPlate,
                NeoOstrelDriverTriggerButton);
    } else if (name == "Vantor Crest Pad") {
        showCrestPadBesideBelt();
    }
    if (belt) VantorDriverManager->BeltOn();
}

void VantorAndOstrelChange::showBelt(const Sprite& front2, const Sprite& front, const Sprite& lButton,
                                     const Sprite& rButton, const Sprite& raerPlate) {
    show(Vantor);
    fill(VantorFront2PlateList, front2);
    fill(VantorFrontPlateList, front);
    fill(VantorLButtonList, lButton);
    fill(VantorRButtonList, rButton);
    fill(VantorRaerPlateList, raerPlate);
    VantorOn->Play();
    setMainScale(kBeltScale);
}

void VantorAndOstrelChange::showDarkBelt() {
    keepWhatDarkReplaces();
    show(Vantor);
    fill(VantorFront2PlateList, DarkVantorFront2Plate);
    fill(VantorFrontPlateList, DarkVantorFrontPlate);
    fill(VantorLButtonList, DarkVantorLButton);
    // The dark belt has no reader plate of its own; it keeps the standard one.
    fill(VantorRaerPlateList, VantorRaerPlate);
    fill(VantorRButtonList, DarkVantorRButton);
    VantorClearPlate->setSprite(DarkVantorClearPlate);
    Vantor_Card_Img_Header->setSprite(Dark_Vantor_Card_Sprite);
    Vantor_Card_Img->setSprite(Dark_Vantor_Card_Sprite);
    SetAllAudioPitchToHalf();
    VantorOn->Play();
    setMainScale(kBeltScale);
}

void VantorAndOstrelChange::showGun(const Sprite& base, const Sprite& plate, const Sprite& top,
                                    const Sprite& topPlate, const Sprite& triggerButton) {
    show(Ostrel);
    fill(OstrelDriverBaseList, base);
    fill(OstrelDriverPlateList, plate);
    fill(OstrelDriverTopList, top);
    fill(OstrelDriverTopPlateList, topPlate);
    fill(OstrelDriverTriggerButtonList, triggerButton);
    OstrelOn->Play();
    VantorDriverManager->OstrelOn();
    setMainScale(kGunScale);
}

void VantorAndOstrelChange::showCrestPadBesideBelt() {
    CrestPadOn->Play();
    show(SideBase);
    hide(VantorLeftPart);
    hide(VantorRightPart);
    show(VantorCrestPad);
    show(CrestPadUI);
    show(Vantor);
    fill(VantorFront2PlateList, VantorFront2Plate);
    fill(VantorFrontPlateList, VantorFrontPlate);
    fill(VantorLButtonList, VantorLButton);
    fill(VantorRButtonList, VantorRButton);
    fill(VantorRaerPlateList, VantorRaerPlate);
    setMainScale(kCrestPadScale);
}

void VantorAndOstrelChange::setMainScale(float value) { MainScale->SetValue(value); }

void VantorAndOstrelChange::SetAllAudioPitchToHalf() {
    std::vector<AudioSource*> players;
    parentTransform->object().collect<AudioSource>(players, false);
    for (AudioSource* player : players) player->setPitch(kDarkBeltPitch);
}

void VantorAndOstrelChange::keepWhatDarkReplaces() {
    if (!RestoreAfterDarkBelt) return;
    if (!beforeDark_) beforeDark_ = BeforeDark{VantorClearPlate->sprite(), Vantor_Card_Img_Header->sprite(), Vantor_Card_Img->sprite(), {}};
    // The players the lowering is about to collect; one already kept keeps its first pitch.
    std::vector<AudioSource*> players;
    parentTransform->object().collect<AudioSource>(players, false);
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
    for (auto& [player, pitch] : beforeDark_->pitches)
        if (player.exists()) player->setPitch(pitch);
    beforeDark_.reset();
}

void VantorAndOstrelChange::keepBeltPadLook() {
    if (beltPadLook_) return;
    PadLook look;
    look.base = CrestPadBase->sprite();
    for (std::size_t i = 0; i < kPadSlots; ++i) {
        if (PadButtonImages[i].exists()) look.buttons[i] = PadButtonImages[i]->sprite(), look.buttonColours[i] = PadButtonImages[i]->color();
        if (PadLEDImages[i].exists()) look.leds[i] = PadLEDImages[i]->sprite(), look.ledColours[i] = PadLEDImages[i]->color();
        if (PadOverlayImages[i].exists()) look.overlays[i] = PadOverlayImages[i]->sprite(), look.overlayColours[i] = PadOverlayImages[i]->color();
        look.calls[i] = PadCallPlayers[i]->clip();
    }
    for (std::size_t i = 0; i < kSummonSlots; ++i) look.summons[i] = PadSummonPlayers[i]->clip();
    look.modern9Shown = Modern9Button->activeSelf();
    beltPadLook_ = look;
}

void VantorAndOstrelChange::restoreBeltPadLook() {
    if (!beltPadLook_) return;
    const PadLook& look = *beltPadLook_;
    CrestPadBase->setSprite(look.base);
    for (std::size_t i = 0; i < kPadSlots; ++i) {
        if (PadButtonImages[i].exists()) PadButtonImages[i]->setSprite(look.buttons[i]), PadButtonImages[i]->setColor(look.buttonColours[i]);
        if (PadLEDImages[i].exists()) PadLEDImages[i]->setSprite(look.leds[i]), PadLEDImages[i]->setColor(look.ledColours[i]);
        if (PadOverlayImages[i].exists()) PadOverlayImages[i]->setSprite(look.overlays[i]), PadOverlayImages[i]->setColor(look.overlayColours[i]);
        PadCallPlayers[i]->setClip(look.calls[i]);
    }
    for (std::size_t i = 0; i < kSummonSlots; ++i) PadSummonPlayers[i]->setClip(look.summons[i]);
    Modern9Button->SetActive(look.modern9Shown);
    beltPadLook_.reset();
}

void VantorAndOstrelChange::OstrelCrestPadOn() {
    keepBeltPadLook();
    CrestPadOn->Play();
    hide(Modern9Button);
    CrestPadBase->setSprite(OstrelCrestPadBase);
    for (std::size_t i = 0; i < kPadSlots; ++i) setSpriteIfPresent(PadButtonImages[i], GunButtonSprites[i]);
    for (std::size_t i = 0; i < kPadSlots; ++i) setSpriteIfPresent(PadLEDImages[i], GunLEDSprites[i]);
    // The overlays have no sprites of their own: they show the LED pictures.
    for (std::size_t i = 0; i < kPadSlots; ++i) setSpriteIfPresent(PadOverlayImages[i], GunLEDSprites[i]);
    for (std::size_t i = 0; i < kPadSlots; ++i) PadCallPlayers[i]->setClip(GunCallClips[i]);
    for (std::size_t i = 0; i < kSummonSlots; ++i) PadSummonPlayers[i]->setClip(GunSummonClips[i]);
    CrestPadButtonColour(77, 143, 147, 39);
    CrestPadLEDColour(0, 255, 255, 0);
    CrestPadOverlayColour(0, 255, 255, 0);
    VantorCrestPadManager->ResetLED();
    setMainScale(kCrestPadScale);
}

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

// Binds one slot family (e.g. "<slot>_LED_Image" for every slot) in slot order.
template <class Member>
void bindSlots(ClassBinder<Change>& bind, Member member, std::size_t count, bool bySlot, const char* suffix,
               bool optional = false) {
    for (std::size_t i = 0; i < count; ++i) {
        const GunPadSlot& row = kGunPadRoster[i];
        std::string name = std::string(bySlot ? row.slot : row.gunHero) + suffix;
        bind.fieldAt(std::move(name), [member, i](Change& c) -> auto& { return (c.*member)[i]; }, optional);
    }
}

constexpr bool kBySlot = true;
constexpr bool kByGunHero = false;
constexpr bool kOptional = true;

}  // namespace

VANTOR_COMPONENT(VantorAndOstrelChange) {
    using C = VantorAndOstrelChange;
    bind.field("Vantor", &C::Vantor)
        .field("Ostrel", &C::Ostrel)
        .field("VantorOn", &C::VantorOn)
        .field("OstrelOn", &C::OstrelOn)
        .field("OstrelDriverBaseList", &C::OstrelDriverBaseList)
        .field("OstrelDriverPlateList", &C::OstrelDriverPlateList)
        .field("OstrelDriverTopList", &C::OstrelDriverTopList)
        .field("OstrelDriverTopPlateList", &C::OstrelDriverTopPlateList)
        .field("OstrelDriverTriggerButtonList", &C::OstrelDriverTriggerButtonList)
        .field("OstrelDriverBase", &C::OstrelDriverBase)
        .field("OstrelDriverPlate", &C::OstrelDriverPlate)
        .field("OstrelDriverTop", &C::OstrelDriverTop)
        .field("OstrelDriverTopPlate", &C::OstrelDriverTopPlate)
        .field("OstrelDriverTriggerButton", &C::OstrelDriverTriggerButton)
        .field("NeoOstrelDriverBase", &C::NeoOstrelDriverBase)
        .field("NeoOstrelDriverPlate", &C::NeoOstrelDriverPlate)
        .field("NeoOstrelDriverTop", &C::NeoOstrelDriverTop)
        .field("NeoOstrelDriverTopPlate", &C::NeoOstrelDriverTopPlate)
        .field("NeoOstrelDriverTriggerButton", &C::NeoOstrelDriverTriggerButton)
        .field("VantorFront2PlateList", &C::VantorFront2PlateList)
        .field("VantorFrontPlateList", &C::VantorFrontPlateList)
        .field("VantorLButtonList", &C::VantorLButtonList)
        .field("VantorRButtonList", &C::VantorRButtonList)
        .field("VantorRaerPlateList", &C::VantorRaerPlateList)
        .field("VantorClearPlate", &C::VantorClearPlate)
        .field("VantorFront2Plate", &C::VantorFront2Plate)
        .field("VantorFrontPlate", &C::VantorFrontPlate)
        .field("VantorLButton", &C::VantorLButton)
        .field("VantorRButton", &C::VantorRButton)
        .field("VantorRaerPlate", &C::VantorRaerPlate)
        .field("NeoVantorFront2Plate", &C::NeoVantorFront2Plate)
        .field("NeoVantorFrontPlate", &C::NeoVantorFrontPlate)
        .field("NeoVantorLButton", &C::NeoVantorLButton)
        .field("NeoVantorRButton", &C::NeoVantorRButton)
        .field("NeoVantorRaerPlate", &C::NeoVantorRaerPlate)
        .field("DarkVantorFront2Plate", &C::DarkVantorFront2Plate)
        .field("DarkVantorFrontPlate", &C::DarkVantorFrontPlate)
        .field("DarkVantorLButton", &C::DarkVantorLButton)
        .field("DarkVantorRButton", &C::DarkVantorRButton)
        .field("DarkVantorClearPlate", &C::DarkVantorClearPlate)
        .field("SideBase", &C::SideBase)
        .field("VantorLeftPart", &C::VantorLeftPart)
        .field("VantorRightPart", &C::VantorRightPart)
        .field("CrestPadUI", &C::CrestPadUI)
        .field("CrestPadOn", &C::CrestPadOn)
        .field("VantorCrestPad", &C::VantorCrestPad)
        .field("VantorDriverManager", &C::VantorDriverManager)
        .field("VantorCrestPadManager", &C::VantorCrestPadManager)
        .field("CrestPadBase", &C::CrestPadBase)
        .field("OstrelCrestPadBase", &C::OstrelCrestPadBase);
    bindSlots(bind, &C::PadButtonImages, C::kPadSlots, kBySlot, "_Image", kOptional);
    bindSlots(bind, &C::GunButtonSprites, C::kPadSlots, kByGunHero, "_Sprite");
    bindSlots(bind, &C::PadLEDImages, C::kPadSlots, kBySlot, "_LED_Image", kOptional);
    bindSlots(bind, &C::GunLEDSprites, C::kPadSlots, kByGunHero, "_LED_Sprite");
    bindSlots(bind, &C::PadOverlayImages, C::kPadSlots, kBySlot, "_Overlay_Image", kOptional);
    bind.field("Vantor_Card_Img_Header", &C::Vantor_Card_Img_Header).field("Vantor_Card_Img", &C::Vantor_Card_Img);
    bindSlots(bind, &C::PadCallPlayers, C::kPadSlots, kBySlot, "Sound");
    bindSlots(bind, &C::GunCallClips, C::kPadSlots, kByGunHero, "Sound");
    bindSlots(bind, &C::PadSummonPlayers, C::kSummonSlots, kBySlot, "_Final");
    bindSlots(bind, &C::GunSummonClips, C::kSummonSlots, kByGunHero, "_Final");
    bind.field("Dark_Vantor_Card_Sprite", &C::Dark_Vantor_Card_Sprite)
        .field("Modern9Button", &C::Modern9Button)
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
