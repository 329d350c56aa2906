#pragma once
#include <vector>

#include "platform/component.h"
#include "platform/ui/button.h"

namespace vantor {

// What the back key (Escape, a phone's back, the browser's back gesture) does in a scene: it
// presses the first of the scene's close controls that is on screen, so back always goes one
// level up: an overlay before the panel under it, a panel before the screen that holds it.
class BackNavigator : public Component {
public:
    // The controls that go one level back, topmost level first; the last one usually leaves
    // the screen (to the title, or quits on the title).
    std::vector<Ref<Button>> CloseButtons;

    // Presses the first close control that is on screen and interactable; does nothing when
    // none is.
    void Back();
};

}  // namespace vantor
