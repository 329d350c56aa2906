#include <string>

#include "catalogue/belt_roster.h"
#include "catalogue/gun_roster.h"
#include "main_scene.h"
#include "screen_layout.h"
#include "style.h"

namespace scenegen {

json buildTitleScene(AssetList& assets) {
    Scene scene("Title");
    // The title fills any landscape screen: its background spans the canvas, its words and
    // buttons keep to the centre and the badge to the top right corner.
    scene.canvasWidths(screenLayout().leastWidth, screenLayout().mostWidth);
    Node& canvas = scene.root("Canvas").rect(0, 0, screenLayout().canvasW, screenLayout().canvasH).anchor("fill");
    canvas.image(assets.sprite("ui/background", style::kBackground, "", 64, 64, "flat"));
    Node& logic = scene.root("Logic");

    canvas.child("Title").rect(360, 160, 1200, 200).text("VANTOR SIMULATOR", 96);
    canvas.child("Subtitle").rect(360, 360, 1200, 80).text("Belt, crest pad and card gun", 40);
    auto button = [&](const std::string& name, float x, float y, const std::string& label) -> Node& {
        Node& b = canvas.child(name).rect(x, y, 400, 130);
        b.image(assets.sprite("ui/button_" + style::kButton.substr(1), style::kButton, "", 256, 96));
        b.child("Label").rect(0, 0, 400, 130).text(label, 48);
        b.button();
        return b;
    };
    button("Start", 760, 560, "Start").button().push_back(call(logic, "LoadMainScene", "LoadSceneByName", "Main"));
    Node& quit = button("Quit", 760, 740, "Quit");
    quit.button().push_back(call(logic, "QuitApplication", "QuitApp"));
    // The phone's buzzes, on or off, kept with the stored settings.
    Node& buzz = button("Vibration", 760, 900, "Vibration: on");
    buzz.add("SettingSwitch", {{"key", "Vibration"}, {"label", ref(*buzz.children().front(), "Text")},
                               {"onText", "Vibration: on"}, {"offText", "Vibration: off"}});
    buzz.button().push_back(call(buzz, "SettingSwitch", "Flip"));

    Node& news = canvas.child("News").rect(460, 140, 1000, 800).inactive();
    news.image(assets.sheet(1000, 800));
    news.child("Heading").rect(0, 40, 1000, 100).text("What's new in 1.0", 56);
    // The counts come from the catalogue, so the notice stays true when a card is added.
    std::string counts = std::to_string(vantor::catalogue::kBeltCardCount) + " belt cards and " +
                         std::to_string(vantor::catalogue::kGunCardCount) + " gun cards";
    news.child("Body").rect(60, 180, 880, 400).text("Three devices, " + counts + ".\nPick a device on the left, a card on the right,\nthen press the handle.", 36);
    Node& close = news.child("CloseNews").rect(300, 620, 400, 130);
    close.image(assets.sprite("ui/button_" + style::kAccent.substr(1), style::kAccent, "", 256, 96));
    close.child("Label").rect(0, 0, 400, 130).text("OK", 48);
    close.button().push_back(call(logic, "NewsManager", "CloseObject"));

    Node& badge = canvas.child("NoConnection").rect(1480, 20, 420, 70).anchor("top-right").inactive();
    badge.image(assets.sprite("ui/badge", "#a02020", "No connection", 420, 70), false);  // taps pass through

    // The manager keeps its whole object across scene loads, so it has one of its own. The
    // advert rides on it: a return to the title makes a second manager, which destroys its own
    // object, advert and all, so a run shows at most the one advert of its first title.
    Node& manager = scene.root("GameManager");
    manager.add("GameManager");
    manager.add("Ads_Interstitial");
    logic.add("NewsManager", {{"targetObject", ref(news)}, {"gameVersion", "1.0"}});
    logic.add("InternetChecker", {{"Check", ref(badge)}});
    logic.add("LoadMainScene");
    logic.add("QuitApplication");
    // Back closes the news notice first; on the bare title it quits.
    logic.add("BackNavigator", {{"CloseButtons", json::array({ref(close, "Button"), ref(quit, "Button")})}});
    return scene.toJson();
}

}  // namespace scenegen
