/*
 * Plays the timed follow-up of the gun cards that are active when their row's turn comes. Driver
 * starts the walk, and the walk awaits each answer to its end, so the waits of one row put off the
 * test of the next. The table at the end ties each array slot to the roster name at the same
 * position.
 */
#include "gun/ostrel_card.h"

#include <string>

#include "platform/registry.h"

namespace vantor {

namespace {
constexpr double kButtonToTitle = 0.3;
constexpr double kVoiceToLoop = 0.5;
}  // namespace

void OstrelCard::Driver() { RemoveAfterSeconds(); }

Routine OstrelCard::RemoveAfterSeconds() {
    for (const auto& row : catalogue::kGunChain)
        if (cards[row.card]->activeInHierarchy()) co_await answer(row);
}

Routine OstrelCard::answer(const catalogue::GunRow& row) {
    buttons[row.button]->SetActive(true);
    co_await wait(kButtonToTitle);
    // Tested after each wait, since the card may leave during it; whatever was already shown or
    // started stays as it is.
    if (cardLeft(row)) co_return;
    titleCalls[row.title]->Play();
    co_await wait(row.titleWait);
    if (cardLeft(row)) co_return;
    if (row.voice) {
        voices[*row.voice]->Play();
        co_await wait(kVoiceToLoop);
        if (cardLeft(row)) co_return;
    }
    // The waits before this add up to titleWait + 0.3, or titleWait + 0.8 when the row has a
    // voice.
    standbyLoops[row.loop]->Play();
}

VANTOR_COMPONENT(OstrelCard) {
    using namespace catalogue;
    for (std::size_t i = 0; i < kGunTitleCallCount; ++i)
        bind.fieldAt(std::string(kGunTitleCalls[i]), [i](OstrelCard& c) -> auto& { return c.titleCalls[i]; });
    for (std::size_t i = 0; i < kGunStandbyLoopCount; ++i)
        bind.fieldAt(std::string(kGunStandbyLoops[i]), [i](OstrelCard& c) -> auto& { return c.standbyLoops[i]; });
    for (std::size_t i = 0; i < kGunVoiceCount; ++i)
        bind.fieldAt(std::string(kGunVoices[i]), [i](OstrelCard& c) -> auto& { return c.voices[i]; });
    for (std::size_t i = 0; i < kGunCardCount; ++i)
        bind.fieldAt(gunCardObjectName(kGunRoster[i]), [i](OstrelCard& c) -> auto& { return c.cards[i]; });
    for (std::size_t i = 0; i < kGunButtonCount; ++i)
        bind.fieldAt(std::string(kGunButtons[i]), [i](OstrelCard& c) -> auto& { return c.buttons[i]; });
    bind.field("EndWhenCardLeaves", &OstrelCard::EndWhenCardLeaves);
    bind.op("Driver", &OstrelCard::Driver);
}

}  // namespace vantor
