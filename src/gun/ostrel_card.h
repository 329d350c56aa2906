#pragma once
#include <array>

#include "catalogue/gun_roster.h"
#include "platform/audio/audio_source.h"
#include "platform/component.h"
#include "platform/routine.h"

namespace vantor {

// The gun's card component: answers every inserted gun card in turn with its follow-up button,
// its title call, its voice and the standby loop, at fixed times. Its fields are bound under the
// gun roster's names (`Valor_Rider`, `Ostrel_Loop_Sound`, `Modern1_Sound`, `Modern1_Card`,
// `Active_Shoot_Button`, ...), position for position.
class OstrelCard : public Component {
public:
    std::array<Ref<AudioSource>, catalogue::kGunTitleCallCount> titleCalls;
    std::array<Ref<AudioSource>, catalogue::kGunStandbyLoopCount> standbyLoops;
    std::array<Ref<AudioSource>, catalogue::kGunVoiceCount> voices;
    std::array<ObjectRef, catalogue::kGunCardCount> cards;
    std::array<ObjectRef, catalogue::kGunButtonCount> buttons;
    // Off, a row once begun takes all its steps; on, it ends at its next step once its card is
    // no longer inserted and on screen (ejected, or the gun put away), so a gun that leaves the
    // screen starts no more sounds.
    bool EndWhenCardLeaves = false;

    // Starts one run of the card routine and returns at once; two calls run two routines.
    void Driver();

    // Walks the roster in catalogue order; a row whose belt card object is active in hierarchy
    // takes its steps before the next row is tested.
    Routine RemoveAfterSeconds();

private:
    Routine answer(const catalogue::GunRow& row);
    bool cardLeft(const catalogue::GunRow& row) const { return EndWhenCardLeaves && !cards[row.card]->activeInHierarchy(); }
};

}  // namespace vantor
