#pragma once
#include <memory>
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

// Liveness token: an object or component owns one; handles watch it.
using LifeToken = std::shared_ptr<const bool>;
inline LifeToken makeLifeToken() { return std::make_shared<const bool>(true); }

// A reference to an engine object that may be empty or outlive its target; both are testable.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* target, const LifeToken& token) : ptr_(target), token_(token) {}

    bool exists() const { return ptr_ != nullptr && !token_.expired(); }
    explicit operator bool() const { return exists(); }

    T* get() const { return exists() ? ptr_ : nullptr; }
    T& operator*() const { return checked(); }
    T* operator->() const { return &checked(); }

    // Unchecked address, for identity comparisons only.
    const void* address() const { return ptr_; }
    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }

    template <class U>
    Handle<U> as() const {
        auto* p = dynamic_cast<U*>(get());
        return p ? Handle<U>(p, token_.lock()) : Handle<U>();
    }

private:
    T& checked() const {
        if (!exists()) throw DeadReference(ptr_ ? "use of a destroyed reference" : "use of an unset reference");
        return *ptr_;
    }

    T* ptr_ = nullptr;
    std::weak_ptr<const bool> token_;
};

}  // namespace vantor
