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
// made, back to back in large chunks, so the frame's tick, which walks them in that order, reads
// memory that lies together instead of wherever the general heap put it. A freed block goes to
// a list of its size and is handed out again first. Chunks are kept for the process's life.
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
    static constexpr std::size_t kGrain = alignof(std::max_align_t);
    static constexpr std::size_t kLargest = 512;  // larger blocks come from the general heap
    static constexpr std::size_t kChunk = 256 * 1024;
    struct FreeBlock {
        FreeBlock* next;
    };
    struct ChunkHeader {
        std::byte* previous;
    };
    static_assert(sizeof(ChunkHeader) <= kGrain);
    static std::size_t sizeClass(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain; }

    bool pooled_;
    std::array<FreeBlock*, kLargest / kGrain + 1> free_{};
    std::byte* chunks_ = nullptr;  // the latest chunk
    std::byte* next_ = nullptr;
    std::byte* end_ = nullptr;
};

}  // namespace vantor
