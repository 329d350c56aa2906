#pragma once
#include "platform/component.h"

namespace vantor::util {

// Sets the draw order of the sprite renderer on targetObject, or warns that it has none.
class SetOrderInLayer : public Component {
public:
    ObjectRef targetObject;  // may be unset: then nothing happens
    int orderInLayer = 0;

    void SetOrder();
};

}  // namespace vantor::util
