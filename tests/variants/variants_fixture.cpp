/*
 * Prepares the variants scene for two uses: loaded into a test world, or written to disk with an
 * asset pack for the headless program. Both start from variantsScene, which reads the JSON file,
 * fills the card component's unset required references and applies the caller's tweak.
 * VariantsWorld then keeps a position in the trace, so each newLines call returns only what was
 * added since the last one.
 */
#include "variants/variants_fixture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

#include "platform/registry.h"

namespace vantor::test {

namespace {

using nlohmann::json;

// These paths must match the tree that completeCardComponents adds, or the references filled in
// would lead nowhere.
constexpr const char* kStandInRoot = "StandIns";
constexpr const char* kStandInObject = "StandIns/Object";
constexpr const char* kStandInSound = "StandIns/Sound";
// The only class whose fields are filled in by stand-ins.
constexpr const char* kCardClass = "VantorCard";

// The stand-in for a required reference field, or null when the field is not a reference
// the stand-ins can serve.
json standInFor(const FieldType& type) {
    switch (type.kind) {
        case FieldKind::Object:
        case FieldKind::Transform: return {{"ref", kStandInObject}};
        case FieldKind::Component:
            if (type.component == typeid(AudioSource)) return {{"ref", kStandInSound}};
            return nullptr;
        default: return nullptr;
    }
}

// Fields that are optional or already present in the scene are left alone. An unregistered class
// marks the test as failed but does not stop it.
void fillWithStandIns(json& component) {
    const ClassInfo* info = Registry::instance().find(kCardClass);
    if (!info) {
        ADD_FAILURE() << kCardClass << " is not registered";
        return;
    }
    for (const FieldInfo& field : info->fields) {
        if (field.optional || component.contains(field.name)) continue;
        json standIn = standInFor(field.type);
        if (!standIn.is_null()) component[field.name] = standIn;
    }
}

void completeCardComponents(json& scene) {
    for (json& root : scene["objects"]) {
        if (!root.contains("components")) continue;
        for (json& component : root["components"])
            if (component["type"] == kCardClass) fillWithStandIns(component);
    }
    scene["objects"].push_back({{"name", kStandInRoot},
                                {"active", false},
                                {"children", json::array({{{"name", "Object"}},
                                                          {{"name", "Sound"}, {"components", json::array({{{"type", "AudioSource"}}})}}})}});
}

// Walks arrays and object values, not keys. The set keeps a name used by several fields once.
void collectAssetNames(const json& node, std::set<std::string>& out) {
    if (node.is_string()) {
        const std::string& s = node.get_ref<const std::string&>();
        if (s.rfind("variants/", 0) == 0) out.insert(s);
    } else if (node.is_structured()) {
        for (const json& child : node) collectAssetNames(child, out);
    }
}

// Names contain slashes, so "variants/belt/front_plate" needs its folders made first.
void touch(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).flush();
}

}  // namespace

std::string variantsScene(const std::function<void(json&)>& tweak) {
    json scene = json::parse(readFile(testFile("variants/fixtures/variants.json")));
    // Completion comes before the tweak, so that a tweak can also remove a field that was just
    // filled in.
    completeCardComponents(scene);
    if (tweak) tweak(scene);
    return scene.dump(1);
}

// The reference points into `scene` and is good only while the arrays around it are not resized.
json& componentIn(json& scene, const std::string& rootName, const std::string& type) {
    for (json& root : scene["objects"])
        if (root["name"] == rootName)
            for (json& component : root["components"])
                if (component["type"] == type) return component;
    throw std::logic_error("no " + type + " on " + rootName);
}

SimScene writeSimScene(const TempDir& dir) {
    std::string text = variantsScene();
    dir.write("variants.json", text);
    std::set<std::string> names;
    collectAssetNames(json::parse(text), names);
    SimScene sim{dir.file("variants.json"), dir.file("pack")};
    for (const std::string& name : names) {
        // A field's kind decides whether a name is a sprite or a clip; providing both is simpler.
        touch(sim.pack / "sprites" / (name + ".png"));
        touch(sim.pack / "sounds" / (name + ".wav"));
    }
    return sim;
}

VariantsWorld::VariantsWorld(const std::function<void(json&)>& tweak) {
    tw.load(variantsScene(tweak));
    tw.step();
    // Drops the lines from loading and the first frame, so a test's first newLines call shows only
    // its own effects.
    newLines();
}

Object& VariantsWorld::object(const std::string& path) const {
    Object* o = tw.world.find(path);
    if (!o) throw std::logic_error("no object " + path);
    return *o;
}

std::vector<std::string> VariantsWorld::newLines() {
    std::vector<std::string> out;
    for (; seen_ < tw.trace.lines.size(); ++seen_) {
        const std::string& line = tw.trace.lines[seen_];
        // "0.000 sound.play Sounds" becomes "sound.play Sounds"; a line without a space is kept
        // whole.
        out.push_back(line.substr(line.find(' ') + 1));
    }
    return out;
}

std::string traceAfterStart(const std::string& trace) {
    std::istringstream in(trace);
    std::string line, out;
    while (std::getline(in, line))
        if (line.rfind("0.000 ", 0) != 0) out += line + "\n";
    return out;
}

}  // namespace vantor::test
