#pragma once
#include <memory>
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

// The timed routines a component owns. Most own none, so the list costs one pointer until the
// first one starts.
class RoutineList {
public:
    using iterator = std::vector<RoutinePromise*>::iterator;
    void push_back(RoutinePromise* routine) {
        if (!items_) items_ = std::make_unique<std::vector<RoutinePromise*>>();
        items_->push_back(routine);
    }
    bool empty() const { return !items_ || items_->empty(); }
    RoutinePromise* back() const { return items_->back(); }
    iterator begin() { return items_ ? items_->begin() : iterator(); }
    iterator end() { return items_ ? items_->end() : iterator(); }
    void erase(iterator at) { items_->erase(at); }

private:
    std::unique_ptr<std::vector<RoutinePromise*>> items_;
};

// Base of every component. The engine drives the lifecycle: Awake once, the first time the
// object is active in hierarchy; Start once before the first tick; Update every frame while
// active (for components that enable ticking); OnDisable when it stops being active.
// The base stays small (40 bytes), so a small component's tick touches few cache lines.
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

    // The flags come first, beside the vtable pointer, as bits of one byte.
    bool ticks_ : 1 = false;
    bool objectActive_ : 1 = false;  // a copy of object_->activeInHierarchy(), which the object keeps current
    bool animates_ : 1 = false;
    bool awoken_ : 1 = false;
    bool started_ : 1 = false;
    bool enabled_ : 1 = false;
    bool destroyed_ : 1 = false;
    std::uint32_t tickIndex_ = 0;
    LifeToken token_;
    Object* object_ = nullptr;
    RoutineList routines_;
};

template <class T>
using Ref = Handle<T>;

}  // namespace vantor
