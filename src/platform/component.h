#pragma once
#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/object.h"
#include "platform/time.h"

namespace vantor {

class World;
class Log;
struct RoutinePromise;

enum PointerEvents : unsigned { kPointerDown = 1, kPointerUp = 2, kPointerClick = 4 };

// Base of every component. The engine drives the lifecycle: Awake once, the first time the
// object is active in hierarchy; Start once before the first tick; Update every frame while
// active (for components that enable ticking); OnDisable when it stops being active.
class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& object() const { return *object_; }
    World& world() const { return object_->world(); }
    Log& log() const;
    bool destroyed() const { return destroyed_; }
    bool isActiveAndEnabled() const { return object_->activeInHierarchy(); }

    template <class T = Component>
    Handle<T> handle() {
        return Handle<T>(static_cast<T*>(this), token_);
    }

    // Schedules a registered operation of this component by name, after a delay in seconds.
    // It fires even while the object is inactive; it dies with the component.
    void Invoke(const std::string& operation, double seconds);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Called in the frame's animation step, for components that enable it.
    virtual void Animate(Micros /*now*/) {}
    // For components that animate: the earliest time at or after `now` at which Animate may
    // change what is drawn, or kNever once it has come to rest. A window that sleeps between
    // frames wakes for it; the cautious answer is `now`.
    virtual Micros nextAnimationChange(Micros now) const { return now; }

    // Pointer events the component answers (a mask of PointerEvents) and the handlers.
    virtual unsigned pointerEvents() const { return 0; }
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
    virtual void OnPointerClick() {}

protected:
    // Call from the constructor of a component that needs Update every frame.
    void enableTick() { ticks_ = true; }
    void enableAnimation() { animates_ = true; }

private:
    friend class World;
    // Whether the frame's tick step runs this one: all it tests sits beside the vtable pointer.
    bool tickable() const { return objectActive_ && started_ && !destroyed_; }
    // Ends every timed routine this component owns.
    void endRoutines();
    friend class Object;
    friend struct RoutinePromise;

    // The flags come first, so they share the vtable pointer's cache line.
    bool ticks_ = false;
    bool objectActive_ = false;  // a copy of object_->activeInHierarchy(), which the object keeps current
    bool animates_ = false;
    bool awoken_ = false;
    bool started_ = false;
    bool enabled_ = false;
    bool destroyed_ = false;
    Object* object_ = nullptr;
    LifeToken token_;
    std::size_t tickIndex_ = 0;
    std::vector<RoutinePromise*> routines_;
};

template <class T>
using Ref = Handle<T>;

}  // namespace vantor
