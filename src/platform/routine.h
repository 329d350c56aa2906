#pragma once
#include <concepts>
#include "platform/coroutine.h"
#include <cstddef>
#include <cstdint>

#include "platform/time.h"

namespace vantor {

class Component;
class Routine;
class World;

// A wait of a number of seconds inside a timed routine: `co_await wait(0.5)`. Values may be
// kept and reused (a routine can await the same Wait many times).
struct Wait {
    double seconds;
};
inline Wait wait(double seconds) { return {seconds}; }

struct RoutinePromise {
    Component* owner = nullptr;
    World* world = nullptr;  // the owner's, kept at the first wait: a wake-up then reads neither the owner nor its object
    std::coroutine_handle<> continuation;
    RoutinePromise* awaitedBy = nullptr;  // the routine that waits for this one to end
    Routine* holder = nullptr;
    bool detached = false;
    bool awaited = false;
    std::int64_t waitDue = 0;
    std::uint64_t waitSeq = 0;  // non-zero while parked

    template <class Self, class... Args>
        requires std::derived_from<std::remove_cvref_t<Self>, Component>
    explicit RoutinePromise(Self& self, Args&&...) : owner(&self) { enrol(); }
    // Free-function routines take their owner as the first argument.
    template <class Self, class... Args>
        requires std::derived_from<std::remove_cvref_t<Self>, Component>
    explicit RoutinePromise(Self* self, Args&&...) : owner(self) { enrol(); }
    ~RoutinePromise();

    // Routine frames lie together in the order they are made (see CreationPool): routines begun
    // together wake together, and their wake-ups then read memory in order.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* frame, std::size_t bytes) noexcept;

    Routine get_return_object();
    std::suspend_never initial_suspend() noexcept { return {}; }
    struct Final {
        bool await_ready() noexcept { return false; }
        void await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept;
        void await_resume() noexcept {}
    };
    Final final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    struct WaitAwaiter {
        RoutinePromise& promise;
        Micros delay;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<RoutinePromise> h);
        void await_resume() const noexcept {}
    };
    WaitAwaiter await_transform(Wait w) { return {*this, secondsToMicros(w.seconds)}; }

    struct ChildAwaiter {
        Routine& child;
        RoutinePromise& parent;
        bool await_ready() const noexcept;
        void await_suspend(std::coroutine_handle<> parent) noexcept;
        void await_resume() const noexcept {}
    };
    ChildAwaiter await_transform(Routine&& child) { return {child, *this}; }

private:
    void enrol();
};

// A timed routine owned by a component (C++20 coroutine). Calling one runs it at once, up to its
// first wait, inside the caller; the rest runs on the frame loop. It may be awaited by another
// routine (`co_await Pass();` resumes when the pass has ended) or let go, in which case it runs
// on by itself. It is destroyed with the component that owns it.
class Routine {
public:
    using promise_type = RoutinePromise;
    using Handle = std::coroutine_handle<RoutinePromise>;

    explicit Routine(Handle h) : h_(h) {
        if (h_) h_.promise().holder = this;
    }
    Routine(Routine&& o) noexcept : h_(o.h_) {
        o.h_ = nullptr;
        if (h_) h_.promise().holder = this;
    }
    Routine& operator=(Routine&&) = delete;
    ~Routine();

    bool done() const { return !h_ || h_.done(); }

private:
    friend struct RoutinePromise;
    Handle h_;
};

}  // namespace vantor
