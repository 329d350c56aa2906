#include "platform/component.h"

#include "platform/creation_pool.h"
#include "platform/registry.h"
#include "platform/world.h"

namespace vantor {

namespace {
constinit CreationPool components;
}  // namespace

void* Component::operator new(std::size_t bytes) { return components.allocate(bytes); }
void Component::operator delete(void* block, std::size_t bytes) noexcept { components.release(block, bytes); }

Component::~Component() { endRoutines(); }

void Component::endRoutines() {
    // Destroying a root frame destroys the routines it awaits, which leave the list themselves.
    while (!routines_.empty()) {
        RoutinePromise* root = routines_.back();
        while (root->awaitedBy && root->awaitedBy->owner == this) root = root->awaitedBy;
        std::coroutine_handle<RoutinePromise>::from_promise(*root).destroy();
    }
}

Log& Component::log() const { return world().log(); }

void Component::Invoke(const std::string& operation, double seconds) {
    const OpInfo* op = Registry::instance().findOperation(*this, operation);
    if (!op || !op->args.empty()) {
        log().error("Invoke: no operation without arguments named " + operation);
        return;
    }
    world().schedule(secondsToMicros(seconds), handle(), [this, op] { op->invoke(*this, {}); });
}

}  // namespace vantor
