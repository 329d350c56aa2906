/*
 * Builds a crest pad beside a belt controller in code, then turns the trace they leave into short
 * tokens for tests to compare. Construction fills the pad's fields with components on newly made
 * child objects and runs one step. For reading, trace lines are split into fields and play and
 * trigger pairs are folded into light tokens; these are then grouped by time or replayed into a
 * set of lit lights. Both readings share one token list, so changing a token's form affects both.
 */
#include "crestpad/pad_rig.h"

#include <sstream>

namespace vantor::test {

namespace {

template <class C>
Ref<C> part(Object& pad, const std::string& name) {
    return pad.addChild(name).addComponent<C>().template handle<C>();
}

VantorDriverManager& makeBelt(TestWorld& tw) { return tw.world.createRoot("Belt").addComponent<VantorDriverManager>(); }

VantorCrestPad& makePad(TestWorld& tw, VantorDriverManager& belt) {
    Object& root = tw.world.createRoot("Pad");
    VantorCrestPad& pad = root.addComponent<VantorCrestPad>();
    pad.VantorDriverManager = belt.handle<VantorDriverManager>().as<GunModeSource>();
    // Heroes count from 1 in names and from 0 in the arrays: hero 3 fills index 2 with parts such
    // as Modern3Anim.
    for (int hero = 1; hero <= VantorCrestPad::kHeroCount; ++hero) {
        std::string n = "Modern" + std::to_string(hero);
        pad.ModernAnim[hero - 1] = part<Animator>(root, n + "Anim");
        pad.ModernAnimOverlay[hero - 1] = part<Animator>(root, n + "AnimOverlay");
        pad.ModernSound[hero - 1] = part<AudioSource>(root, n + "Sound");
        pad.ModernFinalSound[hero - 1] = part<AudioSource>(root, n + "FinalSound");
        pad.ModernSLImage[hero - 1] = part<Image>(root, n + "SLImage");
    }
    pad.VantorAnim = part<Animator>(root, "VantorAnim");
    pad.FuntionButtonAnim = part<Animator>(root, "FuntionButtonAnim");
    pad.VantorAnimOverlay = part<Animator>(root, "VantorAnimOverlay");
    pad.PiPiPiSound = part<AudioSource>(root, "PiPiPiSound");
    pad.FinalValorRderVantorSound = part<AudioSource>(root, "FinalValorRderVantorSound");
    pad.BlankSound = part<AudioSource>(root, "BlankSound");
    pad.CancleHenshinSound = part<AudioSource>(root, "CancleHenshinSound");
    pad.VantorImage = part<Image>(root, "VantorImage");
    pad.FuntionImage = part<Image>(root, "FuntionImage");
    pad.CancleImage = part<Image>(root, "CancleImage");
    pad.VantorImage->touch_ = pad.FuntionImage->touch_ = pad.CancleImage->touch_ = false;
    return pad;
}

struct Line {
    std::string time, event, path, value;
};

Line parse(const std::string& text) {
    Line l;
    std::istringstream in(text);
    in >> l.time >> l.event >> l.path;
    // The value is the rest of the line, so it may contain spaces; it stays empty when the line
    // ends after the path.
    std::getline(in >> std::ws, l.value);
    return l;
}

// "Pad/Modern3Anim" -> "3", "Pad/VantorAnimOverlay" -> "oV"; empty for anything else.
std::string lightName(const std::string& path) {
    const std::string prefix = "Pad/";
    if (path.rfind(prefix, 0) != 0) return "";
    std::string name = path.substr(prefix.size());
    std::string overlay;
    // Cutting the suffix's 7 letters lets overlays share the checks below: VantorAnimOverlay
    // becomes VantorAnim and yields oV.
    if (name.size() > 7 && name.ends_with("Overlay")) {
        overlay = "o";
        name.resize(name.size() - 7);
    }
    if (name == "VantorAnim") return overlay + "V";
    if (name == "FuntionButtonAnim") return overlay + "F";
    // The 11 characters are Modern, one digit's place and Anim, so a two-digit hero number would
    // give an empty name.
    if (name.size() == 11 && name.rfind("Modern", 0) == 0 && name.ends_with("Anim")) return overlay + name.substr(6, 1);
    return "";
}

std::string objectName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Turns trace lines into the tokens of steps(), keeping their times.
std::vector<std::pair<std::string, std::string>> tokens(const std::vector<std::string>& trace, std::size_t from) {
    std::vector<std::pair<std::string, std::string>> out;
    for (std::size_t i = from; i < trace.size(); ++i) {
        Line l = parse(trace[i]);
        std::string token;
        if (l.event == "anim.play" || l.event == "anim.trigger") {
            std::string name = lightName(l.path);
            if (name.empty()) continue;
            if (l.event == "anim.trigger") {
                token = "^" + name;
            } else if (i + 1 < trace.size()) {
                Line next = parse(trace[i + 1]);
                // Only the very next trace line counts: a trigger on the same path at the same
                // time makes this play a +, anything else makes it a -. The state played is not
                // looked at.
                bool lights = next.event == "anim.trigger" && next.path == l.path && next.time == l.time;
                token = (lights ? "+" : "-") + name;
                // The trigger is already part of the + token; without this skip it would show up
                // again as ^.
                if (lights) ++i;
            } else {
                token = "-" + name;
            }
        } else if (l.event == "sound.play" || l.event == "sound.stop") {
            token = (l.event == "sound.play" ? "play:" : "stop:") + objectName(l.path);
        } else if (l.event == "image.touch") {
            token = l.value + ":" + objectName(l.path);
        } else {
            token = l.event + ":" + l.path + (l.value.empty() ? "" : " " + l.value);
        }
        out.emplace_back(l.time, token);
    }
    return out;
}

}  // namespace

std::string timeText(double seconds) { return fmt::time(secondsToMicros(seconds)); }

// The initialisers rely on tw, belt and pad being declared in that order, since the belt needs the
// world and the pad needs the belt. Gun mode is set first so that the step already runs with it.
PadRig::PadRig(bool gunMode) : belt(makeBelt(tw)), pad(makePad(tw, belt)) {
    belt.IsOstrelCrestPad = gunMode;
    tw.step();
}

void PadRig::touchRequiredHeroes() {
    int last = belt.IsOstrelCrestPad ? VantorCrestPad::kHeroCount - 1 : VantorCrestPad::kHeroCount;
    for (int hero = 1; hero <= last; ++hero) pad.HeroActive(hero);
}

// The heroes are touched at the current time, before the clock moves; with leadTouchAt 3 the run
// goes on until 17.15.
void PadRig::reachFinaleMode(double leadTouchAt) {
    touchRequiredHeroes();
    at(leadTouchAt);
    pad.FinalValorRiderAcrive();
    at(leadTouchAt + 14.15);
}

std::vector<std::string> PadRig::steps(std::size_t from) const {
    std::vector<std::string> out;
    std::string current;
    for (auto& [time, token] : tokens(tw.trace.lines, from)) {
        // The first time differs from the empty current, so an entry exists before out.back() is
        // used. Tokens +1 and -2 at 2.050 give "2.050 +1 -2".
        if (time != current) {
            out.push_back(time);
            current = time;
        }
        out.back() += " " + token;
    }
    return out;
}

std::set<std::string> PadRig::lit(std::size_t from) const {
    std::set<std::string> on;
    for (auto& [time, token] : tokens(tw.trace.lines, from)) {
        // The set starts empty, so a light lit before the mark counts only if it is lit again
        // afterwards. A lone trigger (^) changes nothing.
        std::string name = token.substr(1);
        if (name[0] == 'o') continue;
        if (token[0] == '+') on.insert(name);
        if (token[0] == '-') on.erase(name);
    }
    return on;
}

}  // namespace vantor::test
