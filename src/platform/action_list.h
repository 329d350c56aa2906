#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/value.h"

namespace vantor {

struct OpInfo;

// One call of an action list: a component's operation by name with at most one argument, or,
// without an operation, the target object's own SetActive(bool).
struct ActionCall {
    ObjectRef target;
    Handle<Component> component;
    const OpInfo* op = nullptr;
    Value arg;
};

// An ordered list of calls filled in from the scene, plus listeners added by code at run time.
// Running it calls each entry in order, then each listener in the order added.
class ActionList {
public:
    void run() const;
    void addListener(std::function<void()> fn);
    // A listener that dies with its owning component.
    void addListener(Component& owner, std::function<void()> fn);
    bool empty() const { return calls.empty() && listeners_.empty(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    std::vector<ActionCall> calls;

private:
    struct Listener {
        Handle<Component> owner;
        bool owned;
        std::function<void()> fn;
    };
    std::vector<Listener> listeners_;
};

}  // namespace vantor
