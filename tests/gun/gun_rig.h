/*
 * Loads the generated gun scene into a test world and steps it once, then lets a test reach
 * objects by path, switch them and read the trace written since its last mark.
 */
#pragma once
// A test world holding the gun fixture scene.
#include <string>
#include <vector>

#include "gun/gun_scene.h"
#include "gun/ostrel_card.h"
#include "gun/ostrel_raer_control.h"
#include "support/fixture.h"

namespace vantor::test {

class GunRig {
public:
    explicit GunRig(int fps = 120) : tw(fps) {
        // Static, so the JSON is built once and shared by later rigs.
        static const std::string scene = gunSceneJson();
        tw.load(scene);
        tw.step();
    }

    TestWorld tw;

    // Throws with the path, so a misspelt one is named in the failure.
    Object& at(const std::string& path) {
        Object* o = tw.world.find(path);
        if (!o) throw std::logic_error("no object " + path);
        return *o;
    }
    OstrelCard& card() { return *at(gun_paths::kGun).getComponent<OstrelCard>(); }
    OstrelRaerControl& reset() { return *at(gun_paths::kGun).getComponent<OstrelRaerControl>(); }

    void insert(const std::string& id) { at(gun_paths::under(gun_paths::kCards, id + "_Card")).SetActive(true); }
    void set(const std::string& path, bool active) { at(path).SetActive(active); }

    void mark() { marked_ = tw.trace.lines.size(); }
    std::vector<std::string> since() const {
        return std::vector<std::string>(tw.trace.lines.begin() + static_cast<std::ptrdiff_t>(marked_), tw.trace.lines.end());
    }

private:
    // At 0, since() returns the whole trace until mark() is called.
    std::size_t marked_ = 0;
};

}  // namespace vantor::test
