#pragma once
#include <optional>
#include <vector>

#include "platform/component.h"

namespace vantor::util {

// Shows entry i of List_Show, then hides entry j of List_Hide, for every pair (i, j) in order.
// Both lists need entries for anything to change; an object in both ends as the last step
// that touched it left it.
class PairwiseShowHide : public Component {
public:
    std::vector<ObjectRef> List_Show;
    std::vector<ObjectRef> List_Hide;
    void ListImpact();
};

class ShowAndHideUIList : public PairwiseShowHide {};
class UIShowAndHideGroup : public PairwiseShowHide {};

// Shows all of List_Show, then hides all of List_Hide, passing over entries without an object.
// A scene may leave a list absent (null): then the call only warns.
class UIShowAndHideList : public Component {
public:
    std::optional<std::vector<ObjectRef>> List_Show{std::in_place};
    std::optional<std::vector<ObjectRef>> List_Hide{std::in_place};
    void ListImpact();
};

}  // namespace vantor::util
