#pragma once
// The belt fixture scene, generated from the catalogue's tables: the belt controller, the card
// component, the title call and the reader reset with every field filled, beside a crest pad and
// a variant switcher whose references are filled from their registry entries.
#include <string>

namespace vantor::test {

struct BeltSceneOptions {
    bool isOpen = false;
    bool isCrestPad = false;
    bool isOstrelCrestPad = false;
};

// Paths of the scene's objects, as scripts and traces name them.
namespace belt_paths {
inline const std::string kController = "Belt";
inline const std::string kHandle = "Belt/Handle";
inline const std::string kSwipe = "Belt/Swipe";
inline const std::string kReader = "Reader";
inline const std::string kCards = "Cards";
inline const std::string kEffects = "Effects";
inline const std::string kSounds = "Sounds";
inline const std::string kTitles = "Titles";
inline const std::string kReaderImages = "Raer";
inline const std::string kDeck = "Deck";
inline const std::string kOpenDeck = "Deck/OpenDeck";
inline const std::string kEffectButtons = "EffectButtons";
inline const std::string kCrestPadParts = "CrestPadParts";
inline const std::string kSwitchParts = "SwitchParts";
inline std::string under(const std::string& parent, const std::string& name) { return parent + "/" + name; }
}  // namespace belt_paths

inline const std::string kDriverSprite = "belt/swipe_driver";
inline const std::string kCrestPadSprite = "belt/swipe_crestpad";

std::string beltSceneJson(const BeltSceneOptions& options = {});

}  // namespace vantor::test
