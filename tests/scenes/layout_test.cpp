// The shipped main scene as a player sees it, on screens from 4:3 to 21:9, for every device choice
// and at every end of the size slider: each control lies on screen and on its own part of it (the
// devices' controls on the stage, never under the menu or the deck), is a full touch target at
// the device's own size, the connection badge covers no control, the deck's print reads at phone
// size, and the deck's arrows are greyed at its ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "backend/ads/ad_settings.h"
#include "backend/ads/simulated_ads.h"
#include "platform/assets/asset_store.h"
#include "platform/input.h"
#include "platform/scene/scene_files.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "support/fixture.h"

namespace vantor {
namespace {

// 48 dp on a 2400x1080 phone, where one canvas pixel is one screen pixel.
constexpr float kTouchTarget = 118;
// On a 4:3 screen (a tablet, at least 768 CSS px tall) the stage draws its devices smaller, to
// fit between the menu and the deck: 48 CSS px there are 68 canvas pixels.
constexpr float kTabletTouchTarget = 68;
// 12 CSS px on an 844x390 phone, where the canvas's 1080 rows take the screen's 390.
constexpr float kSmallestPrint = 34;

// The canvas widths of the screens a player holds: 4:3, 16:9, an 844x390 phone (19.5:9), 21:9.
constexpr int kWidths[] = {1440, 1920, 2337, 2520};

// A rectangle in canvas units with y growing downward. inside() forgives half a unit on each side,
// so a right edge of 1920.4 still counts as within 1920. overlaps() is strict: boxes that share
// just an edge do not overlap.
struct Box {
    float left, top, right, bottom;
    float width() const { return right - left; }
    float height() const { return bottom - top; }
    bool inside(const Box& o) const { return left >= o.left - 0.5f && top >= o.top - 0.5f && right <= o.right + 0.5f && bottom <= o.bottom + 0.5f; }
    bool overlaps(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

// The upright box around an object as placed on the canvas. All four corners go through the
// transform, since a turned or mirrored object can have its extremes at any of them. The box
// starts inside out, so the first corner replaces each of its sides.
Box boxOf(const Object& o) {
    Placement p = placementOf(o);
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (auto [x, y] : {std::pair{0.f, 0.f}, {p.width, 0.f}, {0.f, p.height}, {p.width, p.height}}) {
        float cx, cy;
        p.toCanvas.apply(x, y, cx, cy);
        b = {std::min(b.left, cx), std::min(b.top, cy), std::max(b.right, cx), std::max(b.bottom, cy)};
    }
    return b;
}

// Puts each ancestor's name in front, giving the same form MainScene::at() takes, such as
// Canvas/Menu/Device_Vantor.
std::string pathOf(const Object& o) {
    std::string path = o.name();
    for (const Object* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// Visits a parent before its children and stops at an inactive object, so whatever hangs below it
// is skipped too.
void walk(const Object& o, const std::function<void(const Object&)>& visit) {
    if (!o.activeInHierarchy()) return;
    visit(o);
    for (auto& child : o.children()) walk(*child, visit);
}

struct MainScene {
    test::TempDir dir;
    test::TestWorld tw;
    StubAppServices app;
    AssetStore assets{test::testFile("../assets"), dir.path(), std::nullopt, tw.world.log()};
    SceneFiles scenes{test::testFile("../assets") / "scenes", &assets};

    // On a screen `width` canvas pixels wide at its 1080 height.
    explicit MainScene(int width = 1920) {
        tw.world.setApp(&app);
        tw.world.setAnimations(&assets);
        tw.world.setScenes(&scenes);
        tw.world.canvas().setScreen(width, 1080);
        if (!scenes.loadByName(tw.world, "Main")) throw std::runtime_error("the main scene does not load");
        if (tw.world.canvas().width() != static_cast<float>(width)) throw std::runtime_error("the canvas is not as wide as the screen");
        tw.step();
    }
    Object& at(const std::string& path) {
        Object* o = tw.world.find(path);
        if (!o) throw std::runtime_error("no " + path);
        return *o;
    }
    void click(const std::string& path) {
        tw.world.input().click(at(path));
        tw.step();
    }
    void size(float value) {
        at("Canvas/Controls/MainScale").getComponent<Slider>()->SetValue(value);
        tw.step();
    }
    // Every control a player can touch now: a button whose picture takes touches.
    std::vector<const Object*> controls() {
        std::vector<const Object*> out;
        for (auto& root : tw.world.roots())
            walk(*root, [&](const Object& o) {
                if (o.getComponent<Button>() && PointerInput::takesTouches(o)) out.push_back(&o);
            });
        return out;
    }
};

const char* const kDevices[] = {"Device_Vantor", "Device_NeoVantor", "Device_DarkVantor", "Device_Vantor_Crest_Pad",
                                "Device_Ostrel", "Device_NeoOstrel"};

TEST(MainSceneLayout, EveryControlIsOnScreenInItsPlaceAndAFullTouchTarget) {
  for (int width : kWidths) {
    const float w = static_cast<float>(width);
    const Box screen{0, 0, w, 1080}, stage{300, 0, w - 450, 920};
    const float target = width < 1920 ? kTabletTouchTarget : kTouchTarget;
    for (const char* device : kDevices) {
        MainScene s(width);
        s.click(std::string("Canvas/Menu/") + device);
        if (std::string(device) != "Device_Vantor_Crest_Pad") s.click("Canvas/Controls/DriverSwipImg");  // the other face too
        for (int face = 0; face < 2; ++face) {
            for (const Object* c : s.controls()) {
                Box b = boxOf(*c);
                EXPECT_GE(std::min(b.width(), b.height()), target) << width << " wide, " << device << ": " << pathOf(*c);
            }
            Slider& slider = *s.at("Canvas/Controls/MainScale").getComponent<Slider>();
            const float own = slider.value();
            for (float value : {slider.min(), slider.max()}) {
                s.size(value);
                for (const Object* c : s.controls()) {
                    Box b = boxOf(*c);
                    std::string path = pathOf(*c);
                    EXPECT_TRUE(b.inside(screen)) << width << " wide, " << device << " at size " << value << ": " << path;
                    if (path.starts_with("Canvas/Stage/")) {
                        EXPECT_TRUE(b.inside(stage)) << width << " wide, " << device << " at size " << value << ": " << path;
                    }
                }
            }
            s.size(own);
            s.click("Canvas/Controls/DriverSwipImg");
        }
    }
  }
}

// Controls that lie beside one another never overlap on any screen: the bar's swipe and size
// slider, the menu's buttons, the deck's.
TEST(MainSceneLayout, NoTwoControlsOverlapOnAnyScreen) {
    for (int width : kWidths)
        for (const char* device : kDevices) {
            MainScene s(width);
            s.click(std::string("Canvas/Menu/") + device);
            std::vector<const Object*> cs = s.controls();
            for (std::size_t i = 0; i < cs.size(); ++i)
                for (std::size_t j = i + 1; j < cs.size(); ++j) {
                    std::string a = pathOf(*cs[i]), b = pathOf(*cs[j]);
                    // A device's own parts lie over one another by design (a button over its
                    // picture); what is checked is every control outside the stage.
                    if (a.starts_with("Canvas/Stage/") && b.starts_with("Canvas/Stage/")) continue;
                    EXPECT_FALSE(boxOf(*cs[i]).overlaps(boxOf(*cs[j]))) << width << " wide, " << device << ": " << a << " and " << b;
                }
        }
}

TEST(MainSceneLayout, TheConnectionBadgeCoversNoControlAndLetsTapsThrough) {
    for (int width : kWidths) {
        MainScene s(width);
        s.app.online = false;
        s.tw.step();
        Object& badge = s.at("Canvas/NoConnection");
        ASSERT_TRUE(badge.activeInHierarchy());
        EXPECT_FALSE(PointerInput::takesTouches(badge));
        for (const char* device : kDevices) {
            s.click(std::string("Canvas/Menu/") + device);
            for (const Object* c : s.controls()) EXPECT_FALSE(boxOf(badge).overlaps(boxOf(*c))) << width << " wide, " << device << ": " << pathOf(*c);
        }
    }
}

// The window draws Record and "Make video" (or the page's Save) in the menu's foot
// (RecordControls::kRecord and kSave, 16..284 x 962..1062): no control and no text of the scene
// lies there on any screen, the group index's included.
TEST(MainSceneLayout, TheMenusFootIsLeftToTheWindowsRecordControls) {
  const Box foot{16, 962, 284, 1062};
  for (int width : kWidths) {
    MainScene s(width);
    for (const char* device : kDevices) {
        s.click(std::string("Canvas/Menu/") + device);
        const std::string deck = std::string("Canvas/Decks/") + (std::string(device).find("Ostrel") != std::string::npos ? "OstrelCardSelecter" : "CardSelecter");
        for (bool index : {false, true}) {
            if (index) s.click(deck + "/Header/Groups");
            for (auto& root : s.tw.world.roots())
                walk(*root, [&](const Object& o) {
                    bool seen = (o.getComponent<Button>() && PointerInput::takesTouches(o)) || o.getComponent<Text>();
                    if (seen && pathOf(o) != "Canvas") {
                        EXPECT_FALSE(boxOf(o).overlaps(foot)) << width << " wide, " << device << (index ? " with the index open: " : ": ") << pathOf(o);
                    }
                });
            if (index) s.click(deck + "/GroupIndex/CloseIndex");
        }
    }
  }
}

// The crest pad's names sit on plates that start in the bottom third of their buttons, so the
// heroes' icons show whole, each name on at most two lines; a two-line name hangs below its
// button but over no other. At the pad's own size (the gun's look puts it there) every name reads
// on a phone. The gun's look included.
TEST(MainSceneLayout, ThePadsNamePlatesLeaveTheHeroIconsWholeAndReadAtPhoneSize) {
    MainScene s;
    s.click("Canvas/Menu/Device_Ostrel");
    s.click("Canvas/Controls/DriverSwipImg");
    const Object& pad = s.at("Canvas/Stage/Device/Fit/VantorCrestPad");
    ASSERT_TRUE(pad.activeInHierarchy());
    std::vector<const Object*> buttons;
    for (auto& c : pad.children())
        if (c->name().ends_with("Button")) buttons.push_back(c.get());
    int plates = 0;
    std::function<void(const Object&)> visit = [&](const Object& o) {
        if (o.name() == "BeltLabel" || o.name() == "GunLabel") {
            ++plates;
            Box plate = boxOf(o), button = boxOf(*o.parent());
            EXPECT_GE(plate.top - button.top, button.height() * 0.65f) << pathOf(o);
            const Object& label = *o.children().front();
            const Text* t = label.getComponent<Text>();
            EXPECT_LE(std::count(t->text.begin(), t->text.end(), '\n'), 1) << pathOf(o);
            EXPECT_GE(t->size * placementOf(label).toCanvas.d, kSmallestPrint) << pathOf(o);
            for (const Object* other : buttons) {
                if (other == o.parent()) continue;
                EXPECT_FALSE(plate.overlaps(boxOf(*other))) << pathOf(o) << " and " << pathOf(*other);
            }
        }
        for (auto& c : o.children()) visit(*c);
    };
    visit(pad);
    EXPECT_EQ(buttons.size(), 12u);  // nine heroes, the lead, SUMMON and CANCEL
    EXPECT_EQ(plates, 19);  // nine heroes and the lead, each with the belt's name; all but Modern9 with the gun's
}

// The crest pad's look puts the belt on the side base without its side parts: every belt
// control then stands on the base's plate.
TEST(MainSceneLayout, TheCrestPadsBeltFaceKeepsItsControlsOnTheBase) {
    MainScene s;
    s.click("Canvas/Menu/Device_Vantor_Crest_Pad");
    s.click("Canvas/Controls/DriverSwipImg");
    Box base = boxOf(s.at("Canvas/Stage/Device/Fit/SideBase"));
    int controls = 0;
    for (const Object* c : s.controls())
        if (pathOf(*c).starts_with("Canvas/Stage/Device/Fit/Vantor/")) {
            ++controls;
            EXPECT_TRUE(boxOf(*c).inside(base)) << pathOf(*c);
        }
    EXPECT_GE(controls, 3);  // the card slot, the handle and EJECT at least
}

TEST(MainSceneLayout, TheDecksPrintReadsAtPhoneSizeAndTheGroupIndexIsOpaque) {
    for (int width : kWidths)
        for (const char* deck : {"CardSelecter", "OstrelCardSelecter"}) {
            MainScene s(width);
            s.click(std::string("Canvas/Menu/") + (std::string(deck) == "CardSelecter" ? "Device_Vantor" : "Device_Ostrel"));
            const std::string at = std::string("Canvas/Decks/") + deck;
            s.click(at + "/Header/Groups");
            int texts = 0;
            walk(s.at(at), [&](const Object& o) {
                if (const Text* t = o.getComponent<Text>()) {
                    ++texts;
                    EXPECT_GE(t->size * placementOf(o).toCanvas.d, kSmallestPrint) << width << " wide: " << pathOf(o);
                }
            });
            EXPECT_GT(texts, 10);
            Object& index = s.at(at + "/GroupIndex");
            EXPECT_EQ(index.getComponent<Image>()->color().a, 1.f);
            EXPECT_TRUE(boxOf(s.at(at + "/Sheet")).inside(boxOf(index))) << width;
            EXPECT_TRUE(boxOf(s.at("Canvas/Stage")).inside(boxOf(index))) << width;
            for (auto& tab : index.children()) EXPECT_TRUE(boxOf(*tab).inside(boxOf(index))) << width << " wide: " << pathOf(*tab);
        }
}

TEST(MainSceneLayout, TheDecksArrowsAreGreyedAtItsEnds) {
    MainScene s;
    s.click("Canvas/Menu/Device_Vantor");
    const std::string deck = "Canvas/Decks/CardSelecter/";
    // An arrow counts as greyed when some page has an active NoBack or NoNext whose box encloses
    // the arrow's. Asking for activity through the hierarchy leaves out marks on pages that are
    // hidden.
    auto greyed = [&](const std::string& arrow) {
        for (auto& page : s.at(deck + "Pages").children())
            for (auto& child : page->children())
                if (child->name() == (arrow == "Back" ? "NoBack" : "NoNext") && child->activeInHierarchy() &&
                    boxOf(s.at(deck + "Header/" + arrow)).inside(boxOf(*child)))
                    return true;
        return false;
    };
    EXPECT_TRUE(greyed("Back"));
    EXPECT_FALSE(greyed("Next"));
    const std::size_t pages = s.at(deck + "Pages").children().size();
    // p is the number of clicks so far, starting from the first page. With 3 pages, click 1
    // compares 2 with 3, so Next must not be greyed yet, and click 2 compares 3 with 3, so it must
    // be.
    for (std::size_t p = 1; p < pages; ++p) {
        s.click(deck + "Header/Next");
        EXPECT_FALSE(greyed("Back")) << p;
        EXPECT_EQ(greyed("Next"), p + 1 == pages) << p;
    }
}

}  // namespace
}  // namespace vantor
