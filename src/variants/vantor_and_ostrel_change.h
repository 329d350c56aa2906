#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "belt/crest_pad_looks.h"
#include "catalogue/look.h"
#include "platform/assets/asset_names.h"
#include "platform/audio/audio_source.h"
#include "platform/component.h"
#include "platform/registry.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

namespace vantor {

class VantorDriverManager;
class VantorCrestPad;

// The variant switcher: brings the chosen device on screen in the chosen look (a row of the
// looks' table), and gives the crest pad the pad look the chosen look names when the pad comes
// up: the gun's in gun mode, and beside a belt the pad's own unless the belt's look names another.
//
// Members named after classes (VantorDriverManager, VantorCrestPad) hide those class names
// inside this class, so the class names are written qualified here.
class VantorAndOstrelChange : public Component, public CrestPadLooks {
public:
    // Crest-pad slots: the eight hero buttons Modern1 … Modern8, then the lead-hero button.
    static constexpr std::size_t kPadSlots = catalogue::kPadLookSlots;
    // The lead hero has no summon call, so summon families have one slot fewer.
    static constexpr std::size_t kSummonSlots = catalogue::kPadLookSummonSlots;
    static constexpr std::size_t kLookParts = catalogue::kLookParts;

    // --- devices and looks
    ObjectRef Vantor;
    ObjectRef Ostrel;
    Ref<AudioSource> VantorOn;
    Ref<AudioSource> OstrelOn;
    // The picture lists a look fills, in its parts' order: the gun's OstrelDriverBaseList …
    // OstrelDriverTriggerButtonList and the belt's VantorFront2PlateList … VantorRaerPlateList.
    std::array<std::vector<Ref<Image>>, kLookParts> GunPictureLists;
    std::array<std::vector<Ref<Image>>, kLookParts> BeltPictureLists;
    Ref<Image> VantorClearPlate;
    // One sprite per sprite field of the looks' table (VantorFront2Plate … OstrelDriverTriggerButton).
    std::vector<Sprite> LookSprites;

    ObjectRef SideBase;
    ObjectRef VantorLeftPart;
    ObjectRef VantorRightPart;
    ObjectRef CrestPadUI;
    Ref<AudioSource> CrestPadOn;
    ObjectRef VantorCrestPad;
    Ref<vantor::VantorDriverManager> VantorDriverManager;
    Ref<vantor::VantorCrestPad> VantorCrestPadManager;

    // --- the crest pad's looks: the pad's buttons, lights and players one entry per slot (scene
    // names in the .cpp), and what each pad look of the table puts on them
    Ref<Image> CrestPadBase;
    std::vector<Sprite> PadBaseSprites;                       // OstrelCrestPadBase …
    std::array<Ref<Image>, kPadSlots> PadButtonImages;        // Modern1_Image … Vantor_Image
    std::array<Ref<Image>, kPadSlots> PadLEDImages;           // Modern1_LED_Image … Vantor_LED_Image
    std::array<Ref<Image>, kPadSlots> PadOverlayImages;       // Modern1_Overlay_Image … Vantor_Overlay_Image
    Ref<Image> Vantor_Card_Img_Header;
    Ref<Image> Vantor_Card_Img;
    std::array<Ref<AudioSource>, kPadSlots> PadCallPlayers;   // Modern1Sound … VantorSound
    std::array<Ref<AudioSource>, kSummonSlots> PadSummonPlayers;  // Modern1_Final … Modern8_Final
    // Per hero of the pad looks (Modern2AllyC … Ostrel): <hero>_Sprite, <hero>_LED_Sprite,
    // <hero>Sound and <hero>_Final.
    struct PadHeroAssets {
        Sprite button, led;
        Clip call, summon;
    };
    std::vector<PadHeroAssets> PadHeroes;
    ObjectRef Modern9Button;
    TransformRef parentTransform;
    Ref<Slider> MainScale;
    // Off, the dark belt's clear plate, card pictures and lowered pitch outlast it, as the
    // switch only ever shows things; on, every look that replaces none of them puts back what
    // the dark belt replaced, so each belt comes up in its own look and voice.
    bool RestoreAfterDarkBelt = false;

    VantorAndOstrelChange();

    // Switches to the look of that name, exactly as the looks' table spells it ("Vantor",
    // "NeoVantor", "DarkVantor", "Vantor Crest Pad", "Ostrel", "NeoOstrel", …); any other name
    // does nothing.
    void ChangeDriver(std::string name);
    // Lowers the pitch of the players under parentTransform that are active right now.
    void SetAllAudioPitchToHalf();
    // Gives the crest pad the chosen gun's pad look (heroes, pictures, clips and colours) and
    // resets its lights; before any gun is chosen, the first gun's.
    void OstrelCrestPadOn();
    // Channels are 0..255 and are divided by 255 unclamped. Each colours its own nine images,
    // or none of them when one is missing.
    void CrestPadButtonColour(int r, int g, int b, int a);
    void CrestPadLEDColour(int r, int g, int b, int a);
    void CrestPadOverlayColour(int r, int g, int b, int a);

    // What the belt controller asks when it brings the crest pad up.
    void playCrestPadOn() override;
    void putGunLookOnPad() override { OstrelCrestPadOn(); }
    void showCrestPadControls() override { CrestPadUI->SetActive(true); }

private:
    // The pad's own look, kept while another pad look replaces it and put back when a belt is
    // chosen again.
    struct OwnPadLook {
        Sprite base;
        std::array<Sprite, kPadSlots> buttons, leds, overlays;
        std::array<Color, kPadSlots> buttonColours, ledColours, overlayColours;
        std::array<Clip, kPadSlots> calls;
        std::array<Clip, kSummonSlots> summons;
        bool modern9Shown = true;
    };
    // What a look like the dark belt replaced, kept for RestoreAfterDarkBelt.
    struct BeforeDark {
        Sprite clearPlate, cardHeader, card;
        std::vector<std::pair<Ref<AudioSource>, float>> pitches;
    };
    void keepWhatDarkReplaces();
    void restoreWhatDarkReplaced();
    std::optional<BeforeDark> beforeDark_;

    void keepBeltPadLook();
    void restoreBeltPadLook();
    std::optional<OwnPadLook> beltPadLook_;  // set while the pad wears another look

    // The look chosen last, as an index into the looks' table.
    std::optional<std::size_t> chosen_;
    std::size_t padLookOnGun() const;
    std::size_t padLookBesideBelt() const;
    void putPadLookOn(std::size_t padLook, bool gunMode);

    void showBelt(const catalogue::Look& look);
    void showGun(const catalogue::Look& look);
    void showCrestPadBesideBelt(const catalogue::Look& look);
    void dressBelt(const catalogue::Look& look);
    void lowerPitch(float pitch);
    void setMainScale(float value);
};

}  // namespace vantor
