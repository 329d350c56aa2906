#include "platform/creation_pool.h"

namespace vantor {

namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kGeneralHeap = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kGeneralHeap = true;
#else
constexpr bool kGeneralHeap = false;
#endif
#else
constexpr bool kGeneralHeap = false;
#endif
}  // namespace

void* CreationPool::allocate(std::size_t bytes) {
    if (kGeneralHeap || bytes > kLargest) return ::operator new(bytes);
    std::size_t cls = sizeClass(bytes);
    if (FreeBlock* block = free_[cls]) {
        free_[cls] = block->next;
        return block;
    }
    std::size_t rounded = cls * kGrain;
    if (static_cast<std::size_t>(end_ - next_) < rounded) {
        // The rest of the old chunk (less than one block) is given up.
        next_ = static_cast<std::byte*>(::operator new(kChunk));
        end_ = next_ + kChunk;
    }
    void* block = next_;
    next_ += rounded;
    return block;
}

void CreationPool::release(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (kGeneralHeap || bytes > kLargest) return ::operator delete(block);
    std::size_t cls = sizeClass(bytes);
    free_[cls] = ::new (block) FreeBlock{free_[cls]};
}

}  // namespace vantor
