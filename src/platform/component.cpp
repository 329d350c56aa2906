#include "platform/component.h"

#include <algorithm>
#include <unordered_map>

#include "platform/creation_pool.h"
#include "platform/registry.h"
#include "platform/world.h"

namespace vantor {

namespace {
constinit CreationPool components;

using RoutineTable = std::unordered_map<const Component*, std::vector<RoutinePromise*>>;
// Never destroyed: a component in static storage may end its routines after any destructor
// would have run.
RoutineTable& routineTable() {
    static auto* table = new RoutineTable;
    return *table;
}
}  // namespace

void* Component::operator new(std::size_t bytes) { return components.allocate(bytes); }
void Component::operator delete(void* block, std::size_t bytes) noexcept { components.release(block, bytes); }

Component::~Component() { endRoutines(); }

void Component::adoptRoutine(RoutinePromise* routine) {
    routineTable()[this].push_back(routine);
    ownsRoutines_ = true;
}

void Component::dropRoutine(RoutinePromise* routine) {
    auto owned = routineTable().find(this);
    auto& list = owned->second;
    list.erase(std::find(list.begin(), list.end(), routine));
    if (!list.empty()) return;
    routineTable().erase(owned);
    ownsRoutines_ = false;
}

void Component::endRoutines() {
    // Destroying a root frame destroys the routines it awaits, which leave the list themselves
    // (the last one takes the list away).
    while (ownsRoutines_) {
        RoutinePromise* root = routineTable().at(this).back();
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
