#pragma once
#include <vector>

#include "platform/component.h"

namespace vantor::util {

// Shows one group and hides the other, swapping the two on every call.
class ButtonShowHideManager : public Component {
public:
    std::vector<ObjectRef> SceneObjects1;
    std::vector<ObjectRef> SceneObjects2;
    bool isFirstAnimation = true;  // true: the next call shows SceneObjects1

    void OnButtonClick();
};

class HideAndShowUI : public Component {
public:
    void ShowUI();
    void HideUI();
};

class HideList : public Component {
public:
    std::vector<ObjectRef> List_Hide;
    void Hide_Impact();
};

class ShowUIList : public Component {
public:
    std::vector<ObjectRef> List_Show;
    void Show_Impact();
};

// Hides the direct children of a target; deeper objects keep their own flags, so a child
// shown again comes back with its subtree as it was.
class ChildrenHider : public Component {
public:
    ObjectRef targetSceneObject;  // may be unset: then nothing happens
    void Hide_Impact();
};

class HideObject : public ChildrenHider {};
class HideObjectList : public ChildrenHider {};

}  // namespace vantor::util
