#pragma once
#include "platform/component.h"
#include "platform/routine.h"

namespace vantor::util {

// Hides the object in UI four seconds after this component wakes; once per component, however
// often its object is shown and hidden afterwards.
class AwakeUI : public Component {
public:
    ObjectRef UI;

    void Awake() override;

private:
    Routine RemoveAfterSeconds(float seconds);
};

}  // namespace vantor::util
