#include "platform/creation_pool.h"

namespace vantor {

void* CreationPool::allocate(std::size_t bytes) {
    if (!pooled_ || bytes > kLargest) return ::operator new(bytes);
    std::size_t cls = sizeClass(bytes);
    if (FreeBlock* block = free_[cls]) {
        free_[cls] = block->next;
        return block;
    }
    std::size_t rounded = cls * kGrain;
    if (static_cast<std::size_t>(end_ - next_) < rounded) {
        // The rest of the old chunk (less than one block) is given up. Each chunk begins with
        // the address of the one before, so all of them stay reachable from the pool (a leak
        // checker sees kept memory, not lost memory).
        auto* chunk = static_cast<std::byte*>(::operator new(kChunk));
        ::new (chunk) ChunkHeader{chunks_};
        chunks_ = chunk;
        next_ = chunk + kGrain;
        end_ = chunk + kChunk;
    }
    void* block = next_;
    next_ += rounded;
    return block;
}

void CreationPool::release(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (!pooled_ || bytes > kLargest) return ::operator delete(block);
    std::size_t cls = sizeClass(bytes);
    free_[cls] = ::new (block) FreeBlock{free_[cls]};
}

}  // namespace vantor
