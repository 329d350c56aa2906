#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

namespace vantor {

// Thrown when code uses a reference whose target is gone. The engine catches it at every entry
// point (ticks, actions, routines, delayed calls) and logs it, so a dangling reference is an
// error line, never undefined behaviour.
class DeadReference : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Liveness of everything a handle can point at, in one compact table: an object or component
// holds a slot, and its generation changes when the target dies, so a handle tests liveness by
// comparing two numbers in memory that stays hot, not by touching a control block per use.
// The engine runs on one thread, so the table is neither locked nor atomic.
class LifeTable {
public:
    struct Slot {
        std::uint32_t generation;
        std::uint32_t nextFree;
    };
    static std::uint32_t acquire();
    static void release(std::uint32_t slot);
    static std::uint32_t generation(std::uint32_t slot) { return slots_[slot].generation; }
    static bool alive(std::uint32_t slot, std::uint32_t generation) { return slots_[slot].generation == generation; }

private:
    // Never freed: tokens in static storage may die after any destructor would have run. An
    // unset handle is slot 0 and generation 0, which no slot ever has (generations start at 1),
    // so it tests dead with no test of its own. Until the first slot is taken, the table is a
    // retired slot (generation UINT32_MAX, which no handle holds), so that holds then too.
    static inline constinit Slot unborn_{UINT32_MAX, UINT32_MAX};
    static inline Slot* slots_ = &unborn_;
    static inline std::uint32_t size_ = 0, capacity_ = 0;
    static inline std::uint32_t freeList_ = UINT32_MAX;
};

// An object's or component's own slot in the life table, given up when it dies.
class LifeToken {
public:
    LifeToken() : slot_(LifeTable::acquire()), generation_(LifeTable::generation(slot_)) {}
    ~LifeToken() { reset(); }
    LifeToken(const LifeToken&) = delete;
    LifeToken& operator=(const LifeToken&) = delete;

    void reset() {
        if (LifeTable::alive(slot_, generation_)) LifeTable::release(slot_);
    }
    std::uint32_t slot() const { return slot_; }
    std::uint32_t generation() const { return generation_; }

private:
    std::uint32_t slot_;
    std::uint32_t generation_;
};

// A reference to an engine object that may be empty or outlive its target; both are testable.
template <class T>
class Handle {
public:
    Handle() = default;
    // A null target makes an unset handle: only a handle with a target can test alive.
    Handle(T* target, const LifeToken& token)
        : ptr_(target), slot_(target ? token.slot() : 0), generation_(target ? token.generation() : 0) {}

    bool exists() const { return LifeTable::alive(slot_, generation_); }
    explicit operator bool() const { return exists(); }

    T* get() const {
        if (!exists()) return nullptr;
        if (!ptr_) __builtin_unreachable();  // see the constructors
        return ptr_;
    }
    T& operator*() const { return checked(); }
    T* operator->() const { return &checked(); }

    // Unchecked address, for identity comparisons only.
    const void* address() const { return ptr_; }
    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }

    template <class U>
    Handle<U> as() const {
        auto* p = dynamic_cast<U*>(get());
        return p ? Handle<U>(p, slot_, generation_) : Handle<U>();
    }

private:
    template <class U>
    friend class Handle;
    Handle(T* target, std::uint32_t slot, std::uint32_t generation) : ptr_(target), slot_(slot), generation_(generation) {}

    T& checked() const {
        if (!exists()) throw DeadReference(ptr_ ? "use of a destroyed reference" : "use of an unset reference");
        return *ptr_;
    }

    T* ptr_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace vantor
