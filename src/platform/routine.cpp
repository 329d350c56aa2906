#include "platform/routine.h"

#include <cstdio>

#include "platform/component.h"
#include "platform/creation_pool.h"
#include "platform/world.h"

namespace vantor {

namespace {
constinit CreationPool frames;
}  // namespace

void* RoutinePromise::operator new(std::size_t bytes) { return frames.allocate(bytes); }
void RoutinePromise::operator delete(void* frame, std::size_t bytes) noexcept { frames.release(frame, bytes); }

void RoutinePromise::enrol() { owner->adoptRoutine(this); }

RoutinePromise::~RoutinePromise() {
    if (waitSeq) world->cancelResume({waitDue, waitSeq});
    if (holder) holder->h_ = nullptr;
    owner->dropRoutine(this);
}

Routine RoutinePromise::get_return_object() {
    return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

void RoutinePromise::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        owner->world().reportFailure(e.what());
    } catch (...) {
        owner->world().reportFailure("unknown failure in a timed routine");
    }
}

// The awaiting routine resumes from here, in this frame, rather than by handing its handle back:
// that symmetric transfer needs tail calls, which the browser build cannot count on. Nothing
// touches this frame after the resume, which may have destroyed it.
void RoutinePromise::Final::await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept {
    RoutinePromise& p = h.promise();
    if (p.continuation) return p.continuation.resume();
    if (p.detached) h.destroy();
}

void RoutinePromise::WaitAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> h) {
    if (!promise.world) promise.world = &promise.owner->world();
    auto ticket = promise.world->scheduleResume(delay, h);
    promise.waitDue = ticket.due;
    promise.waitSeq = ticket.seq;
}

bool RoutinePromise::ChildAwaiter::await_ready() const noexcept { return child.done(); }

void RoutinePromise::ChildAwaiter::await_suspend(std::coroutine_handle<> parentHandle) noexcept {
    RoutinePromise& c = child.h_.promise();
    c.continuation = parentHandle;
    c.awaitedBy = &parent;
    c.awaited = true;
}

Routine::~Routine() {
    if (!h_) return;
    RoutinePromise& p = h_.promise();
    p.holder = nullptr;
    if (p.awaited || h_.done()) {
        // Awaited: our awaiting routine is being torn down (or has resumed); the child goes too.
        h_.destroy();
    } else {
        p.detached = true;  // let go: it runs on and frees itself at its end
    }
}

}  // namespace vantor
