#pragma once
#include <array>
#include <cstddef>
#include <new>

namespace vantor {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitized = true;
#else
inline constexpr bool kAddressSanitized = false;
#endif
#else
inline constexpr bool kAddressSanitized = false;
#endif

// Memory for one kind of engine thing (objects, components), handed out in the order things are
// made, back to back in chunks, so the frame's tick, which walks them in that order, reads
// memory that lies together instead of wherever the general heap put it. Each size has chunks
// of its own: things of one type share a size, so they lie together even when things of other
// types are made between them. A freed block goes to a list of its size and is handed out again
// first. Chunks are kept for the process's life.
// One thread, as the engine. The engine's pools use the general heap in sanitizer builds, so
// that use after free and leaks stay visible there.
class CreationPool {
public:
    // A pool that is not `pooled` hands every block to the general heap. Constant, so that a
    // pool in static storage is ready before any other static initialiser runs.
    explicit constexpr CreationPool(bool pooled = !kAddressSanitized) : pooled_(pooled) {}

    void* allocate(std::size_t bytes);
    void release(void* block, std::size_t bytes) noexcept;

private:
    // Sizes round up to a multiple of 8, and a run's blocks start one heap alignment (16 bytes
    // natively) into a chunk, so a block whose rounded size is a multiple of that alignment is
    // aligned as the heap's blocks are, and any other 8-aligned. That is all an object of that
    // size can need (a size is a multiple of its type's alignment), and a 56-byte component
    // takes 56 bytes, not 64.
    static constexpr std::size_t kGrain = 8;
    static constexpr std::size_t kHeader = alignof(std::max_align_t);
    static constexpr std::size_t kLargest = 512;  // larger blocks come from the general heap
    // A size's first chunk is small, for the many sizes a scene makes a few of; each next one is
    // twice the last, up to the largest.
    static constexpr std::size_t kFirstChunk = 16 * 1024;
    static constexpr std::size_t kLargestChunk = 256 * 1024;
    struct FreeBlock {
        FreeBlock* next;
    };
    struct ChunkHeader {
        std::byte* previous;
    };
    static_assert(sizeof(ChunkHeader) <= kHeader && sizeof(FreeBlock) <= kGrain);
    // Where the blocks of one size come from: the unused end of its latest chunk.
    struct Run {
        std::byte* next = nullptr;
        std::byte* end = nullptr;
        std::size_t nextChunk = kFirstChunk;
    };
    static_assert(kFirstChunk >= kHeader + kLargest);
    static std::size_t sizeClass(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain; }
    void addChunk(Run& run);

    static constexpr std::size_t kClasses = kLargest / kGrain + 1;
    bool pooled_;
    std::array<FreeBlock*, kClasses> free_{};
    std::array<Run, kClasses> runs_{};
    std::byte* chunks_ = nullptr;  // the latest chunk of any size
};

}  // namespace vantor
