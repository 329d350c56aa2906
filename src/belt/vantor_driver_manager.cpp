#include "belt/vantor_driver_manager.h"

#include "belt/vantor_card.h"
#include "crestpad/vantor_crest_pad.h"
#include "platform/registry.h"

namespace vantor {

void VantorDriverManager::VantorHandleActive() {
    if (IsCrestPad) {
        VantorSetSound->Play();
        readCard();
        CardSelecter->SetActive(true);
    } else if (isOpen) {
        playBuckle("Vantor Close", "Vantor L Close", "Vantor R Close");
        VantorSetSound->Play();
        readCard();
        isOpen = false;
    } else {
        playBuckle("Vantor Open", "Vantor L Open", "Vantor R Open");
        VantorSetSound->Play();
        CardSelecter->SetActive(true);
        isOpen = true;
    }
}

void VantorDriverManager::readCard() {
    LoopStandbySound->Stop();
    VantorCard->Driver();
}

void VantorDriverManager::playBuckle(const char* rotate, const char* left, const char* right) {
    VantorRotateAnim->Play(rotate);
    VantorLeftAnim->Play(left);
    VantorRightAnim->Play(right);
}

// The device is looked at afresh on every swipe, and the row is chosen by the face on screen:
// the swipe always brings up the other face. (Chosen by the toggle alone, the plain belt's first
// swipe brought up the belt it already showed, and a toggle carried over from another device
// left the swipe a step behind.) The toggle still flips, so after the crest-pad variant's first
// swipe the handle reads at once.
void VantorDriverManager::CrestPadSwip() {
    const bool padOnScreen = VantorCrestPad->activeSelf();
    IsCrestPad = !IsCrestPad;
    if (IsOstrelCrestPad)
        padOnScreen ? showGunFace() : showCrestPadOverGun();
    else
        padOnScreen ? showBeltFace() : showCrestPadOverBelt();
}

void VantorDriverManager::showBeltFace() {
    VantorDriver->SetActive(true);
    CardSelecter->SetActive(true);
    VantorCrestPad->SetActive(false);
    DriverSwipImg->setSprite(CrestPadSpirte);
}

void VantorDriverManager::showCrestPadOverBelt() {
    VantorDriver->SetActive(false);
    VantorAndOstrelChange->playCrestPadOn();
    VantorCrestPadManager->CrestPadOnReset();
    VantorCrestPad->SetActive(true);
    DriverSwipImg->setSprite(DriverSpirte);
    CardSelecter->SetActive(false);
}

void VantorDriverManager::showCrestPadOverGun() {
    VantorAndOstrelChange->putGunLookOnPad();
    VantorCrestPadManager->CrestPadOnReset();
    OstrelCardSelecter->SetActive(false);
    OstrelDriver->SetActive(false);
    VantorCrestPad->SetActive(true);
    DriverSwipImg->setSprite(DriverSpirte);
}

void VantorDriverManager::showGunFace() {
    OstrelDriver->SetActive(true);
    OstrelCardSelecter->SetActive(true);
    VantorCrestPad->SetActive(false);
    DriverSwipImg->setSprite(CrestPadSpirte);
    CardSelecter->SetActive(false);
}

void VantorDriverManager::OstrelOn() {
    OstrelDriver->SetActive(true);
    OstrelCardSelecter->SetActive(true);
    VantorCrestPad->SetActive(false);
    VantorAndOstrelChange->showCrestPadControls();
    IsOstrelCrestPad = true;
    DriverSwipImg->setSprite(CrestPadSpirte);
}

// Gun mode would otherwise outlive the gun: the belt would swipe to the gun's pad and deck.
void VantorDriverManager::BeltOn() {
    IsOstrelCrestPad = false;
    IsCrestPad = false;
    DriverSwipImg->setSprite(VantorCrestPad->activeSelf() ? DriverSpirte : CrestPadSpirte);
}

VANTOR_COMPONENT(VantorDriverManager) {
    using C = VantorDriverManager;
    bind.field("VantorCard", &C::VantorCard)
        .field("VantorAndOstrelChange", &C::VantorAndOstrelChange)
        .field("VantorCrestPadManager", &C::VantorCrestPadManager)
        .field("isOpen", &C::isOpen)
        .field("IsCrestPad", &C::IsCrestPad)
        .field("IsOstrelCrestPad", &C::IsOstrelCrestPad)
        .field("VantorRotateAnim", &C::VantorRotateAnim)
        .field("VantorLeftAnim", &C::VantorLeftAnim)
        .field("VantorRightAnim", &C::VantorRightAnim)
        .field("VantorSetSound", &C::VantorSetSound)
        .field("LoopStandbySound", &C::LoopStandbySound)
        .field("CardSelecter", &C::CardSelecter)
        .field("OstrelCardSelecter", &C::OstrelCardSelecter)
        .field("VantorDriver", &C::VantorDriver)
        .field("OstrelDriver", &C::OstrelDriver)
        .field("VantorCrestPad", &C::VantorCrestPad)
        .field("DriverSwipImg", &C::DriverSwipImg)
        .field("DriverSpirte", &C::DriverSpirte)
        .field("CrestPadSpirte", &C::CrestPadSpirte);
    bind.op("VantorHandleActive", &C::VantorHandleActive)
        .op("CrestPadSwip", &C::CrestPadSwip)
        .op("OstrelOn", &C::OstrelOn);
}

}  // namespace vantor
