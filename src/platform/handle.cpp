#include "platform/handle.h"

#include <cstdlib>
#include <new>

namespace vantor {

std::uint32_t LifeTable::acquire() {
    if (freeList_ != UINT32_MAX) {
        std::uint32_t slot = freeList_;
        freeList_ = slots_[slot].nextFree;
        return slot;
    }
    if (size_ == capacity_) {
        std::uint32_t grown = capacity_ ? capacity_ * 2 : 1024;
        auto* bigger = static_cast<Slot*>(std::realloc(capacity_ ? slots_ : nullptr, sizeof(Slot) * grown));
        if (!bigger) throw std::bad_alloc();
        slots_ = bigger;
        capacity_ = grown;
    }
    slots_[size_] = {1, UINT32_MAX};
    return size_++;
}

void LifeTable::release(std::uint32_t slot) {
    // A slot whose generation would wrap is retired, so no old handle can see it come back alive.
    if (++slots_[slot].generation == UINT32_MAX) return;
    slots_[slot].nextFree = freeList_;
    freeList_ = slot;
}

}  // namespace vantor
