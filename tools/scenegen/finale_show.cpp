#include "finale_show.h"

#include <algorithm>
#include <map>
#include <set>

#include "crestpad/led_sequence.h"
#include "heroes.h"
#include "tweens.h"

namespace scenegen {

namespace cp = vantor::crestpad;

namespace {

// When the finale's steps first light each hero, when they light the whole set from a set not
// whole, and when they end: worked out from the steps as the pad plays them (not in gun mode).
struct LightTimes {
    std::map<int, double> firstLit;
    std::vector<double> wholeSet;
    double end = 0;
};

LightTimes lightTimes() {
    LightTimes out;
    std::set<int> lit;
    double t = 0;
    auto act = [&](cp::LedOp op, int hero) {
        if (op == cp::LedOp::Light) {
            lit.insert(hero);
            out.firstLit.emplace(hero, t);
        } else if (op == cp::LedOp::Darken) {
            lit.erase(hero);
        }
    };
    for (const cp::LedStep& step : cp::finaleLights()) {
        bool wasWhole = lit.size() == 9;
        for (const cp::LedAction& a : step.actions) {
            if (a.target == cp::kLeadHero) continue;
            if (a.target == cp::kAllHeroes)
                for (int h = 1; h <= 9; ++h) act(a.op, h);
            else act(a.op, a.target);
        }
        if (!wasWhole && lit.size() == 9) out.wholeSet.push_back(t);
        if (!step.waitAfter) break;
        t += *step.waitAfter;
    }
    out.end = t;
    return out;
}

Node& centred(Node& parent, const std::string& name, float x, float y, float size, const std::string& sprite) {
    Node& n = parent.child(name).rect(x - size / 2, y - size / 2, size, size);
    n.image(sprite, false);
    return n;
}

}  // namespace

void buildFinaleShow(AssetList& assets, Node& leadOverlay, float leadX, float leadY, const std::vector<CrestAt>& crests) {
    const LightTimes times = lightTimes();
    const double gather = times.wholeSet.back(), fadeAt = times.end - 0.9;
    Node& show = leadOverlay.child("FinaleShow").inactive();
    show.rect(0, 0, 0, 0);
    // The phone buzzes as the finale ends.
    show.add("Vibrate", {{"milliseconds", 150}, {"onShow", true}, {"delay", times.end}});
    auto art = [&](const std::string& drawing) { return assets.sprite("effects/" + drawing + "/Vantor", heroLook("Vantor").colour, "", 128, 128); };

    // Tweens of one property: the later in time is added first, so the one running (or the
    // earliest still to come) shows; see Tween.
    Node& aura = centred(show, "Aura", leadX, leadY, 760, art("spark"));
    tween(aura, {"alpha", {0.7}, {0}, fadeAt, 0.8, "inQuad"});
    tween(aura, {"alpha", {0}, {0.7}, 0, 0.6, "outQuad"});
    tween(aura, {"scale", vec(0.8f, 0.8f), vec(1.1f, 1.1f), 0, 0.6, "inOutQuad", 0, true});
    tween(aura, {"rotation", {0}, {360}, 0, times.end, "linear"});

    for (std::size_t i = 0; i < times.wholeSet.size(); ++i) {
        double at = times.wholeSet[i];
        bool last = i + 1 == times.wholeSet.size();
        Node& rays = show.child("Burst" + std::to_string(i + 1)).rect(leadX, leadY, 0, 0);
        rays.add("Burst", {{"fromRadius", 40}, {"toRadius", last ? 900 : 650}, {"delay", at}, {"duration", last ? 1.4 : 1.0},
                           {"ease", "outCubic"}, {"spread", 0.3}, {"fromScale", 0.6}, {"toScale", last ? 2.0 : 1.4}, {"angle", 7.5 * static_cast<double>(i)}});
        for (int r = 0; r < 16; ++r) rays.child("Ray" + std::to_string(r + 1)).rect(-160, -20, 320, 40).image(art("ray"), false);
    }

    // The lead's emblem grows a step with every crest lit, swells when they gather into it,
    // beats until the end and fades.
    Node& lead = centred(show, "LeadEmblem", leadX, leadY, 240, emblemSprite(assets, "Vantor"));
    tween(lead, {"alpha", {1}, {0}, fadeAt, 0.8, "inQuad"});
    tween(lead, {"alpha", {0}, {1}, 0, 0.3, "outQuad"});
    tween(lead, {"scale", vec(1.9f, 1.9f), vec(2.05f, 2.05f), gather + 0.8, 0.5, "inOutQuad", 0, true});
    tween(lead, {"scale", vec(1, 1), vec(1.9f, 1.9f), gather, 0.8, "outBack"});
    std::map<double, int> litBy;
    for (auto [hero, at] : times.firstLit) ++litBy[at];
    std::vector<std::pair<double, float>> growth;  // when, and the scale then
    int lit = 0;
    for (auto [at, count] : litBy) growth.push_back({at, 0.35f + 0.65f * static_cast<float>(lit += count) / 9.f});
    for (std::size_t i = growth.size(); i-- > 0;) {
        float before = i == 0 ? 0.35f : growth[i - 1].second;
        tween(lead, {"scale", vec(before, before), vec(growth[i].second, growth[i].second), growth[i].first, 0.25, "outBack"});
    }

    // Each crest's emblem flies in from beyond the pad as its crest first lights, stays over
    // it, and flies into the lead's when the set gathers.
    for (const CrestAt& c : crests) {
        std::string group = "Modern" + std::to_string(c.hero);
        double at = times.firstLit.at(c.hero);
        Node& e = centred(show, group + "Emblem", c.x, c.y, 130, emblemSprite(assets, group));
        float outX = (c.x - leadX) * 1.6f, outY = (c.y - leadY) * 1.6f - 300;
        tween(e, {"alpha", {1}, {0}, gather + 0.35, 0.3, "inQuad"});
        tween(e, {"alpha", {0}, {1}, at, 0.15, "outQuad"});
        tween(e, {"position", vec(0, 0), vec(leadX - c.x, leadY - c.y), gather, 0.6, "inQuad"});
        tween(e, {"position", vec(outX, outY), vec(0, 0), at, 0.35, "outCubic"});
        tween(e, {"scale", vec(1, 1), vec(0.3f, 0.3f), gather, 0.6, "inQuad"});
        tween(e, {"scale", vec(2.2f, 2.2f), vec(1, 1), at, 0.35, "outCubic"});
    }
}

}  // namespace scenegen
