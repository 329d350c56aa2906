#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "platform/component.h"

namespace vantor {

// A notification with subscribers. A subscriber that names its owning component is skipped once
// that component is destroyed, so a handler never runs on a dead component.
template <class... Args>
class Event {
public:
    void subscribe(std::function<void(Args...)> fn) { subs_.push_back({{}, false, std::move(fn)}); }
    void subscribe(Component& owner, std::function<void(Args...)> fn) {
        subs_.push_back({owner.handle(), true, std::move(fn)});
    }
    void operator()(Args... args) const {
        auto copy = subs_;  // a handler may subscribe more
        for (auto& s : copy)
            if (!s.owned || s.owner.exists()) s.fn(args...);
    }
    std::size_t size() const { return subs_.size(); }

private:
    struct Sub {
        Handle<Component> owner;
        bool owned;
        std::function<void(Args...)> fn;
    };
    std::vector<Sub> subs_;
};

}  // namespace vantor
