/*
 * Operations that set active flags on single objects or groups, the groups through setActiveAll,
 * which passes over missing entries. ButtonShowHideManager alone keeps state between calls, the
 * flag for whose turn is next; the others aim for the same result however often they are called.
 */
#include "util/show_hide_groups.h"

#include "platform/registry.h"
#include "util/object_lists.h"

namespace vantor::util {

void ButtonShowHideManager::OnButtonClick() {
    bool first = isFirstAnimation;
    // Flipped before any object changes, because hiding can run component code: a call made from
    // there already gets the next turn.
    isFirstAnimation = !first;
    setActiveAll(first ? SceneObjects1 : SceneObjects2, true);
    // Hiding comes last, so an object in both groups ends hidden whichever group is being shown.
    setActiveAll(first ? SceneObjects2 : SceneObjects1, false);
}

void HideAndShowUI::ShowUI() { object().SetActive(true); }
void HideAndShowUI::HideUI() { object().SetActive(false); }

void HideList::Hide_Impact() { setActiveAll(List_Hide, false); }
void ShowUIList::Show_Impact() { setActiveAll(List_Show, true); }

void ChildrenHider::Hide_Impact() {
    if (!targetSceneObject.exists()) return;
    // Handles first: hiding a child runs its components' OnDisable, which may change the tree.
    std::vector<ObjectRef> children;
    // This loop only collects; a child destroyed while an earlier one is being hidden is then
    // skipped by setActiveAll.
    for (auto& child : targetSceneObject->children()) children.push_back(child->handle());
    setActiveAll(children, false);
}

VANTOR_COMPONENT(ButtonShowHideManager) {
    using C = ButtonShowHideManager;
    bind.field("SceneObjects1", &C::SceneObjects1).field("SceneObjects2", &C::SceneObjects2);
    bind.field("isFirstAnimation", &C::isFirstAnimation);
    bind.op("OnButtonClick", &C::OnButtonClick);
}

VANTOR_COMPONENT(HideAndShowUI) { bind.op("ShowUI", &HideAndShowUI::ShowUI).op("HideUI", &HideAndShowUI::HideUI); }

VANTOR_COMPONENT(HideList) {
    bind.field("List_Hide", &HideList::List_Hide);
    bind.op("Hide_Impact", &HideList::Hide_Impact);
}

VANTOR_COMPONENT(ShowUIList) {
    bind.field("List_Show", &ShowUIList::List_Show);
    bind.op("Show_Impact", &ShowUIList::Show_Impact);
}

namespace {
// HideObject and HideObjectList add nothing to their base, so one template gives both the same
// field and operation.
template <class C>
void bindChildrenHider(ClassBinder<C>& bind) {
    bind.fieldAt("targetSceneObject", [](C& c) -> ObjectRef& { return c.targetSceneObject; }, true);
    bind.opAt("Hide_Impact", [](C& c) { c.Hide_Impact(); });
}
}  // namespace

VANTOR_COMPONENT(HideObject) { bindChildrenHider(bind); }
VANTOR_COMPONENT(HideObjectList) { bindChildrenHider(bind); }

}  // namespace vantor::util
