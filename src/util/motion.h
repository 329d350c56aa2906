#pragma once
#include <string>
#include <string_view>

#include "platform/component.h"
#include "util/easing.h"

namespace vantor::util {

// A motion that plays each time its object is shown: after `delay` seconds it runs for
// `duration` seconds, `loops` times (0: for as long as it is shown), every other time backwards
// with `yoyo`, its time shaped by `ease`. What it moves is the subclass's.
//
// Its picture at any moment is worked out from the time since it was shown, never stepped
// frame by frame, so it is exact to the frame at any frame rate and the same in a replay. It
// asks for frames only while it runs, so a still screen stays at rest, and hidden mid-way it
// leaves what it moved where its last play ends.
class Motion : public Component {
public:
    Motion() { enableAnimation(); }

    float delay = 0;
    float duration = 1;
    int loops = 1;
    bool yoyo = false;
    std::string ease = "linear";

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Animate(Micros now) override;
    Micros nextAnimationChange(Micros now) const override;

protected:
    // Shows the motion at eased progress `eased` (0 at the start, 1 at the end for most eases)
    // and linear progress `u` in [0, 1].
    virtual void show(float eased, float u) = 0;
    // The trace line's event and values when the motion starts.
    virtual std::string_view traceEvent() const = 0;
    virtual std::string traceValues() const = 0;

private:
    struct Progress {
        float u;
        bool resting;  // at the end of its last play
    };
    void resolveEase();
    Progress progressAt(Micros sinceShown) const;
    void showAt(Micros sinceShown);
    Ease ease_ = nullptr;
    Micros shownAt_ = 0;
    bool resting_ = true;
};

// Binds the fields every motion has, for a motion class C.
template <class Binder, class C>
void bindMotionFields(Binder& bind) {
    bind.field("delay", static_cast<float C::*>(&Motion::delay));
    bind.field("duration", static_cast<float C::*>(&Motion::duration));
    bind.field("loops", static_cast<int C::*>(&Motion::loops));
    bind.field("yoyo", static_cast<bool C::*>(&Motion::yoyo));
    bind.field("ease", static_cast<std::string C::*>(&Motion::ease));
}

}  // namespace vantor::util
