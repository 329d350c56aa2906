#pragma once
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "crestpad/vantor_crest_pad.h"
#include "belt/vantor_driver_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "support/fixture.h"
#include "variants/vantor_and_ostrel_change.h"

namespace vantor::test {

// The variants fixture scene (fixtures/variants.json) ready to load. The card component's
// hundreds of per-card fields play no part in these tests, so they are filled with stand-ins
// (an inactive object and a silent player) instead of being spelt out in the file. `tweak`
// may change the scene before it is written out, e.g. to leave a field unset.
std::string variantsScene(const std::function<void(nlohmann::json&)>& tweak = {});

// The component of a type on a root object of a scene's JSON, for tweaks.
nlohmann::json& componentIn(nlohmann::json& scene, const std::string& rootName, const std::string& type);

// What vantor-sim needs to run the fixture: the scene file and an asset pack that provides
// every sprite and clip the scene names (empty files: the headless run never decodes them).
struct SimScene {
    std::filesystem::path scene;
    std::filesystem::path pack;
};
SimScene writeSimScene(const TempDir& dir);

// Trace lines after the scene's start (time above zero), as vantor-sim printed them.
std::string traceAfterStart(const std::string& trace);

// The fixture scene loaded into a test world, with its components and objects at hand.
class VariantsWorld {
public:
    explicit VariantsWorld(const std::function<void(nlohmann::json&)>& tweak = {});

    TestWorld tw;

    VantorAndOstrelChange& change() const { return component<VantorAndOstrelChange>("Switch"); }
    VantorDriverManager& belt() const { return component<VantorDriverManager>("Belt"); }
    VantorCrestPad& pad() const { return component<VantorCrestPad>("CrestPad"); }
    Object& object(const std::string& path) const;
    Image& image(const std::string& path) const { return component<Image>(path); }
    AudioSource& player(const std::string& path) const { return component<AudioSource>(path); }
    Slider& mainScale() const { return component<Slider>("Controls/MainScale"); }

    // Trace lines since the previous call, without their time.
    std::vector<std::string> newLines();

    template <class C>
    C& component(const std::string& path) const {
        C* c = object(path).getComponent<C>();
        if (!c) throw std::logic_error("no such component on " + path);
        return *c;
    }

private:
    std::size_t seen_ = 0;
};

}  // namespace vantor::test
