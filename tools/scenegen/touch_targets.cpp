/*
 * Walks the scene tree from each root, carrying the scale down, and measures the objects that take
 * touches. Problems gather in one shared list, so a single throw at the end can name them all.
 */
#include "touch_targets.h"

#include <algorithm>
#include <stdexcept>

namespace scenegen {

namespace {

// An Image without a "touch" key counts as taking touches; an object with no Image does not.
bool takesTouches(const Node& n) {
    bool button = false, touch = false;
    for (const json& c : n.components()) {
        if (c.value("type", "") == "Button") button = true;
        if (c.value("type", "") == "Image") touch = c.value("touch", true);
    }
    return button && touch;
}

void walk(const Node& n, float scale, float target, const std::vector<std::string>& skip, std::vector<std::string>& problems) {
    // Returning here leaves out the object and everything below it.
    for (const std::string& s : skip)
        if (n.path() == s) return;
    if (n.keys().contains("scale")) scale *= n.keys()["scale"][0].get<float>();
    if (n.keys().contains("rect") && takesTouches(n)) {
        const json& r = n.keys()["rect"];
        // A 200x100 rect under scales 0.5 and 1 measures 100x50, so a target of 60 reports it; a
        // side equal to the target passes.
        float w = r[2].get<float>() * scale, h = r[3].get<float>() * scale;
        if (std::min(w, h) < target)
            problems.push_back(n.path() + ": " + std::to_string(static_cast<int>(w)) + "x" + std::to_string(static_cast<int>(h)) + " canvas px");
    }
    for (const auto& c : n.children()) walk(*c, scale, target, skip, problems);
}

}  // namespace

void checkTouchTargets(const Scene& scene, float target, const std::vector<std::string>& skip) {
    std::vector<std::string> problems;
    for (const auto& root : scene.roots()) walk(*root, 1, target, skip, problems);
    if (problems.empty()) return;
    std::string why = "controls under the " + std::to_string(static_cast<int>(target)) +
                      " canvas px touch target (48 dp on a 2400x1080 phone; tools/scenegen/screen_layout.json):";
    for (const std::string& p : problems) why += "\n  " + p;
    throw std::runtime_error(why);
}

}  // namespace scenegen
