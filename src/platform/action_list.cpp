/*
 * Runs the stored calls and then the listeners, passing calls and owned listeners through the
 * guarded function of their object's world. It works on copies, so an entry added during a run
 * first counts in the next one.
 */
#include "platform/action_list.h"

#include "platform/registry.h"
#include "platform/world.h"

namespace vantor {

void ActionList::run() const {
    auto calls_copy = calls;  // an action may change this list (a scene load, a new listener)
    auto listeners_copy = listeners_;
    for (auto& call : calls_copy) {
        if (!call.target.exists()) continue;  // its object is gone: nothing left to call
        World& world = call.target->world();
        world.guarded([&] {
            if (!call.op) {
                // Without an op, arg must hold a bool; std::get throws for anything else.
                call.target->SetActive(std::get<bool>(call.arg));
                return;
            }
            std::vector<Value> args;
            if (!std::holds_alternative<std::monostate>(call.arg)) args.push_back(call.arg);
            call.op->invoke(*call.component, args);
        });
    }
    for (auto& l : listeners_copy) {
        // Asked per listener at its turn, so an owner that went away earlier in this same run is
        // skipped too.
        if (l.owned && !l.owner.exists()) continue;
        if (l.owned)
            l.owner->world().guarded(l.fn);
        else
            l.fn();
    }
}

void ActionList::addListener(std::function<void()> fn) { listeners_.push_back({{}, false, std::move(fn)}); }

void ActionList::addListener(Component& owner, std::function<void()> fn) {
    listeners_.push_back({owner.handle(), true, std::move(fn)});
}

}  // namespace vantor
