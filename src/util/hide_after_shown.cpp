/*
 * Numbers each showing, so that a routine waking after its wait can tell whether it belongs to the
 * latest one.
 */
#include "util/hide_after_shown.h"

#include "platform/registry.h"

namespace vantor::util {

void HideAfterShown::OnEnable() { HideWhenDue(++showings_); }

Routine HideAfterShown::HideWhenDue(std::uint64_t showing) {
    co_await wait(seconds);
    // Shown at 0 s and again at 2 s with seconds = 3: the routine due at 3 s holds 1 while
    // showings_ is 2, so the one due at 5 s hides.
    if (showing == showings_ && object().activeSelf()) object().SetActive(false);
}

VANTOR_COMPONENT(HideAfterShown) { bind.field("seconds", &HideAfterShown::seconds); }

}  // namespace vantor::util
