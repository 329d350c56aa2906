#include "platform/creation_pool.h"

#include <algorithm>

namespace vantor {

void* CreationPool::allocate(std::size_t bytes) {
    if (!pooled_ || bytes > kLargest) return ::operator new(bytes);
    std::size_t cls = sizeClass(bytes);
    if (FreeBlock* block = free_[cls]) {
        free_[cls] = block->next;
        return block;
    }
    std::size_t rounded = cls * kGrain;
    Run& run = runs_[cls];
    if (static_cast<std::size_t>(run.end - run.next) < rounded) addChunk(run);
    void* block = run.next;
    run.next += rounded;
    return block;
}

// The rest of the run's old chunk (less than one block) is given up. Each chunk begins with the
// address of the one before, so all of them stay reachable from the pool (a leak checker sees
// kept memory, not lost memory).
void CreationPool::addChunk(Run& run) {
    std::size_t bytes = run.nextChunk;
    run.nextChunk = std::min(bytes * 2, kLargestChunk);
    auto* chunk = static_cast<std::byte*>(::operator new(bytes));
    ::new (chunk) ChunkHeader{chunks_};
    chunks_ = chunk;
    run.next = chunk + kHeader;
    run.end = chunk + bytes;
}

void CreationPool::release(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (!pooled_ || bytes > kLargest) return ::operator delete(block);
    std::size_t cls = sizeClass(bytes);
    free_[cls] = ::new (block) FreeBlock{free_[cls]};
}

}  // namespace vantor
