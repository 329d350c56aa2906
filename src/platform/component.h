#pragma once
#include <memory>
#include <new>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/handle.h"
#include "platform/object.h"
#include "platform/time.h"

namespace vantor {

class World;
class Log;
struct RoutinePromise;

// Ticks the components in [first, last) of the world's tick list, every one of the same type.
using TickRunFn = void (*)(World& world, std::size_t first, std::size_t last);

namespace detail {
// Defined in world.h: the tick loop of one component type, calling its Update directly.
template <class T>
void tickRunOf(World& world, std::size_t first, std::size_t last);
// A small number for a type whose components tick through their own loop; 0 is the loop that
// calls Update virtually, for every other type.
std::uint16_t registerTickKind(const std::type_info& type, TickRunFn run);
}  // namespace detail

enum PointerEvents : unsigned { kPointerDown = 1, kPointerUp = 2, kPointerClick = 4 };

// Base of every component. The engine drives the lifecycle: Awake once, the first time the
// object is active in hierarchy; Start once before the first tick; Update every frame while
// active (for components that enable ticking); OnDisable when it stops being active.
// The base stays small (32 bytes), so a small component's tick touches few cache lines.
class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // Components lie together in the order they are made (see CreationPool).
    static void* operator new(std::size_t bytes);
    static void operator delete(void* block, std::size_t bytes) noexcept;
    static void* operator new(std::size_t bytes, std::align_val_t align) { return ::operator new(bytes, align); }
    static void operator delete(void* block, std::size_t, std::align_val_t align) noexcept { ::operator delete(block, align); }

    Object& object() const { return transform_->object(); }
    // The object's transform, without reading the object itself.
    Transform& transform() const { return *transform_; }
    World& world() const { return object().world(); }
    Log& log() const;
    bool destroyed() const { return destroyed_; }
    bool isActiveAndEnabled() const { return object().activeInHierarchy(); }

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
    // The same, for a type whose ticks go through a loop of their own that calls Self::Update
    // directly (inlined where the constructor sits beside Update): no virtual call per tick.
    // A subclass that does not say so itself ticks through the virtual loop.
    template <class Self>
    void enableTick() {
        static const std::uint16_t kind = detail::registerTickKind(typeid(Self), &detail::tickRunOf<Self>);
        ticks_ = true;
        tickKind_ = kind;
    }
    void enableAnimation() { animates_ = true; }

private:
    friend class World;
    // Whether the frame's tick step runs this one: one bit beside the vtable pointer, kept as
    // "started and its object active". A destroyed one has left the tick list already (its
    // entry is a stand-in's), so it is not tested.
    bool tickable() const { return tickable_; }
    void setObjectActive(bool active) { tickable_ = active && started_; }
    void markStarted() {
        started_ = true;
        tickable_ = object().activeInHierarchy();
    }
    // The timed routines this component owns, kept in a table beside the engine for the few
    // components that own any, so a component holds only the bit that says it owns some.
    void adoptRoutine(RoutinePromise* routine);
    void dropRoutine(RoutinePromise* routine);
    // Ends every timed routine this component owns.
    void endRoutines();
    friend class Object;
    friend struct RoutinePromise;

    // The flags come first, beside the vtable pointer, as bits of one byte.
    bool ticks_ : 1 = false;
    bool animates_ : 1 = false;
    bool awoken_ : 1 = false;
    bool started_ : 1 = false;
    bool enabled_ : 1 = false;
    bool destroyed_ : 1 = false;
    bool tickable_ : 1 = false;
    bool ownsRoutines_ : 1 = false;
    std::uint16_t tickKind_ = 0;  // see enableTick<Self>()
    std::uint32_t tickIndex_ = 0;
    LifeToken token_;
    Transform* transform_ = nullptr;  // its object's, which leads to the object
};

template <class T>
using Ref = Handle<T>;

}  // namespace vantor
