#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "belt/crest_pad_looks.h"
#include "platform/assets/asset_names.h"
#include "platform/audio/audio_source.h"
#include "platform/component.h"
#include "platform/registry.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

namespace vantor {

class VantorDriverManager;
class VantorCrestPad;

// The variant switcher: brings the chosen device on screen in the chosen look, and gives the
// crest pad the gun's look when the pad comes up in gun mode.
//
// Members named after classes (VantorDriverManager, VantorCrestPad) hide those class names
// inside this class, so the class names are written qualified here.
class VantorAndOstrelChange : public Component, public CrestPadLooks {
public:
    // Crest-pad slots: the eight hero buttons Modern1 … Modern8, then the lead-hero button.
    static constexpr std::size_t kPadSlots = 9;
    // The lead hero has no summon call, so summon families have one slot fewer.
    static constexpr std::size_t kSummonSlots = 8;

    // --- devices and looks
    ObjectRef Vantor;
    ObjectRef Ostrel;
    Ref<AudioSource> VantorOn;
    Ref<AudioSource> OstrelOn;

    std::vector<Ref<Image>> OstrelDriverBaseList;
    std::vector<Ref<Image>> OstrelDriverPlateList;
    std::vector<Ref<Image>> OstrelDriverTopList;
    std::vector<Ref<Image>> OstrelDriverTopPlateList;
    std::vector<Ref<Image>> OstrelDriverTriggerButtonList;
    Sprite OstrelDriverBase;
    Sprite OstrelDriverPlate;
    Sprite OstrelDriverTop;
    Sprite OstrelDriverTopPlate;
    Sprite OstrelDriverTriggerButton;
    Sprite NeoOstrelDriverBase;
    Sprite NeoOstrelDriverPlate;
    Sprite NeoOstrelDriverTop;
    Sprite NeoOstrelDriverTopPlate;
    Sprite NeoOstrelDriverTriggerButton;

    std::vector<Ref<Image>> VantorFront2PlateList;
    std::vector<Ref<Image>> VantorFrontPlateList;
    std::vector<Ref<Image>> VantorLButtonList;
    std::vector<Ref<Image>> VantorRButtonList;
    std::vector<Ref<Image>> VantorRaerPlateList;
    Ref<Image> VantorClearPlate;
    Sprite VantorFront2Plate;
    Sprite VantorFrontPlate;
    Sprite VantorLButton;
    Sprite VantorRButton;
    Sprite VantorRaerPlate;
    Sprite NeoVantorFront2Plate;
    Sprite NeoVantorFrontPlate;
    Sprite NeoVantorLButton;
    Sprite NeoVantorRButton;
    Sprite NeoVantorRaerPlate;
    Sprite DarkVantorFront2Plate;
    Sprite DarkVantorFrontPlate;
    Sprite DarkVantorLButton;
    Sprite DarkVantorRButton;
    Sprite DarkVantorClearPlate;

    ObjectRef SideBase;
    ObjectRef VantorLeftPart;
    ObjectRef VantorRightPart;
    ObjectRef CrestPadUI;
    Ref<AudioSource> CrestPadOn;
    ObjectRef VantorCrestPad;
    Ref<vantor::VantorDriverManager> VantorDriverManager;
    Ref<vantor::VantorCrestPad> VantorCrestPadManager;

    // --- the gun's crest-pad look, one entry per slot (scene names in the .cpp's roster)
    Ref<Image> CrestPadBase;
    Sprite OstrelCrestPadBase;
    std::array<Ref<Image>, kPadSlots> PadButtonImages;        // Modern1_Image … Vantor_Image
    std::array<Sprite, kPadSlots> GunButtonSprites;           // Modern2AllyC_Sprite … Ostrel_Sprite
    std::array<Ref<Image>, kPadSlots> PadLEDImages;           // Modern1_LED_Image … Vantor_LED_Image
    std::array<Sprite, kPadSlots> GunLEDSprites;              // Modern2AllyC_LED_Sprite … Ostrel_LED_Sprite
    std::array<Ref<Image>, kPadSlots> PadOverlayImages;       // Modern1_Overlay_Image … Vantor_Overlay_Image
    Ref<Image> Vantor_Card_Img_Header;
    Ref<Image> Vantor_Card_Img;
    std::array<Ref<AudioSource>, kPadSlots> PadCallPlayers;   // Modern1Sound … VantorSound
    std::array<Clip, kPadSlots> GunCallClips;                 // Modern2AllyCSound … OstrelSound
    std::array<Ref<AudioSource>, kSummonSlots> PadSummonPlayers;  // Modern1_Final … Modern8_Final
    std::array<Clip, kSummonSlots> GunSummonClips;            // Modern2AllyC_Final … NeoModern1AllyB_Final
    Sprite Dark_Vantor_Card_Sprite;
    ObjectRef Modern9Button;
    TransformRef parentTransform;
    Ref<Slider> MainScale;
    // Off, the dark belt's clear plate, card pictures and lowered pitch outlast it, as the
    // switch only ever shows things; on, every other choice puts back what the dark belt
    // replaced, so each belt comes up in its own look and voice.
    bool RestoreAfterDarkBelt = false;

    // Switches to the device named exactly "Vantor", "NeoVantor", "DarkVantor", "NeoOstrel",
    // "Ostrel" or "Vantor Crest Pad"; any other name does nothing.
    void ChangeDriver(std::string name);
    // Lowers the pitch of the players under parentTransform that are active right now.
    void SetAllAudioPitchToHalf();
    // Gives the crest pad the gun's heroes, pictures, clips and colours, and resets its lights.
    void OstrelCrestPadOn();
    // Channels are 0..255 and are divided by 255 unclamped. Each colours its own nine images,
    // or none of them when one is missing.
    void CrestPadButtonColour(int r, int g, int b, int a);
    void CrestPadLEDColour(int r, int g, int b, int a);
    void CrestPadOverlayColour(int r, int g, int b, int a);

    // What the belt controller asks when it brings the crest pad up.
    void playCrestPadOn() override { CrestPadOn->Play(); }
    void putGunLookOnPad() override { OstrelCrestPadOn(); }
    void showCrestPadControls() override { CrestPadUI->SetActive(true); }

private:
    // The pad's own look, kept while the gun's look replaces it and put back when a belt is
    // chosen again.
    struct PadLook {
        Sprite base;
        std::array<Sprite, kPadSlots> buttons, leds, overlays;
        std::array<Color, kPadSlots> buttonColours, ledColours, overlayColours;
        std::array<Clip, kPadSlots> calls;
        std::array<Clip, kSummonSlots> summons;
        bool modern9Shown = true;
    };
    // What the dark belt replaced, kept for RestoreAfterDarkBelt.
    struct BeforeDark {
        Sprite clearPlate, cardHeader, card;
        std::vector<std::pair<Ref<AudioSource>, float>> pitches;
    };
    void keepWhatDarkReplaces();
    void restoreWhatDarkReplaced();
    std::optional<BeforeDark> beforeDark_;

    void keepBeltPadLook();
    void restoreBeltPadLook();
    std::optional<PadLook> beltPadLook_;  // set while the pad wears the gun's look

    void showBelt(const Sprite& front2, const Sprite& front, const Sprite& lButton, const Sprite& rButton,
                  const Sprite& raerPlate);
    void showDarkBelt();
    void showGun(const Sprite& base, const Sprite& plate, const Sprite& top, const Sprite& topPlate,
                 const Sprite& triggerButton);
    void showCrestPadBesideBelt();
    void setMainScale(float value);
};

}  // namespace vantor
