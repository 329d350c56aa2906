#include "carry_over.h"

#include <string>
#include <vector>

#include "catalogue/belt_roster.h"
#include "catalogue/gun_roster.h"

namespace scenegen {

namespace cat = vantor::catalogue;

namespace {

json& hideList(Node& holder) { return holder.component("HideList")["List_Hide"]; }

Node& hider(Node& logic, const std::string& name) {
    Node& n = logic.child(name);
    n.add("HideList", {{"List_Hide", json::array()}});
    return n;
}

void prepend(json& onClick, const std::vector<json>& calls) {
    json joined = calls;
    for (auto& c : onClick) joined.push_back(c);
    onClick = std::move(joined);
}

}  // namespace

void wireCarryOver(Scene& scene, Node& logic) {
    Node& belt = scene.only("VantorDriver");
    Node& gun = scene.only("OstrelDriver");
    Node& beltSounds = scene.only("Belt", &scene.only("Sounds"));
    Node& gunSounds = scene.only("GunSounds");

    // Every sound of the three faces: the belt's, the pad's and the gun's players.
    Node& silence = logic.child("FacesSoundsOff");
    silence.add("SoundsOff", {{"Roots", json::array({ref(beltSounds), ref(scene.only("Pad", &scene.only("Sounds"))), ref(gunSounds)})}});
    const json hush = call(silence, "SoundsOff", "StopAll");
    const json beepsOff = call(logic, "VantorCrestPad", "StopPiPiPiLoop");

    Node& effectsOff = hider(logic, "BeltEffectsOff");
    for (auto effect : cat::kEffects) hideList(effectsOff).push_back(ref(scene.only(std::string(effect), &belt)));
    Node& followUpsOff = hider(logic, "GunFollowUpsOff");
    for (auto button : cat::kGunButtons) hideList(followUpsOff).push_back(ref(scene.only(std::string(button), &gun)));

    // EJECT takes the card out: beside the reader reset, the inserted card's object, what it
    // brought on screen and its standby loop go too, so the next read finds no card.
    json& beltEject = scene.only("Eject", &belt).button();
    beltEject.push_back(call(scene.only("BeltDeckClear"), "HideList", "Hide_Impact"));
    beltEject.push_back(call(effectsOff, "HideList", "Hide_Impact"));
    beltEject.push_back(call(scene.only("LoopStandbySound", &beltSounds), "AudioSource", "Stop"));
    json& gunEject = scene.only("Eject", &gun).button();
    gunEject.push_back(call(scene.only("GunDeckClear"), "HideList", "Hide_Impact"));
    gunEject.push_back(call(followUpsOff, "HideList", "Hide_Impact"));
    for (const char* loop : {"Ostrel_Loop_Sound", "Brute_Ostrel_Loop_Sound"})
        gunEject.push_back(call(scene.only(loop, &gunSounds), "AudioSource", "Stop"));

    // A newly picked card shows no effect of the card before it.
    Node& beltDeck = scene.only("CardSelecter");
    for (auto& card : cat::kBeltRoster)
        prepend(scene.only("Pick_" + std::string(card.id), &beltDeck).button(), {call(effectsOff, "HideList", "Hide_Impact")});

    // Each belt comes up in its own look and voice, whatever was chosen before it.
    logic.component("VantorAndOstrelChange")["RestoreAfterDarkBelt"] = true;
    // The gun's answer ends with its card: an eject, a swipe or another device mid-answer.
    logic.component("OstrelCard")["EndWhenCardLeaves"] = true;

    // A face that leaves the screen stops every sound it started (a swipe, or another device),
    // the pad's beeping loop with it; the device that comes up plays its own greeting after.
    prepend(scene.only("DriverSwipImg").button(), {hush, beepsOff});
    json& leftovers = hideList(scene.only("DeviceReset"));
    leftovers.push_back(ref(scene.only("CrestPadUI")));
    for (auto& follow : hideList(followUpsOff)) leftovers.push_back(follow);
    for (auto& choice : scene.only("Menu").children())
        if (choice->name().starts_with("Device_")) prepend(choice->button(), {hush, beepsOff});
}

}  // namespace scenegen
