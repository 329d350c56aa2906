#include "main_scene.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue/belt_roster.h"
#include "catalogue/gun_roster.h"
#include "fill.h"
#include "carry_over.h"
#include "device_art.h"
#include "effects.h"
#include "finale_score.h"
#include "finale_show.h"
#include "summon_show.h"
#include "heroes.h"
#include "looks.h"
#include "screen_layout.h"
#include "touch_targets.h"
#include "style.h"
#include "swipes.h"
#include "touch_answers.h"

namespace scenegen {

namespace cat = vantor::catalogue;
using cat::CardKind;

namespace {

std::string str(std::string_view v) { return std::string(v); }


// A card's name as a player reads it, from the catalogue: the hero on the first line, then its
// form or attack (or the final's kind), or else the kind it is given, on the second.
std::string cardName(const std::string& id) {
    auto named = [&](const auto& roster) -> std::optional<std::string> {
        for (const auto& card : roster)
            if (card.id == id) return str(card.name);
        return std::nullopt;
    };
    std::optional<std::string> name = named(cat::kBeltRoster);
    if (!name) name = named(cat::kGunRoster);
    if (!name) throw std::runtime_error("no card " + id + " in the catalogue");
    return *name;
}

std::string cardLines(const std::string& id, const std::string& kind) {
    std::string name = cardName(id);
    return name.find('\n') == std::string::npos ? name + "\n" + kind : name;
}

// The pad's heroes on their 3x3 grid, in the order the chase light runs round it.
struct PadSlot {
    int hero;
    int col, row;
};
constexpr PadSlot kPadSlots[] = {{1, 0, 0}, {2, 1, 0}, {3, 2, 0}, {5, 0, 1}, {7, 1, 1}, {9, 2, 1}, {4, 0, 2}, {6, 1, 2}, {8, 2, 2}};

// Everything the layout functions share while the scene grows.
struct Main {
    AssetList& assets;
    Scene scene{"Main"};
    Node* canvas = nullptr;
    Node* logic = nullptr;
    Node* sounds = nullptr;      // the belt's and the pad's sound players: the dark belt lowers them
    Node* beltSounds = nullptr;
    Node* padSounds = nullptr;
    Node* gunSounds = nullptr;
    Node* device = nullptr;
    Node* shaken = nullptr;      // what an attack's effect shakes
    Node* belt = nullptr;        // Vantor: the belt device
    Node* beltBody = nullptr;    // VantorDriver: the belt on screen
    Node* beltCards = nullptr;
    Node* beltReader = nullptr;
    Node* beltEffects = nullptr;
    Node* effectButtons = nullptr;
    Node* gun = nullptr;
    Node* gunBody = nullptr;
    Node* gunCards = nullptr;
    Node* gunReader = nullptr;
    Node* pad = nullptr;
    Node* beltDeck = nullptr;
    Node* gunDeck = nullptr;
    Node* rotate = nullptr;
    Node* leftPart = nullptr;
    Node* rightPart = nullptr;
    Node* slider = nullptr;
    Node* swipe = nullptr;
    std::vector<Node*> selectedMarks;
    std::vector<Node*> deckReopeners;
    Node* cardSlot = nullptr;
    std::vector<std::vector<Node*>> padLabels;  // each pad look's name labels, the pad's own first
    std::vector<Node*> backLevels;  // the close controls the back key presses, topmost first

    explicit Main(AssetList& a) : assets(a) {}

