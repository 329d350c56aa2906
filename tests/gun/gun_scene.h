#pragma once
// The gun fixture scene, generated from the gun roster's tables: the card component and the
// reader reset with every field filled, and a trigger button that calls the card component.
#include <string>

namespace vantor::test {

namespace gun_paths {
inline const std::string kGun = "Gun";
inline const std::string kTrigger = "Gun/Trigger";
inline const std::string kSounds = "Sounds";
inline const std::string kCards = "Cards";
inline const std::string kButtons = "Buttons";
inline const std::string kReaderImages = "Raer";
inline const std::string kDeck = "Deck";
inline std::string under(const std::string& parent, const std::string& name) { return parent + "/" + name; }
}  // namespace gun_paths

std::string gunSceneJson();

}  // namespace vantor::test
