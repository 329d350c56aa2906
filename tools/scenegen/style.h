#pragma once
#include <string>

// The look of the generated scenes: one palette, so every screen matches.
namespace scenegen::style {

inline const std::string kBackground = "#10141c";
inline const std::string kPanel = "#1c2433";
inline const std::string kButton = "#2d3b55";
inline const std::string kAccent = "#e0a030";
inline const std::string kBelt = "#b02a2a";
inline const std::string kBeltNeo = "#2a7ab0";
inline const std::string kBeltDark = "#3a2a48";
inline const std::string kGun = "#4d8f93";
inline const std::string kGunNeo = "#7a5ab0";
inline const std::string kPad = "#30363f";
inline const std::string kLed = "#40f0ff";
inline const std::string kSilver = "#c8ccd4";

// Card faces are coloured by kind, so a deck page reads at a glance.
inline std::string kindColour(const std::string& kind) {
    if (kind == "Hero") return "#c04848";
    if (kind == "Form") return "#4878c0";
    if (kind == "Attack") return "#c09030";
    if (kind == "FFR") return "#9048c0";
    if (kind == "FAR") return "#40a070";
    if (kind == "FVAF") return "#e0c040";
    if (kind == "Monster") return "#705040";
    return "#607080";  // change cards
}

}  // namespace scenegen::style
