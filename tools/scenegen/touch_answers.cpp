/*
 * Rewires the touch handling of a finished layout by editing the call lists of Button components.
 * Handles, triggers and the pad's touch areas have their click calls moved to the press, while
 * sounds and refusals are added as further press calls. The sound players are built first and the
 * CrestPadHints component is added last, because its fields refer to a sound and to rings made on
 * the way. Nodes are found by name, so the names must match the layout's.
 */
#include "touch_answers.h"

#include <string>

#include "style.h"

namespace scenegen {

namespace {

// Makes the list on first use, so callers can append whether or not the control had press calls.
// The reference points into the Button component, so edits through it reach the scene.
json& onPress(Node& control) {
    json& c = control.component("Button");
    if (!c.contains("onPress")) c["onPress"] = json::array();
    return c["onPress"];
}

// A toy's control answers the moment the finger lands: its calls move from the click to the press.
void actOnPress(Node& control) {
    json& click = control.button();
    json& press = onPress(control);
    for (auto& c : click) press.push_back(c);
    // Erased only after the copy, since click refers to this list; left in place, the calls would
    // run at the press and again at the click.
    control.component("Button").erase("onClick");
}

json segment(double hz, double seconds, const char* wave, double volume, double fade = 0.004) {
    return {{"hz", hz}, {"seconds", seconds}, {"wave", wave}, {"volume", volume}, {"fade", fade}};
}

// Mechanical sounds, short and under the voices: each control's own click, slide or trigger.
struct Mechanics {
    // Each is a call that plays a sound, not the clip itself, so one can go on several controls'
    // lists, as slide does for both ejects.
    json click, slide, trigger, notYet;
};

Mechanics buildMechanics(Scene& scene, AssetList& assets) {
    Node& root = scene.root("TouchSounds");
    auto player = [&](const std::string& name, const std::string& clip) {
        Node& n = root.child(name);
        n.sound(clip);
        return call(n, "AudioSource", "Play");
    };
    Mechanics m;
    m.click = player("ClickSound", assets.toneSegments("ui/click", json::array({segment(2400, 0.008, "sine", 0.12), segment(1300, 0.012, "sine", 0.08)})));
    m.slide = player("SlideSound", assets.toneSegments("ui/slide", json::array({segment(520, 0.03, "square", 0.05), segment(440, 0.03, "square", 0.045),
                                                                                  segment(370, 0.04, "square", 0.04, 0.02)})));
    m.trigger = player("TriggerSound", assets.toneSegments("ui/trigger", json::array({segment(3000, 0.006, "sine", 0.12), segment(160, 0.05, "hum", 0.12, 0.02)})));
    // The middle segment has volume 0, a 0.05 s gap between two falling notes: 0.07 + 0.05 + 0.1 =
    // 0.22 s in all. wireTouchAnswers finds this player again by its node name.
    m.notYet = player("NotYetSound", assets.toneSegments("ui/not_yet", json::array({segment(392, 0.07, "square", 0.08), segment(0, 0.05, "sine", 0),
                                                                                      segment(294, 0.1, "square", 0.08, 0.02)})));
    return m;
}

// A ring over a pad button that blinks once when shown, or pulses for as long as it is shown.
Node& hintRing(Node& button, AssetList& assets, const std::string& name, float w, float h, bool pulse) {
    Node& ring = button.child(name).rect(0, 0, w, h).inactive();
    // The ring covers the button, so its image must let touches through.
    ring.image(assets.sprite("pad/hint", style::kAccent, "", 128, 128, "frame"), false);
    if (pulse) {
        ring.add("Tween", {{"property", "alpha"}, {"from", {0.2}}, {"to", {1.0}}, {"duration", 0.45}, {"loops", 0}, {"yoyo", true}, {"ease", "linear"}});
    } else {
        // Four loops of 0.12 s take 0.48 s, so hiding at 0.5 s comes just after the last.
        ring.add("Tween", {{"property", "alpha"}, {"from", {1.0}}, {"to", {0.0}}, {"duration", 0.12}, {"loops", 4}, {"yoyo", true}, {"ease", "linear"}});
        ring.add("HideAfterShown", {{"seconds", 0.5}});
    }
    return ring;
}

// A refused touch lands on the button's own picture, under its touch area: the picture takes
// touches and says "not yet", while the touch area above it, once on, takes them instead.
void refuseOn(Node& picture, const Node& hints) {
    picture.component("Image")["touch"] = true;
    picture.add("Button");
    onPress(picture).push_back(call(hints, "CrestPadHints", "Refused"));
}

}  // namespace

void wireTouchAnswers(Scene& scene, Node& logic, AssetList& assets) {
    Mechanics m = buildMechanics(scene, assets);
    Node& belt = scene.only("VantorDriver");
    Node& gun = scene.only("OstrelDriver");
    Node& pad = scene.only("VantorCrestPad");

    for (Node* control : {&scene.only("Handle", &belt), &scene.only("Press", &scene.only("VantorLeftPart")),
                          &scene.only("Press", &scene.only("VantorRightPart")), &scene.only("TriggerButton", &gun)})
        actOnPress(*control);
    // Goes to the front once actOnPress has moved the trigger's own calls, so the sound leads
    // them.
    onPress(scene.only("TriggerButton", &gun)).insert(onPress(scene.only("TriggerButton", &gun)).begin(), m.trigger);
    // The ejects skip actOnPress: their own calls stay on the click and only the sound joins the
    // press.
    for (Node* eject : {&scene.only("Eject", &belt), &scene.only("Eject", &gun)}) onPress(*eject).push_back(m.slide);
    for (auto& button : scene.only("EffectButtons", &belt).children()) onPress(*button).push_back(m.click);

    Node& hints = logic.child("CrestPadHints");
    json blinks = json::array();
    for (int h = 1; h <= 9; ++h) {
        std::string id = "Modern" + std::to_string(h);
        Node& button = scene.only(id + "Button", &pad);
        actOnPress(scene.only(id + "SLImage", &button));
        refuseOn(scene.only(id + "_Image", &button), hints);
        // Pushed in order of h, so entry 0 is the ring of Modern1 and entry 8 that of Modern9.
        blinks.push_back(ref(hintRing(button, assets, "Blink", 250, 180, false)));
    }
    Node& lead = scene.only("VantorButton", &pad);
    actOnPress(scene.only("VantorImage", &lead));
    refuseOn(scene.only("Vantor_Image", &lead), hints);
    Node& pulse = hintRing(lead, assets, "NextStep", 300, 180, true);
    Node& summon = scene.only("FuntionImage", &pad);
    actOnPress(summon);
    json& summonPress = onPress(summon);
    // Stands first, ahead of the summon calls just moved from the click.
    summonPress.insert(summonPress.begin(), call(hints, "CrestPadHints", "SummonChecked"));
    refuseOn(scene.only("FuntionPicture", &pad), hints);
    actOnPress(scene.only("CancleImage", &pad));
    refuseOn(scene.only("CancelPicture", &pad), hints);

    hints.add("CrestPadHints", {{"CrestPad", ref(logic, "VantorCrestPad")},
                                {"NotYetSound", ref(scene.only("NotYetSound"), "AudioSource")},
                                {"HeroBlinks", blinks},
                                {"LeadPulse", ref(pulse)}});
}

}  // namespace scenegen
