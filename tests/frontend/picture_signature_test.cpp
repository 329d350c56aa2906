// The window draws only when a frame's picture fingerprint changes, so every change a player can
// see must change it, and putting things back as they were must give the same one again.
#include <gtest/gtest.h>

#include <functional>

#include "backend/render/draw_list.h"
#include "backend/render/picture_signature.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text.h"
#include "support/fixture.h"

namespace vantor {
namespace {

// A small canvas with one object for each kind of drawable the changes touch, plus the two inputs
// that are not in the world: the window width and the advert flag.
struct Scene {
    // Must stay the first member: the references below are initialised in declaration order from
    // objects this world owns.
    test::TestWorld tw;
    Object& root = tw.world.createRoot("Canvas");
    Object& card = root.addChild("Card");
    Object& hidden = root.addChild("Hidden");
    Image& image = card.addComponent<Image>();
    Text& label = card.addComponent<Text>();
    SpriteRenderer& sprite = root.addChild("Lifted").addComponent<SpriteRenderer>();
    Slider& slider = root.addChild("Size").addComponent<Slider>();
    bool advert = false;
    int width = 1632;

    Scene() {
        card.setRect(Rect{100, 100, 300, 200});
        image.sprite_ = Sprite{"ui/led"};
        label.text = "FIRE";
        sprite.sprite_ = Sprite{"ui/button"};
        // The hidden object needs something to draw, or showing it would add nothing to the
        // picture and the first change would go unnoticed.
        hidden.addComponent<Image>();
        hidden.setActiveSilently(false);
        tw.world.activate(root);
    }
    // Collects the drawables afresh on each call, so an edit to a component counts without any
    // notice being sent. The advert is added separately because it is an overlay and not an object
    // in the world.
    std::uint64_t signature() const {
        PictureSignature s(collectDrawables(tw.world), width, 918);
        s.overlay(advert, "Advert");
        return s.value();
    }
};

TEST(PictureSignatureTest, EveryVisibleChangeChangesItAndUndoingItRestoresIt) {
    struct Change {
        const char* what;
        // The false branch must set exactly what the scene starts with, such as "FIRE" for the
        // text or a width of 1632. Any other value would fail the "put back" check for that row
        // and for the rows after it.
        std::function<void(Scene&, bool)> apply;  // true: change, false: put back
    } changes[] = {
        {"an object shown", [](Scene& s, bool on) { s.hidden.setActiveSilently(on); }},
        {"an object hidden", [](Scene& s, bool on) { s.card.setActiveSilently(!on); }},
        {"a sprite", [](Scene& s, bool on) { s.image.sprite_ = Sprite{on ? "ui/button" : "ui/led"}; }},
        {"a colour", [](Scene& s, bool on) { s.image.color_.a = on ? 0.5f : 1.f; }},
        {"a sprite renderer's colour", [](Scene& s, bool on) { s.sprite.color_.g = on ? 0.f : 1.f; }},
        {"a text", [](Scene& s, bool on) { s.label.text = on ? "FIRE!" : "FIRE"; }},
        {"a text's size", [](Scene& s, bool on) { s.label.size = on ? 40.f : 36.f; }},
        {"a text's alignment", [](Scene& s, bool on) { s.label.align = on ? "left" : "center"; }},
        {"a move", [](Scene& s, bool on) { s.card.transform().setLocalPosition({on ? 5.f : 0.f, 0, 0}); }},
        {"a turn", [](Scene& s, bool on) { s.card.transform().setLocalRotation(on ? fromZAngle(0.1f) : Quat{}); }},
        {"a scale", [](Scene& s, bool on) { s.root.transform().setLocalScale({on ? 1.1f : 1.f, 1, 1}); }},
        {"a rectangle", [](Scene& s, bool on) { s.card.setRect(Rect{100, 100, on ? 310.f : 300.f, 200}); }},
        {"a slider's value", [](Scene& s, bool on) { s.slider.value_ = on ? 0.5f : 0.f; }},
        {"the window's size", [](Scene& s, bool on) { s.width = on ? 2400 : 1632; }},
        {"the advert shown", [](Scene& s, bool on) { s.advert = on; }},
    };
    // One scene serves all the rows, so each change is judged alone only because the one before it
    // was undone.
    Scene scene;
    const std::uint64_t still = scene.signature();
    // Two calls on an untouched scene must agree, which rules out a fingerprint that depends on
    // anything but the picture. Without this, the inequality checks below would prove little.
    EXPECT_EQ(scene.signature(), still) << "nothing changed";
    for (auto& c : changes) {
        c.apply(scene, true);
        EXPECT_NE(scene.signature(), still) << c.what;
        c.apply(scene, false);
        EXPECT_EQ(scene.signature(), still) << c.what << " put back";
    }
}

}  // namespace
}  // namespace vantor