    Node& button(Node& parent, const std::string& name, float x, float y, float w, float h, const std::string& label,
                 const std::string& fill = style::kButton, float textSize = 0) {
        Node& b = parent.child(name).rect(x, y, w, h);
        b.image(assets.sprite("ui/button_" + fill.substr(1), fill, "", 256, 96));
        Node& t = b.child("Label").rect(0, 0, w, h);
        t.text(label, textSize > 0 ? textSize : h > 80 ? 34 : 26);
        b.button();
        return b;
    }
    Node& picture(Node& parent, const std::string& name, float x, float y, float w, float h, const std::string& sprite,
                  bool touch = false) {
        Node& n = parent.child(name).rect(x, y, w, h);
        n.image(sprite, touch);
        return n;
    }
    Node& player(Node& parent, const std::string& name, const std::string& clip, bool loop = false) {
        Node& n = parent.child(name);
        n.sound(clip, loop);
        return n;
    }
};

// --- sounds

void buildSounds(Main& m) {
    m.sounds = &m.scene.root("Sounds");
    m.beltSounds = &m.sounds->child("Belt");
    for (std::size_t i = 0; i < cat::kBeltCardSounds.size(); ++i) {
        std::string n = str(cat::kBeltCardSounds[i]);
        m.player(*m.beltSounds, n, m.assets.phrase("belt/" + n, str(cat::kBeltSoundWords[i])));
    }
    const char* titleWords[] = {"Valor Rider", "Attack Rider", "Form Rider", "Final Form Rider", "Final Attack Rider",
                                "Final Valor Attack Form Rider"};
    for (std::size_t i = 0; i < cat::kBeltTitleCalls.size(); ++i) {
        std::string n = str(cat::kBeltTitleCalls[i].name);
        m.player(*m.beltSounds, n, m.assets.phrase("belt/title/" + n, titleWords[i]));
    }
    m.player(*m.beltSounds, "VantorSetSound", m.assets.tone("belt/set", 880, 0.12, 2));
    m.player(*m.beltSounds, "LoopStandbySound", m.assets.hum("belt/standby", 330, 0.6, 3), true);
    m.player(*m.beltSounds, "VantorOn", m.assets.phrase("belt/power_on", "Vantor driver"));

    m.padSounds = &m.sounds->child("Pad");
    for (int h = 1; h <= 9; ++h) {
        std::string id = "Modern" + std::to_string(h);
        m.player(*m.padSounds, id + "Sound", m.assets.phrase("pad/" + id, spoken(id)));
        m.player(*m.padSounds, id + "FinalSound", m.assets.phrase("pad/" + id + "_final", spoken(id) + " summon"));
    }
    m.player(*m.padSounds, "PiPiPiSound", m.assets.hum("pad/beep", 1760, 0.08, 6, true), true);
    m.player(*m.padSounds, "FinalValorRderVantorSound", m.assets.phrase("pad/finale", "Final Valor Rider Vantor", finaleScore(false)));
    m.player(*m.padSounds, "BlankSound", m.assets.tone("pad/blank", 1320, 0.05));
    m.player(*m.padSounds, "CancleHenshinSound", m.assets.tone("pad/cancel", 440, 0.25));
    m.player(*m.padSounds, "CrestPadOn", m.assets.phrase("pad/power_on", "Crest pad"));

    // The gun's players stand apart, so the dark belt's pitch leaves the gun alone.
    m.gunSounds = &m.scene.root("GunSounds");
    for (std::size_t i = 0; i < cat::kGunVoices.size(); ++i) {
        std::string n = str(cat::kGunVoices[i]);
        m.player(*m.gunSounds, n, m.assets.phrase("gun/" + n, str(cat::kGunVoiceWords[i])));
    }
    for (auto name : cat::kGunTitleCalls) m.player(*m.gunSounds, str(name), m.assets.phrase("gun/title/" + str(name), spoken(str(name))));
    m.player(*m.gunSounds, "OstrelOn", m.assets.phrase("gun/power_on", "Ostrel driver"));
    m.player(*m.gunSounds, "Ostrel_Loop_Sound", m.assets.hum("gun/standby", 262, 0.5, 2), true);
    m.player(*m.gunSounds, "Brute_Ostrel_Loop_Sound", m.assets.hum("gun/brute_standby", 196, 0.5, 2), true);
    for (auto b : cat::kGunButtons) m.player(*m.gunSounds, str(b) + "_Sound", m.assets.phrase("gun/button/" + str(b), spoken(str(b)).substr(0, spoken(str(b)).rfind(' '))));
}

// --- the belt

std::string beltSprite(Main& m, const std::string& part) { return beltPartSprite(m.assets, part); }

void buildBelt(Main& m) {
    Node& belt = m.device->child("Vantor").rect(0, 0, 1100, 760);
    m.belt = &belt;
    Node& body = belt.child("VantorDriver").rect(0, 0, 1100, 760);
    m.beltBody = &body;
    addStrap(m.assets, body);
    m.leftPart = &m.picture(body, "VantorLeftPart", 40, 200, 240, 380, beltSprite(m, "left_part"));
    m.leftPart->add("Animator", {{"controller", "belt/left_part"}});
    m.picture(*m.leftPart, "LButton", 40, 130, 160, 96, beltSprite(m, "l_button"));
    m.rightPart = &m.picture(body, "VantorRightPart", 820, 200, 240, 380, beltSprite(m, "right_part"));
    m.rightPart->add("Animator", {{"controller", "belt/right_part"}});
    m.picture(*m.rightPart, "RButton", 40, 130, 160, 96, beltSprite(m, "r_button"));
    // The side buttons look pressable, so they work the buckle as the handle does, each over a
    // touch area a full touch target tall.
    for (Node* part : {m.leftPart, m.rightPart}) {
        Node& press = part->child("Press").rect(40, 118, 160, 120);
        press.image("").colour(1, 1, 1, 0);
        press.button().push_back(call(*m.logic, "VantorDriverManager", "VantorHandleActive"));
    }
    m.picture(body, "Front2Plate", 260, 120, 580, 540, beltSprite(m, "front2_plate"));

    Node& rotate = body.child("Rotate").rect(330, 170, 440, 440);
    m.rotate = &rotate;
    rotate.add("Animator", {{"controller", "belt/buckle"}});
    m.picture(rotate, "FrontPlate", 0, 0, 440, 440, beltSprite(m, "front_plate"));
    m.picture(rotate, "RaerPlate", 80, 80, 280, 280, beltSprite(m, "raer_plate"));
    // The reader shows the card's face at the face's own proportions, inside the round window.
    m.beltReader = &rotate.child("Reader").rect(100, 100, 240, 240);
    for (auto& card : cat::kBeltRoster)
        m.picture(*m.beltReader, cat::roleName(card.id, cat::kReaderImageRole), 20, 50, 200, 140, "cards/" + str(card.id)).inactive();
    m.picture(rotate, "VantorClearPlate", 100, 100, 240, 240, m.assets.sprite("belt/clear_plate", "#ffffff", "", 240, 240, "glass"));
    Node& glint = addGlint(m.assets, rotate, 440, 440);
    // The buckle's closing state switches this on: the phone buzzes as the buckle shuts.
    addBuzz(rotate.child("CloseBuzz").inactive(), 50, 0.3f);
    json turnGlint = json::array({setActive(glint, false), setActive(glint, true)});
    for (Node* part : {m.leftPart, m.rightPart})
        for (auto& a : turnGlint) m.scene.only("Press", part).button().push_back(a);

    // The card pictures carry no word of their own (the dark belt gives both the same picture);
    // one "CARD" label is drawn over them, on a plate that reads on every look.
    Node& header = m.picture(body, "Vantor_Card_Img_Header", 380, 20, 340, 70, m.assets.sprite("belt/card_header", style::kSilver, "", 340, 70));
    Node& label = header.child("Label").rect(70, 6, 200, 58);
    label.image("", false).colour(0.05f, 0.05f, 0.08f, 0.85f);
    label.child("Text").rect(0, 0, 200, 58).text("CARD", screenLayout().devicePrint);
    m.picture(body, "Vantor_Card_Img", 400, 96, 300, 40, m.assets.sprite("belt/card_strip", style::kSilver, "", 300, 40));
    // The card slot looks like a control: a touch on it opens the deck.
    m.cardSlot = &body.child("CardSlot").rect(380, 0, 340, 176);
    m.cardSlot->image("").colour(1, 1, 1, 0);

    // The belt card objects only say which card is inserted: nothing to draw.
    m.beltCards = &body.child("Cards");
    for (auto& card : cat::kBeltRoster) m.beltCards->child(cat::roleName(card.id, cat::kCardObjectRole)).inactive();

    m.beltEffects = &body.child("Effects").rect(0, 0, 1100, 760);
    // Each effect moves by its card's kind, in its hero's colours, round the reader's centre.
    EffectStage stage{550, 390, *m.shaken};
    for (auto effect : cat::kEffects) {
        const cat::BeltCard& card = *std::find_if(cat::kBeltRoster.begin(), cat::kBeltRoster.end(), [&](auto& c) { return c.effect == effect; });
        Node& e = m.beltEffects->child(str(effect)).rect(0, 0, 1100, 760);
        e.inactive();
        buildEffect(m.assets, e, effectStyleOf(card.kind), str(card.group), stage);
        // Each showing lasts its whole three seconds from the read (or Effect! press) that
        // switched it on, whatever was pressed before.
        e.add("HideAfterShown", {{"seconds", 3}});
    }
    // The belt's controls are full touch targets down to the crest pad's size (0.75 of the 0.9
    // fit), at which the belt stands beside the pad: 176 * 0.675 = 119.
    // EJECT and Effect! stand inside the side base's plate too, where the crest pad's look puts
    // the belt on it without its side parts.
    m.effectButtons = &body.child("EffectButtons").rect(790, 584, 240, 176);
    for (auto button : cat::kEffectButtons) {
        std::string effect = str(button).substr(0, button.size() - 7);
        Node& b = m.button(*m.effectButtons, str(button), 0, 0, 240, 176, "Effect!", style::kAccent, screenLayout().devicePrint);
        b.inactive();
        // Off and on again, so a press while the effect shows plays its burst anew.
        b.button() = json::array({setActive(m.scene.only(effect, m.beltEffects), false),
                                  setActive(m.scene.only(effect, m.beltEffects), true)});
    }

    Node& handle = m.button(body, "Handle", 420, 584, 260, 176, "HANDLE", style::kSilver, screenLayout().devicePrint);
    handle.component("Image")["sprite"] = m.assets.sprite("belt/handle", style::kSilver, "", 260, 176);
    handle.button().push_back(call(*m.logic, "VantorDriverManager", "VantorHandleActive"));
    for (auto& a : turnGlint) handle.button().push_back(a);

    Node& eject = m.button(body, "Eject", 80, 584, 240, 176, "EJECT", style::kButton, screenLayout().devicePrint);
    eject.button().push_back(call(*m.logic, "VantorRaerControl", "DriverRaerControl"));
}

// --- the gun

// The gun's reader spells one card differently from the roster.
std::string readerStem(const std::string& id) { return id == "Ostrel_Barier" ? "Ostrel_Barrier" : id; }
std::string cardOfStem(const std::string& stem) { return stem == "Ostrel_Barrier" ? "Ostrel_Barier" : stem; }

std::string gunSprite(Main& m, const std::string& part) { return gunPartSprite(m.assets, part); }

void buildGun(Main& m) {
    Node& gun = m.device->child("Ostrel").rect(0, 0, 1100, 760).inactive();
    m.gun = &gun;
    Node& body = gun.child("OstrelDriver").rect(0, 0, 1100, 760);
    m.gunBody = &body;
    m.picture(body, "Base", 120, 260, 860, 300, gunSprite(m, "base"));
    m.picture(body, "Plate", 200, 300, 520, 220, gunSprite(m, "plate"));
    // The barrel sits down on the body, as one piece.
    m.picture(body, "Top", 160, 188, 700, 110, gunSprite(m, "top"));
    m.picture(body, "TopPlate", 260, 208, 380, 70, gunSprite(m, "top_plate"));
    Node& trigger = m.picture(body, "TriggerButton", 760, 520, 200, 200, gunSprite(m, "trigger_button"), true);
    trigger.button().push_back(call(*m.logic, "OstrelCard", "Driver"));
    Node& shot = addShot(m.assets, body, 172, 243);
    trigger.button().push_back(setActive(shot, false));
    trigger.button().push_back(setActive(shot, true));

    m.gunReader = &body.child("Reader").rect(280, 320, 200, 180);
    for (auto stem : cat::kGunReaderStems)
        m.picture(*m.gunReader, str(stem) + "_Raer", 0, 20, 200, 140, "cards/gun/" + cardOfStem(str(stem))).inactive();
    m.gunCards = &body.child("Cards");
    for (auto& card : cat::kGunRoster) m.gunCards->child(cat::gunCardObjectName(card)).inactive();

    // Follow-up buttons: pressing one plays its sound and puts it away. Their names are in the
    // devices' print, a word a line where a word is long, so four stand in a row over the barrel
    // and the fifth in the gap between STOP and the trigger; none lies over another, since two
    // cards' answers may stand at once.
    struct FollowUpAt {
        float x, y, w, h;
    };
    constexpr FollowUpAt kFollowUps[] = {{30, -10, 215, 190}, {257, -10, 215, 190}, {484, -10, 290, 190}, {540, 584, 200, 176}, {786, -10, 280, 190}};
    static_assert(std::size(kFollowUps) == cat::kGunButtons.size());
    for (std::size_t i = 0; i < cat::kGunButtons.size(); ++i) {
        std::string name = str(cat::kGunButtons[i]);
        const FollowUpAt& at = kFollowUps[i];
        Node& b = m.button(body, name, at.x, at.y, at.w, at.h, spoken(name).substr(0, spoken(name).rfind(' ')), style::kAccent, screenLayout().devicePrint);
        b.inactive();
        b.button() = json::array({call(m.scene.only(name + "_Sound", m.gunSounds), "AudioSource", "Play"), setActive(b, false)});
    }
    // Full touch targets down to the size the gun keeps after its crest pad (0.75 of the 0.9 fit).
    Node& eject = m.button(body, "Eject", 20, 584, 240, 176, "EJECT", style::kButton, screenLayout().devicePrint);
    eject.button().push_back(call(*m.logic, "OstrelRaerControl", "DriverRaerControl"));
    Node& stop = m.button(body, "StopLoop", 280, 584, 240, 176, "STOP", style::kButton, screenLayout().devicePrint);
    stop.button() = json::array({call(m.scene.only("Ostrel_Loop_Sound", m.gunSounds), "AudioSource", "Stop"),
                                 call(m.scene.only("Brute_Ostrel_Loop_Sound", m.gunSounds), "AudioSource", "Stop")});
}

// --- the crest pad

// The hero's picture keeps one shape in every column (a pad look moves pictures between slots),
// centred in a wider button.
constexpr float kPadPictureW = 256;

void heroParts(Main& m, Node& button, const std::string& id, float w, float h) {
    // The name is on the button's plate, so the picture carries none (the gun's look swaps the
    // picture and would leave the belt hero's name peeking over its plate).
    const float pw = std::min(w, kPadPictureW), x = (w - pw) / 2;
    m.picture(button, id + "_Image", x, 0, pw, h, m.assets.sprite("pad/" + id, style::kPad, "", static_cast<int>(pw), static_cast<int>(h)));
    Node& led = m.picture(button, id + "_LED_Image", x + 8, 8, pw - 16, h - 16, m.assets.sprite("pad/led", style::kLed, "", 128, 128, "glow"));
    led.add("Animator", {{"controller", "pad/led"}});
    Node& overlay = m.picture(button, id + "_Overlay_Image", x, 0, pw, h, m.assets.sprite("pad/overlay", "#ffffff", "", 128, 128, "ring"));
    overlay.add("Animator", {{"controller", "pad/overlay"}});
}

constexpr float kPadLabelLine = 62;  // a line of the devices' print

// A hero's name on its pad button, drawn over the button's lights on a dark plate so it reads
// whatever the look's colours and whether the lights are lit: one for the pad's own look and,
// where a pad look (the gun's) puts another hero in the slot, one for that look (shown while a
// look that wears it is chosen).
// Names are in the devices' print, which reads on a phone at the pad's own size. The plate starts
// in the button's bottom third, so the hero's icon above it shows whole; a one-line name stays on
// the button and a two-line name hangs below it, into the gap the pad leaves between its rows.
void padLabel(Main& m, Node& button, std::size_t padLook, const std::string& text, float w, float h) {
    const float lines = text.find('\n') == std::string::npos ? 1.f : 2.f;
    const float top = std::ceil(h * 0.65f) + 1, height = kPadLabelLine * lines;
    Node& plate = button.child(padLookNames()[padLook] + "Label").rect(0, top, w, height);
    plate.image("", false).colour(0.03f, 0.04f, 0.06f, 1);
    // The font library measures a line of a two-line text with its line break, a letter wider
    // than the glyphs drawn: the text's box reaches past the plate by that much so the line
    // stays whole, its centred glyphs still within the plate.
    constexpr float kLineBreakRoom = 16;
    plate.child("Text").rect(-kLineBreakRoom, 0, w + 2 * kLineBreakRoom, height).text(text, screenLayout().devicePrint);
    if (padLook != 0) plate.inactive();
    m.padLabels[padLook].push_back(&plate);
}

std::string heroLines(const std::string& id) {
    std::string lines = cardLines(id, "");
    return lines.ends_with("\n") ? lines.substr(0, lines.size() - 1) : lines;
}

// A pad button's labels: the pad's own hero, then the hero each other pad look puts in its slot
// (Modern1 … Modern8, then the lead hero's; the pad looks leave Modern9 as it is).
void padLabels(Main& m, Node& button, const std::string& ownHero, std::optional<std::size_t> slot, float w, float h) {
    padLabel(m, button, 0, ownHero, w, h);
    for (std::size_t look = 1; slot && look < padLookNames().size(); ++look)
        padLabel(m, button, look, heroLines(padLookHero(look, *slot)), w, h);
}

// Where a pad button lies: the 3x3 grid's columns take their widest name in the devices' print
// with a few pixels to spare, so no name wraps at any screen's rounding (the third holds the
// longest, "Neo Modern 1"); the lead, SUMMON and CANCEL stand in a column of their own at the
// right, a row each, so the grid's rows with their two-line names fit the stage at the slider's
// largest size.
struct PadCell {
    float x, y, w;
};
constexpr float kPadButtonH = 180;  // a full touch target at the pad's own size (0.75 of the 0.9 fit)
constexpr float kPadRowPitch = 250;  // the button and a two-line name below its icon
constexpr float kPadColumnX[] = {4, 264, 524, 908};
constexpr float kPadColumnW[] = {256, 256, 380, 188};
constexpr float kPadTop = 6;
PadCell padCell(int col, int row) { return {kPadColumnX[col], kPadTop + kPadRowPitch * static_cast<float>(row), kPadColumnW[col]}; }

void buildPad(Main& m) {
    Node& pad = m.device->child("VantorCrestPad").rect(0, 0, 1100, 760).inactive();
    m.pad = &pad;
    m.padLabels.resize(padLookNames().size());
    m.picture(pad, "CrestPadBase", 0, 0, 1100, 760, m.assets.sprite("pad/base", style::kPad, "", 1100, 760));
    for (auto& slot : kPadSlots) {
        std::string id = "Modern" + std::to_string(slot.hero);
        const PadCell c = padCell(slot.col, slot.row);
        Node& b = pad.child(id + "Button").rect(c.x, c.y, c.w, kPadButtonH);
        heroParts(m, b, id, c.w, kPadButtonH);
        std::optional<std::size_t> dressed;
        if (slot.hero <= 8) dressed = static_cast<std::size_t>(slot.hero - 1);
        padLabels(m, b, spoken(id), dressed, c.w, kPadButtonH);
        Node& touch = b.child(id + "SLImage").rect(0, 0, c.w, kPadButtonH);
        touch.image("");
        touch.colour(1, 1, 1, 0);
        touch.button().push_back(call(*m.logic, "VantorCrestPad", id + "_Active"));
    }
    const PadCell leadCell = padCell(3, 1);
    const float leadW = leadCell.w, leadH = kPadButtonH;
    Node& lead = pad.child("VantorButton").rect(leadCell.x, leadCell.y, leadW, leadH);
    heroParts(m, lead, "Vantor", leadW, leadH);
    padLabels(m, lead, "Vantor", kPadLookLeadSlot, leadW, leadH);
    std::vector<CrestAt> crests;
    for (auto& slot : kPadSlots) {
        const PadCell c = padCell(slot.col, slot.row);
        crests.push_back({slot.hero, c.x + c.w / 2 - leadCell.x, c.y + kPadButtonH / 2 - leadCell.y});
    }
    buildFinaleShow(m.assets, m.scene.only("Vantor_Overlay_Image", &lead), leadW / 2, leadH / 2, crests);
    Node& leadTouch = lead.child("VantorImage").rect(0, 0, leadW, leadH);
    leadTouch.image("", false);
    leadTouch.colour(1, 1, 1, 0);
    leadTouch.button().push_back(call(*m.logic, "VantorCrestPad", "FinalValorRiderAcrive"));

    const PadCell summon = padCell(3, 0), cancelAt = padCell(3, 2);
    Node& function = pad.child("FuntionButton").rect(summon.x, summon.y, summon.w, kPadButtonH);
    m.picture(function, "FuntionPicture", 0, 0, summon.w, kPadButtonH, m.assets.sprite("pad/function", style::kButton, "SUMMON", 220, 180));
    Node& fled = m.picture(function, "FuntionLED", 8, 8, summon.w - 16, kPadButtonH - 16, m.assets.sprite("pad/led", style::kLed, "", 128, 128, "glow"));
    fled.add("Animator", {{"controller", "pad/led"}});
    Node& ftouch = function.child("FuntionImage").rect(0, 0, summon.w, kPadButtonH);
    ftouch.image("", false);
    ftouch.colour(1, 1, 1, 0);
    ftouch.button().push_back(call(*m.logic, "VantorCrestPad", "VantorFuntionSummoning"));

    Node& cancel = pad.child("CancelButton").rect(cancelAt.x, cancelAt.y, cancelAt.w, kPadButtonH);
    m.picture(cancel, "CancelPicture", 0, 0, cancelAt.w, kPadButtonH, m.assets.sprite("pad/cancel", style::kButton, "CANCEL", 220, 180));
    Node& ctouch = cancel.child("CancleImage").rect(0, 0, cancelAt.w, kPadButtonH);
    ctouch.image("", false);
    ctouch.colour(1, 1, 1, 0);
    ctouch.button().push_back(call(*m.logic, "VantorCrestPad", "CancleHenshin"));
    // The summon shows over the middle of the heroes' grid.
    buildSummonShow(m.assets, pad, 450, 380, m.scene, *m.padSounds);
}

// --- decks: one page per hero group (long groups take more), a group index, and a close control

struct DeckCard {
    std::string id;      // card id
    std::string kind;
    std::string group;
    std::string control; // its deck control's name
    std::string face;    // its reader image's name
};

// One column of cards, each a full-width tile whose kind and name read in the smallest print, and
// a full touch target; five fit between the deck's header and its footer.

// The deck's own ways out, which the back key presses too.
struct DeckExits {
    Node* close;       // closes the deck
    Node* closeIndex;  // closes its group index
};

// A kind in the words a card's face gives it.
std::string kindWords(const std::string& kind) {
    if (kind == "FFR") return "FINAL FORM";
    if (kind == "FAR") return "FINAL ATTACK";
    if (kind == "FVAF") return "FINAL VALOR";
    std::string words = kind;
    for (char& ch : words) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return words;
}

// Dark print on the light kind colours, white on the dark ones.
bool lightColour(const std::string& hex) {
    Rgb c = rgbOf(hex);
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b > 0.45f;
}

// One card of a page: a tile in its kind's colour with the kind in words (and its hero's emblem),
// its name on a dark plate below, and its pick frame, black round white so it shows on every
// colour. The card's face, with its finer print, is what the reader shows once it is picked.
Node& deckCard(Main& m, Node& page, const DeckCard& c, int cell, const std::string& spritePrefix) {
    const ScreenLayout& L = screenLayout();
    const float y = L.pageTitleH + 6 + (L.tileH + L.tileGap) * static_cast<float>(cell);
    Node& b = page.child("Pick_" + c.id).rect(L.tileGap, y, L.tileW, L.tileH);
    const std::string colour = style::kindColour(c.kind);
    b.image(m.assets.sprite("ui/deck_tile_" + c.kind, colour, "", static_cast<int>(L.tileW), static_cast<int>(L.tileH)));
    if (isHeroGroup(c.group)) {
        HeroLook hero = heroLook(c.group);
        m.assets.card(spritePrefix + c.id, c.id, c.kind, 160, 113, "art/emblems/" + hero.emblemShape + ".svg", hero.colour);
        b.child("Emblem").rect(L.tileW - 52, 4, 42, 42).image(emblemSprite(m.assets, c.group), false);
    } else {
        m.assets.card(spritePrefix + c.id, c.id, c.kind, 160, 113);
    }
    Node& kind = b.child("Kind").rect(14, 2, L.tileW - 72, 44).text(kindWords(c.kind), screenLayout().print, "left");
    const float ink = lightColour(colour) ? 0.06f : 1.f;
    kind.component("Text")["color"] = {ink, ink, ink, 1};
    Node& plate = b.child("Name").rect(6, 48, L.tileW - 12, L.tileH - 54);
    plate.image("", false).colour(0.04f, 0.05f, 0.07f, 1);
    plate.child("Label").rect(0, 0, L.tileW - 12, L.tileH - 54).text(cardName(c.id), screenLayout().print);
    Node& control = b.child(c.control).rect(0, 0, L.tileW, L.tileH).inactive();
    control.image(m.assets.sprite("ui/pick_outer", "#000000", "", static_cast<int>(L.tileW), static_cast<int>(L.tileH), "frame"), false);
    control.child("Inner").rect(5, 5, L.tileW - 10, L.tileH - 10)
        .image(m.assets.sprite("ui/pick_inner", "#ffffff", "", static_cast<int>(L.tileW) - 10, static_cast<int>(L.tileH) - 10, "frame"), false);
    return b;
}

// A deck's page: the name it takes and its title.
struct DeckPage {
    Node* node;
    std::string group;
    bool firstOfGroup;
};

DeckExits buildDeck(Main& m, Node& deck, const std::vector<DeckCard>& cards, Node& cardObjects, Node& reader, const std::string& spritePrefix,
                    const std::vector<json>& pickExtras, Node& clear) {
    // The deck lies over the whole canvas so that its group index can cover it; its own parts
    // keep to the canvas's right edge. The sheet and the header come first, so what a page lays
    // over the header (the greyed arrows) draws on top.
    const ScreenLayout& L = screenLayout();
    deck.child("Sheet").rect(L.deckX, L.deckY, L.deckW, L.deckH).anchor(L.deckAnchor).image(m.assets.sheet(static_cast<int>(L.deckW), static_cast<int>(L.deckH)));
    Node& header = deck.child("Header").rect(L.deckX, L.deckY, L.deckW, L.bar).anchor(L.deckAnchor);
    const float pagesH = L.deckH - 2 * L.bar - 12;
    Node& pagesRoot = deck.child("Pages").rect(L.deckX, L.deckY + L.bar + 6, L.deckW, pagesH).anchor(L.deckAnchor);
    std::vector<DeckPage> pages;
    std::size_t i = 0;
    json& hide = clear.component("HideList")["List_Hide"];
    while (i < cards.size()) {
        std::string group = cards[i].group;
        std::size_t end = i;
        while (end < cards.size() && cards[end].group == group) ++end;
        const std::size_t parts = (end - i + L.perPage - 1) / L.perPage;
        for (std::size_t start = i, part = 1; start < end; start += L.perPage, ++part) {
            std::string pageName = group + (parts > 1 ? "_" + std::to_string(part) : "");
            Node& page = pagesRoot.child("Page_" + pageName).rect(0, 0, L.deckW, pagesH);
            pages.push_back({&page, group, part == 1});
            std::string of = parts > 1 ? std::to_string(part) + " of " + std::to_string(parts) : "";
            page.child("Title").rect(0, 0, L.deckW, L.pageTitleH).text(spoken(group) + (of.empty() ? "" : ", " + of), screenLayout().print);
            for (std::size_t k = start; k < std::min(end, start + L.perPage); ++k) {
                const DeckCard& c = cards[k];
                Node& b = deckCard(m, page, c, static_cast<int>(k - start), spritePrefix);
                Node& control = m.scene.only(c.control, &b);
                Node& cardObject = m.scene.only(c.id + "_Card", &cardObjects);
                Node& face = m.scene.only(c.face, &reader);
                json& onClick = b.button();
                onClick.push_back(call(clear, "HideList", "Hide_Impact"));
                onClick.push_back(setActive(cardObject, true));
                onClick.push_back(setActive(face, true));
                onClick.push_back(setActive(control, true));
                for (auto& extra : pickExtras) onClick.push_back(extra);
                hide.push_back(ref(cardObject));
                hide.push_back(ref(face));
                hide.push_back(ref(control));
            }
        }
        i = end;
    }
    if (pages.size() > 1)
        for (std::size_t p = 1; p < pages.size(); ++p) pages[p].node->inactive();
    // At either end the arrow that cannot step is greyed: the first page and the last lay a
    // dimmer over it (taps pass through to the arrow, which then does nothing).
    auto dim = [&](Node& page, const std::string& name, float x) {
        page.child(name).rect(x, -(L.bar + 6), L.bar, L.bar).image("", false).colour(0.06f, 0.07f, 0.1f, 0.75f);
    };
    dim(*pages.front().node, "NoBack", 0);
    dim(*pages.back().node, "NoNext", L.deckW - L.bar);

    Node& back = m.button(header, "Back", 0, 0, L.bar, L.bar, "<");
    Node& next = m.button(header, "Next", L.deckW - L.bar, 0, L.bar, L.bar, ">");
    Node& footer = deck.child("Footer").rect(L.deckX, L.deckY + L.deckH - L.bar, L.deckW, L.bar).anchor(L.deckAnchor);
    Node& close = m.button(footer, "Close", 0, 0, L.deckW, L.bar, "Close deck");
    close.button().push_back(setActive(deck, false));
    // The group index is opaque and covers the stage and the deck while it is open; its tabs,
    // full touch targets with print that reads on a phone, keep to its centre, in as many columns
    // as the narrowest canvas holds. A tab goes to its group's first page (a deck of one group has
    // a tab per page instead).
    const float indexW = L.canvasW - L.menuW;
    Node& index = deck.child("GroupIndex").rect(L.menuW, 0, indexW, L.canvasH).anchor("left-right").inactive();
    index.image("").colour(0.11f, 0.141f, 0.2f, 1);
    Node& title = m.button(header, "Groups", L.bar + 6, 0, L.deckW - 2 * L.bar - 12, L.bar, "Groups");
    title.button().push_back(setActive(index, true));

    json pageRefs = json::array();
    for (const DeckPage& p : pages) pageRefs.push_back(ref(*p.node));
    deck.add("SelectPlateController", {{"pages", pageRefs}, {"nextButton", ref(next, "Button")}, {"backButton", ref(back, "Button")}});

    const bool oneGroup = pages.front().group == pages.back().group;
    const float gridW = L.tabColumns * L.tabW + (L.tabColumns - 1) * L.tabGap, left = (indexW - gridW) / 2;
    int placed = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (!oneGroup && !pages[p].firstOfGroup) continue;
        float x = left + (L.tabW + L.tabGap) * static_cast<float>(placed % L.tabColumns);
        float y = L.tabTop + (L.tabH + L.tabGap) * static_cast<float>(placed / L.tabColumns);
        ++placed;
        std::string label = oneGroup ? "Page " + std::to_string(p + 1) : spoken(pages[p].group);
        Node& tab = m.button(index, "Tab_" + pages[p].node->name().substr(5), x, y, L.tabW, L.tabH, label, style::kButton, screenLayout().print);
        // The jump keeps the page as the controller's own, so the next Back or Next steps from it.
        json& onClick = tab.button();
        onClick.push_back(call(deck, "SelectPlateController", "GoToPage", static_cast<int>(p)));
        onClick.push_back(setActive(index, false));
    }
    if (L.tabTop + (L.tabH + L.tabGap) * static_cast<float>((placed + L.tabColumns - 1) / L.tabColumns) > L.canvasH - L.tabH - 8)
        throw std::logic_error(deck.path() + ": " + std::to_string(placed) + " tabs do not fit the group index above its close control");
    Node& closeIndex = m.button(index, "CloseIndex", indexW - L.tabW - 8, L.canvasH - L.tabH - 8, L.tabW, L.tabH, "Close");
    closeIndex.anchor("bottom-right");
    closeIndex.button().push_back(setActive(index, false));
    return {&close, &closeIndex};
}

// A closed deck leaves this control in its place; it lies under the deck, so a deck that comes
// back by other means (a device choice, a swipe) covers it.
Node& reopenControl(Main& m, Node& column, Node& deck, Node& close) {
    const ScreenLayout& L = screenLayout();
    Node& open = m.button(column, "Open" + deck.name(), L.deckX, L.deckY, L.deckW, 130, "Open deck");
    open.anchor(L.deckAnchor).inactive();
    open.button() = json::array({setActive(deck, true), setActive(open, false)});
    close.button().push_back(setActive(open, true));
    m.deckReopeners.push_back(&open);
    return open;
}

void buildDecks(Main& m) {
    const ScreenLayout& L = screenLayout();
    Node& column = m.canvas->child("Decks").rect(0, 0, L.canvasW, L.canvasH).anchor("fill");
    Node& clearBelt = m.logic->child("BeltDeckClear");
    clearBelt.add("HideList", {{"List_Hide", json::array()}});
    Node& clearGun = m.logic->child("GunDeckClear");
    clearGun.add("HideList", {{"List_Hide", json::array()}});

    // Made first, so the decks draw over them.
    Node& beltReopen = column.child("BeltDeckClosed");
    Node& gunReopen = column.child("GunDeckClosed");
    m.beltDeck = &column.child("CardSelecter").rect(0, 0, L.canvasW, L.canvasH).anchor("fill");
    std::vector<DeckCard> belt;
    for (auto& c : cat::kBeltRoster)
        belt.push_back({str(c.id), str(cat::kindName(c.kind)), str(c.group),
                        c.deckControl.empty() ? cat::roleName(c.id, cat::kDeckControlRole) : str(c.deckControl),
                        cat::roleName(c.id, cat::kReaderImageRole)});
    std::vector<json> beltExtras = {call(*m.logic, "VantorTitle", "DriverCallTitle"),
                                    call(m.scene.only("LoopStandbySound", m.beltSounds), "AudioSource", "Play")};
    DeckExits beltExits = buildDeck(m, *m.beltDeck, belt, *m.beltCards, *m.beltReader, "cards/", beltExtras, clearBelt);
    Node& openBelt = reopenControl(m, beltReopen, *m.beltDeck, *beltExits.close);
    m.cardSlot->button() = openBelt.button();
    // A card with an effect brings up its effect button, which the reader reset clears again.
    json& hide = clearBelt.component("HideList")["List_Hide"];
    for (auto& c : cat::kBeltRoster) {
        if (c.effect.empty() || c.effect == "VTR_FVAF_EEF") continue;
        Node& effectButton = m.scene.only(str(c.effect) + "_Button", m.effectButtons);
        m.scene.only("Pick_" + str(c.id), m.beltDeck).button().push_back(setActive(effectButton, true));
    }
    for (auto b : cat::kEffectButtons) hide.push_back(ref(m.scene.only(str(b), m.effectButtons)));

    m.gunDeck = &column.child("OstrelCardSelecter").rect(0, 0, L.canvasW, L.canvasH).anchor("fill").inactive();
    std::vector<DeckCard> gun;
    for (const auto& c : cat::kGunRoster) {
        std::string stem = readerStem(str(c.id));
        gun.push_back({str(c.id), str(cat::kindName(c.kind)), "Gun", stem + "_Control", stem + "_Raer"});
    }
    DeckExits gunExits = buildDeck(m, *m.gunDeck, gun, *m.gunCards, *m.gunReader, "cards/gun/", {}, clearGun);
    reopenControl(m, gunReopen, *m.gunDeck, *gunExits.close);
    m.backLevels = {beltExits.closeIndex, gunExits.closeIndex, beltExits.close, gunExits.close};
}

// --- menu, swipe, scale, logic

// Looks beyond what the column holds stand on further pages, each page's last place a button
// that turns to the next (from the last back to the first).
void pageLookMenu(Main& m, Node& menu, const std::vector<Node*>& buttons) {
    const std::size_t pages = lookMenuPages(buttons.size());
    if (pages < 2) return;
    std::vector<Node*> more;
    for (std::size_t p = 0; p < pages; ++p) {
        more.push_back(&m.button(menu, "MoreLooks_" + std::to_string(p + 1), 20, lookMenuMoreY(), 260, 118,
                                 "More looks " + std::to_string(p + 1) + "/" + std::to_string(pages)));
        if (p != 0) more.back()->inactive();
    }
    for (std::size_t p = 0; p < pages; ++p) {
        json& onClick = more[p]->button();
        const std::size_t next = (p + 1) % pages;
        for (std::size_t i = 0; i < buttons.size(); ++i)
            if (lookMenuPlace(i, buttons.size()).page == p) onClick.push_back(setActive(*buttons[i], false));
        onClick.push_back(setActive(*more[p], false));
        for (std::size_t i = 0; i < buttons.size(); ++i)
            if (lookMenuPlace(i, buttons.size()).page == next) onClick.push_back(setActive(*buttons[i], true));
        onClick.push_back(setActive(*more[next], true));
    }
}

void buildMenu(Main& m) {
    Node& menu = m.canvas->child("Menu").rect(0, 0, screenLayout().menuW, screenLayout().canvasH).anchor(screenLayout().menuAnchor);
    menu.image(m.assets.sheet(300, 1080));
    menu.child("Title").rect(0, 8, 300, 56).text("VANTOR", 40);
    Node& clearMarks = m.logic->child("MenuMarks");
    json marks = json::array();
    Node& reset = m.logic->child("DeviceReset");
    std::vector<Node*> toHide = {m.belt, m.gun, m.pad, &m.scene.only("SideBase"), m.beltDeck, m.gunDeck};
    toHide.insert(toHide.end(), m.deckReopeners.begin(), m.deckReopeners.end());
    json hideList = json::array();
    for (Node* n : toHide) hideList.push_back(ref(*n));
    reset.add("HideList", {{"List_Hide", hideList}});
    // The pad's name labels follow the pad's look: the gun's heroes while a gun is chosen, and
    // each pad look's while a look that wears it is.
    auto labelSet = [&](const std::string& name, const std::vector<Node*>& labels) -> Node& {
        json list = json::array();
        for (Node* n : labels) list.push_back(ref(*n));
        Node& set = m.logic->child(name);
        set.add("HideList", {{"List_Hide", list}});
        set.add("ShowUIList", {{"List_Show", list}});
        return set;
    };
    std::vector<Node*> labelSets;
    for (std::size_t p = 0; p < m.padLabels.size(); ++p) labelSets.push_back(&labelSet(padLookNames()[p] + "PadLabels", m.padLabels[p]));
    const std::vector<MenuLook> looks = menuLooks();
    std::vector<Node*> buttons;
    for (std::size_t i = 0; i < looks.size(); ++i) {
        const MenuLook& d = looks[i];
        std::string name = "Device_" + d.name;
        for (char& c : name)
            if (c == ' ') c = '_';
        // Every control is at least 118 canvas pixels tall: 48 dp on a 2400x1080 phone.
        const MenuPlace place = lookMenuPlace(i, looks.size());
        Node& b = m.button(menu, name, 20, place.y, 260, 118, d.label);
        if (place.page != 0) b.inactive();
        buttons.push_back(&b);
        Node& mark = b.child("Selected").rect(0, 0, 260, 118);
        mark.image(m.assets.sprite("ui/selected", style::kAccent, "", 140, 99, "frame"), false);
        if (i != 0) mark.inactive();
        marks.push_back(ref(mark));
        json& onClick = b.button();
        // One device at a time: put the others away, then switch, then mark the choice.
        onClick.push_back(call(reset, "HideList", "Hide_Impact"));
        onClick.push_back(setActive(*m.beltBody, true));
        onClick.push_back(setActive(*m.gunBody, true));
        onClick.push_back(setActive(*m.leftPart, true));
        onClick.push_back(setActive(*m.rightPart, true));
        for (std::size_t p = 0; p < labelSets.size(); ++p)
            if (p != d.padLook) onClick.push_back(call(*labelSets[p], "HideList", "Hide_Impact"));
        onClick.push_back(call(*labelSets[d.padLook], "ShowUIList", "Show_Impact"));
        // Beside a belt the ninth hero, which no pad look dresses, keeps its own name.
        if (!d.gun && d.padLook != 0) onClick.push_back(setActive(m.scene.only("BeltLabel", &m.scene.only("Modern9Button")), true));
        onClick.push_back(call(*m.logic, "VantorAndOstrelChange", "ChangeDriver", d.name));
        // The crest pad comes up alone on its base, fresh; the swipe brings the belt beside it.
        if (d.crestPad) {
            onClick.push_back(setActive(*m.beltBody, false));
            onClick.push_back(call(*m.logic, "VantorCrestPad", "CrestPadOnReset"));
        }
        if (!d.gun && !d.crestPad) onClick.push_back(setActive(*m.beltDeck, true));
        onClick.push_back(call(clearMarks, "HideList", "Hide_Impact"));
        onClick.push_back(setActive(mark, true));
    }
    clearMarks.add("HideList", {{"List_Hide", marks}});
    pageLookMenu(m, menu, buttons);
    Node& back = m.button(menu, "BackToTitle", 20, 830, 125, 118, "Title");
    back.button().push_back(call(*m.logic, "LoadMainScene", "LoadSceneByIndex", 0));
    Node& quit = m.button(menu, "Quit", 155, 830, 125, 118, "Quit");
    quit.button().push_back(call(*m.logic, "QuitApplication", "QuitApp"));
    // Back from the devices goes to the title, once every panel over them is closed.
    m.backLevels.push_back(&back);
}

// The stage is 1170 wide and the device, drawn at 0.9 inside the slider's scale, 1100 wide about
// the stage's centre: 1170 / (1100 * 0.9) = 1.18 fills the stage's width (its height allows 1.34).
constexpr float kLargestScale = 1.18f;

void buildControls(Main& m) {
    // The bar stretches from the menu to the deck; the swipe keeps to its left end and the size
    // slider to its right, so both stay clear of each other on the narrowest canvas.
    Node& controls = m.canvas->child("Controls").rect(screenLayout().menuW, screenLayout().stageH, screenLayout().deckX - screenLayout().menuW - 10, screenLayout().canvasH - screenLayout().stageH)
                            .anchor(screenLayout().controlsAnchor);
    m.swipe = &controls.child("DriverSwipImg").rect(20, 20, 240, 120).anchor(screenLayout().swipeAnchor);
    m.swipe->image(m.assets.sprite("ui/swipe_crestpad", style::kPad, "Crest pad >", 240, 120));
    m.swipe->button().push_back(call(*m.logic, "VantorDriverManager", "CrestPadSwip"));
    m.assets.sprite("ui/swipe_driver", style::kBelt, "< Device", 240, 120);
    // The hint stands over the swipe, below every device at its largest.
    Node& ui = controls.child("CrestPadUI").rect(20, -56, 440, 52).anchor(screenLayout().swipeAnchor).inactive();
    ui.text("Crest pad ready: swipe", screenLayout().print, "left");
    controls.child("ScaleLabel").rect(760, 0, 380, 40).anchor(screenLayout().sliderAnchor).text("Size", screenLayout().print);
    m.slider = &controls.child("MainScale").rect(760, 40, 380, 118).anchor(screenLayout().sliderAnchor);
    m.slider->image(m.assets.sprite("ui/slider", style::kButton, "", 380, 118));
    // At the top the devices fill the stage and no more, so no control leaves the screen or
    // goes under the menu or the deck; at the bottom the crest pad's own size (0.75) still
    // leaves its buttons full touch targets.
    m.slider->add("Slider", {{"min", 0.75}, {"max", kLargestScale}, {"value", 1.15}});
}

void buildLogic(Main& m) {
    Node& l = *m.logic;
    // The manager keeps its whole object across scene loads, so it has one of its own.
    m.scene.root("GameManager").add("GameManager");
    l.add("LoadMainScene");
    l.add("QuitApplication");
    // The badge sits over the menu's title, clear of every control (the window's Record lies in
    // the menu's foot), and lets taps through.
    Node& badge = m.canvas->child("NoConnection").rect(20, 4, 260, 64).anchor(screenLayout().badgeAnchor).inactive();
    badge.image(m.assets.sprite("ui/badge_menu", "#a02020", "No connection", 260, 64), false);
    l.add("InternetChecker", {{"Check", ref(badge)}});

    std::vector<const Node*> beltScopes = {m.beltSounds, m.beltCards, m.beltEffects};
    addComponent(l, "VantorCard", {m.scene, beltScopes, {}, {}, {}});
    addComponent(l, "VantorTitle", {m.scene, {m.beltSounds, m.beltCards}, {}, {}, {}});
    // The belt's reader reset holds back while its gate object is on screen. EJECT is always on
    // screen, so the gate is an object the scene never shows: EJECT answers with the deck open
    // or closed.
    Node& gate = l.child("ReaderResetGate").inactive();
    addComponent(l, "VantorRaerControl",
                 {m.scene, {m.beltReader, m.beltDeck, m.effectButtons, m.beltEffects}, {{"OpenDeck", ref(gate)}}, {}, {}});
    json backButtons = json::array();
    for (Node* b : m.backLevels) backButtons.push_back(ref(*b, "Button"));
    l.add("BackNavigator", {{"CloseButtons", backButtons}});
    addComponent(l, "OstrelCard", {m.scene, {m.gunSounds, m.gunCards, m.gunBody}, {}, {}, {}});
    addComponent(l, "OstrelRaerControl", {m.scene, {m.gunReader, m.gunDeck}, {}, {}, {}});

    addComponent(l, "VantorDriverManager",
                 {m.scene,
                  {},
                  {{"VantorCard", ref(l, "VantorCard")},
                   {"VantorAndOstrelChange", ref(l, "VantorAndOstrelChange")},
                   {"VantorCrestPadManager", ref(l, "VantorCrestPad")},
                   {"VantorRotateAnim", ref(*m.rotate, "Animator")},
                   {"VantorLeftAnim", ref(*m.leftPart, "Animator")},
                   {"VantorRightAnim", ref(*m.rightPart, "Animator")},
                   {"DriverSwipImg", ref(*m.swipe, "Image")},
                   {"DriverSpirte", "ui/swipe_driver"},
                   {"CrestPadSpirte", "ui/swipe_crestpad"}},
                  {},
                  {}});

    std::map<std::string, json> pad = {{"VantorDriverManager", ref(l, "VantorDriverManager")},
                                       {"VantorAnim", ref(m.scene.only("Vantor_LED_Image"), "Animator")},
                                       {"VantorAnimOverlay", ref(m.scene.only("Vantor_Overlay_Image"), "Animator")},
                                       {"FuntionButtonAnim", ref(m.scene.only("FuntionLED"), "Animator")}};
    for (int h = 1; h <= 9; ++h) {
        std::string id = "Modern" + std::to_string(h);
        pad[id + "Anim"] = ref(m.scene.only(id + "_LED_Image"), "Animator");
        pad[id + "AnimOverlay"] = ref(m.scene.only(id + "_Overlay_Image"), "Animator");
    }
    addComponent(l, "VantorCrestPad", {m.scene, {m.padSounds, m.pad}, pad, {}, {}});

    // The gun's crest-pad look reuses the pad's players; its own calls come as clips.

    std::map<std::string, json> change = {{"VantorDriverManager", ref(l, "VantorDriverManager")},
                                          {"VantorCrestPadManager", ref(l, "VantorCrestPad")},
                                          {"VantorSound", ref(m.scene.only("FinalValorRderVantorSound"), "AudioSource")},
                                          {"parentTransform", ref(*m.sounds)},
                                          {"Modern9Button", ref(m.scene.only("Modern9Button"))},
                                          {"VantorClearPlate", ref(m.scene.only("VantorClearPlate"), "Image")}};
    const std::pair<const char*, const char*> beltLists[] = {{"VantorFront2PlateList", "Front2Plate"}, {"VantorFrontPlateList", "FrontPlate"},
                                                             {"VantorLButtonList", "LButton"},          {"VantorRButtonList", "RButton"},
                                                             {"VantorRaerPlateList", "RaerPlate"}};
    for (auto [field, node] : beltLists) change[field] = json::array({ref(m.scene.only(node, m.belt), "Image")});
    const std::pair<const char*, const char*> gunLists[] = {{"OstrelDriverBaseList", "Base"}, {"OstrelDriverPlateList", "Plate"},
                                                            {"OstrelDriverTopList", "Top"}, {"OstrelDriverTopPlateList", "TopPlate"},
                                                            {"OstrelDriverTriggerButtonList", "TriggerButton"}};
    for (auto [field, node] : gunLists) change[field] = json::array({ref(m.scene.only(node, m.gun), "Image")});
    for (int h = 1; h <= 8; ++h) change["Modern" + std::to_string(h) + "_Final"] = ref(m.scene.only("Modern" + std::to_string(h) + "FinalSound"), "AudioSource");
    addComponent(l, "VantorAndOstrelChange", {m.scene, {}, change, [&](const std::string& f) { return lookFieldSprite(m.assets, f); },
                                              [&](const std::string& f) { return lookFieldClip(m.assets, f); }});
}

}  // namespace

