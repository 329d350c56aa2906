#pragma once
#include <cstdint>

#include "platform/component.h"
#include "platform/routine.h"

namespace vantor::util {

// Hides its own object a fixed time after it was last shown: each showing counts the whole
// time from its own start, and a removal due from an earlier showing is dropped. (A removal
// started by a call instead, as HideLater's, would cut a later showing short.)
class HideAfterShown : public Component {
public:
    float seconds = 3;

    void OnEnable() override;

private:
    Routine HideWhenDue(std::uint64_t showing);
    std::uint64_t showings_ = 0;
};

}  // namespace vantor::util
