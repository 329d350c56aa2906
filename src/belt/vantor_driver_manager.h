#pragma once
#include "belt/crest_pad_looks.h"
#include "crestpad/gun_mode_source.h"
#include "platform/animation/animator.h"
#include "platform/assets/asset_names.h"
#include "platform/audio/audio_source.h"
#include "platform/component.h"
#include "platform/ui/image.h"

namespace vantor {

class VantorCard;
class VantorCrestPad;

// The belt's controller: the handle press that opens the buckle and, on the next press, closes it
// and has the card component read the inserted card; the swipe between the device and the crest
// pad; and putting the gun on screen when the variant switcher chooses a gun.
//
// Members named after classes (VantorCard, VantorAndOstrelChange, VantorCrestPad) hide those
// class names inside this class, so the class names are written qualified here.
class VantorDriverManager : public Component, public GunModeSource {
public:
    Ref<vantor::VantorCard> VantorCard;
    Ref<CrestPadLooks> VantorAndOstrelChange;  // the variant switcher
    Ref<vantor::VantorCrestPad> VantorCrestPadManager;
    bool isOpen = false;
    bool IsCrestPad = false;
    // Gun mode: the gun is the device on screen and the crest pad serves it. The crest pad reads
    // it directly; only OstrelOn sets it and nothing clears it.
    bool IsOstrelCrestPad = false;
    Ref<Animator> VantorRotateAnim;
    Ref<Animator> VantorLeftAnim;
    Ref<Animator> VantorRightAnim;
    Ref<AudioSource> VantorSetSound;
    Ref<AudioSource> LoopStandbySound;
    ObjectRef CardSelecter;
    ObjectRef OstrelCardSelecter;
    ObjectRef VantorDriver;
    ObjectRef OstrelDriver;
    ObjectRef VantorCrestPad;  // the crest pad's object, not its component
    Ref<Image> DriverSwipImg;
    Sprite DriverSpirte;
    Sprite CrestPadSpirte;

    // Opens the buckle, or closes it and reads the card; reads at once while the crest-pad
    // toggle is set.
    void VantorHandleActive();
    // Flips the screen between the device (belt or gun) and the crest pad.
    void CrestPadSwip();
    // Puts the gun on screen and switches gun mode on.
    void OstrelOn();
    // A belt was chosen: gun mode ends, the face starts afresh (toggle clear), and the swipe
    // control names the face it brings up.
    void BeltOn();

    // The crest pad asks this: gun mode is IsOstrelCrestPad.
    bool isGunMode() const override { return IsOstrelCrestPad; }

private:
    void readCard();
    void playBuckle(const char* rotate, const char* left, const char* right);
    // The four rows of the swipe, each named after the face it brings up.
    void showBeltFace();
    void showCrestPadOverBelt();
    void showCrestPadOverGun();
    void showGunFace();
};

}  // namespace vantor