json buildMainScene(AssetList& assets) {
    Main m(assets);
    buildSounds(m);
    m.canvas = &m.scene.root("Canvas");
    m.scene.canvasWidths(screenLayout().leastWidth, screenLayout().mostWidth);
    m.canvas->rect(0, 0, screenLayout().canvasW, screenLayout().canvasH).anchor("fill");
    m.canvas->image(assets.sprite("ui/background", style::kBackground, "", 64, 64, "flat"));
    m.logic = &m.scene.root("Logic");
    // Between the menu and the deck, wherever the screen's edges put them.
    Node& stage = m.canvas->child("Stage").rect(screenLayout().menuW, 0, screenLayout().deckX - screenLayout().menuW, screenLayout().stageH)
                        .anchor(screenLayout().stageAnchor)
                        .shrinkToFit();
    Node& scaled = stage.child("Device").rect(35, 80, 1100, 760);
    m.shaken = &scaled;
    scaled.add("ScaleSliderBar");
    // The devices are drawn at a fixed fit inside the slider's scale, so the largest setting
    // (1.15, the belts) still leaves the menu and the deck clear.
    m.device = &scaled.child("Fit").rect(0, 0, 1100, 760);
    m.device->scale(0.9f);
    // The side base is the plate the crest pad sits on beside the belt.
    Node& side = m.device->child("SideBase").rect(70, -20, 960, 800).inactive();
    side.image(assets.sprite("belt/side_base", style::kSilver, "", 480, 400));
    buildBelt(m);
    buildGun(m);
    buildPad(m);
    buildControls(m);
    scaled.component("ScaleSliderBar")["ScaleSlider"] = ref(*m.slider, "Slider");
    buildDecks(m);
    buildMenu(m);
    buildLogic(m);
    wireCarryOver(m.scene, *m.logic);
    wireTouchAnswers(m.scene, *m.logic, assets);
    wireSwipes(m.scene);
    checkTouchTargets(m.scene, screenLayout().touchTarget, {"Canvas/Stage"});
    return m.scene.toJson();
}

}  // namespace scenegen
