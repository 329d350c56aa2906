#pragma once
#include <array>
#include <cstddef>
#include <new>

namespace vantor {

// Memory for one kind of engine thing (objects, components), handed out in the order things are
// made, back to back in large chunks, so the frame's tick, which walks them in that order, reads
// memory that lies together instead of wherever the general heap put it. A freed block goes to
// a list of its size and is handed out again first. Chunks are kept for the process's life.
// One thread, as the engine; sanitizer builds use the general heap, so that use after free and
// leaks stay visible there.
class CreationPool {
public:
    void* allocate(std::size_t bytes);
    void release(void* block, std::size_t bytes) noexcept;

private:
    static constexpr std::size_t kGrain = alignof(std::max_align_t);
    static constexpr std::size_t kLargest = 512;  // larger blocks come from the general heap
    static constexpr std::size_t kChunk = 256 * 1024;
    struct FreeBlock {
        FreeBlock* next;
    };
    static std::size_t sizeClass(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain; }

    std::array<FreeBlock*, kLargest / kGrain + 1> free_{};
    std::byte* next_ = nullptr;
    std::byte* end_ = nullptr;
};

}  // namespace vantor
