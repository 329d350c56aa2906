#include "effects.h"

#include "heroes.h"
#include "tweens.h"

namespace scenegen {

namespace cat = vantor::catalogue;

EffectStyle effectStyleOf(cat::CardKind kind) {
    switch (kind) {
        case cat::CardKind::FFR: return EffectStyle::FinalForm;
        case cat::CardKind::FAR: return EffectStyle::FinalAttack;
        case cat::CardKind::FVAF: return EffectStyle::FinalOfFinals;
        case cat::CardKind::Attack: return EffectStyle::Attack;
        default: return EffectStyle::Form;
    }
}

namespace {

// Every part is gone before the effect's three seconds end, so it never pops off.
constexpr float kFadeFrom = 2.2f, kFadeOver = 0.7f;

// Tweens of one property run in the order they are added, the later over the earlier while it
// runs: so the fade out comes first (holding its start until it is due) and whatever moves
// the part in comes after it.
void fades(Node& n, float alpha, float in, float inDelay = 0, float outAt = kFadeFrom, float outOver = kFadeOver) {
    tween(n, {"alpha", {alpha}, {0}, outAt, outOver, "inQuad"});
    tween(n, {"alpha", {0}, {alpha}, inDelay, in, "outQuad"});
}

struct Parts {
    AssetList& assets;
    Node& effect;
    const std::string& group;
    const EffectStage& stage;
    Rgb colour;

    Node& centred(const std::string& name, float w, float h, const std::string& sprite) {
        Node& n = effect.child(name).rect(stage.centreX - w / 2, stage.centreY - h / 2, w, h);
        n.image(sprite, false);
        return n;
    }
    // Particles lie around the reader's centre.
    Node& point(const std::string& name) { return effect.child(name).rect(stage.centreX, stage.centreY, 0, 0); }
    std::string art(const std::string& drawing) { return assets.sprite("effects/" + drawing + "/" + group, heroLook(group).colour, "", 128, 128); }

    // A glow that breathes and turns the whole time: the effect is never still.
    void aura(float size) {
        Node& n = centred("Aura", size, size, art("spark"));
        fades(n, 0.75f, 0.3f);
        tween(n, {"scale", {0.85, 0.85, 1}, {1.1, 1.1, 1}, 0, 0.7f, "inOutQuad", 0, true});
        tween(n, {"rotation", {0}, {100}, 0, 3, "linear"});
    }
    // The flash: the whole stage white at once, then the hero's colour, then clear.
    void flash() {
        Node& n = effect.child("Flash").rect(-260, -120, 1620, 1000);
        n.image("", false).colour(1, 1, 1, 0);
        tween(n, {"alpha", {0.6}, {0}, 1.1f, 0.8f, "inQuad"});
        tween(n, {"color", {1, 1, 1, 0.95}, {colour.r, colour.g, colour.b, 0.6}, 0, 0.9f, "outQuad"});
    }
    // Rings of light closing on the reader, one after another, and sparks drawn in with them.
    void closingRings(float size, int rings) {
        for (int i = 0; i < rings; ++i) {
            float start = 0.3f * static_cast<float>(i);
            Node& n = centred("Ring" + std::to_string(i + 1), size, size, art("ring"));
            fades(n, 1, 0.15f, start, start + 0.75f, 0.3f);
            tween(n, {"scale", {1, 1, 1}, {0.25, 0.25, 1}, start, 1.05f, "inQuad"});
        }
        Node& sparks = point("Sparks");
        sparks.add("Burst", {{"fromRadius", size / 2}, {"toRadius", 30}, {"duration", 1.1}, {"ease", "inQuad"}, {"spin", 140},
                             {"face", false}, {"fromAlpha", 1}, {"toAlpha", 0}, {"fromScale", 1.2}, {"toScale", 0.4}});
        for (int i = 0; i < 8; ++i) sparks.child("Spark" + std::to_string(i + 1)).rect(-35, -35, 70, 70).image(art("spark"), false);
    }
    // The hero's emblem: formed on the reader (turning in from nothing), or slammed onto it,
    // then beating gently until it fades.
    void emblem(float size, bool slam, float at) {
        Node& n = centred("Emblem", size, size, emblemSprite(assets, group));
        fades(n, 1, slam ? 0.12f : 0.5f, at);
        tween(n, {"scale", {1, 1, 1}, {1.08, 1.08, 1}, at + 0.8f, 0.45f, "inOutQuad", 0, true});
        if (slam) {
            tween(n, {"scale", {2.6, 2.6, 1}, {1, 1, 1}, at, 0.35f, "outCubic"});
        } else {
            tween(n, {"scale", {0, 0, 1}, {1, 1, 1}, at, 0.8f, "outBack"});
            tween(n, {"rotation", {-180}, {0}, at, 0.8f, "outCubic"});
        }
    }
    // Rays to the stage's edge, burst after burst, and a flare at their root.
    void rays(int count, int bursts, float length) {
        for (int wave = 0; wave < 2; ++wave) {
            Node& n = point("Rays" + std::to_string(wave + 1));
            n.add("Burst", {{"fromRadius", 60}, {"toRadius", length}, {"duration", 0.8}, {"loops", bursts}, {"delay", 0.4 * wave},
                            {"ease", "outCubic"}, {"angle", wave * 180.0 / count}, {"spread", 0.35}, {"fromScale", 0.5},
                            {"toScale", 1.6}, {"fromAlpha", 1}, {"toAlpha", 0}});
            for (int i = 0; i < count; ++i) n.child("Ray" + std::to_string(i + 1)).rect(-160, -20, 320, 40).image(art("ray"), false);
        }
        Node& flare = centred("Flare", 320, 320, art("spark"));
        tween(flare, {"alpha", {1}, {0}, 0, 0.7f, "inQuad"});
        tween(flare, {"scale", {0.3, 0.3, 1}, {4, 4, 1}, 0, 0.7f, "outCubic"});
    }
    // The stage shakes and settles where it was.
    void shake(float amplitude, float seconds) {
        tween(effect.child("Shake"), {"position", {0, 0, 0}, {amplitude, amplitude * 0.55f, 0}, 0.05f, seconds, "shake", 1, false, &stage.shaken});
    }
};

}  // namespace

void buildEffect(AssetList& assets, Node& effect, EffectStyle style, const std::string& heroGroup, const EffectStage& stage) {
    Parts p{assets, effect, heroGroup, stage, rgbOf(heroLook(heroGroup).colour)};
    bool final = style != EffectStyle::Form && style != EffectStyle::Attack;
    if (final) p.flash();
    p.aura(final ? 900 : 640);
    switch (style) {
        case EffectStyle::Form:
            p.closingRings(900, 2);
            p.emblem(300, false, 0.7f);
            break;
        case EffectStyle::FinalForm:
            p.closingRings(1300, 3);
            p.emblem(380, false, 0.9f);
            break;
        case EffectStyle::Attack:
            p.rays(8, 3, 900);
            p.emblem(260, true, 0.05f);
            p.shake(20, 0.7f);
            break;
        case EffectStyle::FinalAttack:
            p.rays(12, 3, 1300);
            p.emblem(340, true, 0.3f);
            p.shake(38, 1.2f);
            break;
        case EffectStyle::FinalOfFinals:
            p.closingRings(1400, 3);
            p.rays(16, 3, 1400);
            p.emblem(420, false, 0.9f);
            p.shake(44, 1.4f);
            break;
    }
}

}  // namespace scenegen
