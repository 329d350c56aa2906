/*
 * Two ways to show one list of objects and hide another. The pairwise form repeats both steps for
 * every pair, so one empty list means no change at all; the other form walks each list once, so an
 * empty list does not hold back its partner.
 */
#include "util/list_pairs.h"

#include "platform/log.h"
#include "platform/registry.h"
#include "platform/world.h"
#include "util/object_lists.h"

namespace vantor::util {

void PairwiseShowHide::ListImpact() {
    for (const ObjectRef& shown : List_Show)
        for (const ObjectRef& hidden : List_Hide) {
            // With List_Show {A} and List_Hide {A, B}, the first pair shows and hides A, the
            // second shows it again and hides B, so A ends shown.
            setActive(shown, true);
            setActive(hidden, false);
        }
}

void UIShowAndHideList::ListImpact() {
    // Null differs from empty: one null list stops both steps, even if the other has entries.
    if (!List_Show || !List_Hide) {
        world().log().warning("หนึ่งในรายการเป็น null ใน NeoModern5ShowAndHideList");
        return;
    }
    setActiveAll(*List_Show, true);
    setActiveAll(*List_Hide, false);
}

namespace {
template <class C>
void bindPairwise(ClassBinder<C>& bind) {
    bind.fieldAt("List_Show", [](C& c) -> std::vector<ObjectRef>& { return c.List_Show; });
    bind.fieldAt("List_Hide", [](C& c) -> std::vector<ObjectRef>& { return c.List_Hide; });
    bind.opAt("ListImpact", [](C& c) { c.ListImpact(); });
}
}  // namespace

VANTOR_COMPONENT(ShowAndHideUIList) { bindPairwise(bind); }
VANTOR_COMPONENT(UIShowAndHideGroup) { bindPairwise(bind); }

VANTOR_COMPONENT(UIShowAndHideList) {
    // Optional: the list may be null and its entries may name no object.
    bind.field("List_Show", &UIShowAndHideList::List_Show, true).field("List_Hide", &UIShowAndHideList::List_Hide, true);
    bind.op("ListImpact", &UIShowAndHideList::ListImpact);
}

}  // namespace vantor::util
