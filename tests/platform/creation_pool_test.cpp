#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <vector>

#include "platform/creation_pool.h"

namespace vantor {
namespace {

// The engine's own pools use the general heap in this (sanitizer) build, so the pooling is
// tested on pools of the test's own that pool whatever the build. Like the engine's, they live
// to the end of the run, their chunks kept.
CreationPool& freshPool() {
    static auto* pools = new std::deque<CreationPool>;  // never destroyed, as the engine's
    return pools->emplace_back(true);
}

struct Block {
    void* at;
    std::size_t bytes;
    unsigned char mark;
};

// Fills every block with its own mark, then checks that no block has been written over by
// another: blocks handed out at once never overlap.
void expectNoOverlap(const std::vector<Block>& blocks) {
    for (auto& b : blocks) std::memset(b.at, b.mark, b.bytes);
    for (auto& b : blocks) {
        auto* bytes = static_cast<const unsigned char*>(b.at);
        for (std::size_t i = 0; i < b.bytes; ++i) ASSERT_EQ(bytes[i], b.mark) << "block of " << b.bytes << " bytes, byte " << i;
    }
}

TEST(CreationPool, HandsOutBlocksOfOneSizeBackToBackInTheOrderAskedFor) {
    CreationPool& pool = freshPool();
    // Blocks of other sizes asked for in between lie elsewhere, not between them.
    const std::size_t sizes[] = {40, 100, 40, 8, 33, 100, 40, 8, 48, 64, 48, 64};
    std::vector<std::byte*> blocks;
    for (std::size_t bytes : sizes) blocks.push_back(static_cast<std::byte*>(pool.allocate(bytes)));
    EXPECT_EQ(blocks[2] - blocks[0], 40);
    EXPECT_EQ(blocks[4] - blocks[2], 40) << "33 bytes rounds to the size of 40";
    EXPECT_EQ(blocks[6] - blocks[4], 40);
    EXPECT_EQ(blocks[5] - blocks[1], 104);
    EXPECT_EQ(blocks[7] - blocks[3], 8);
    EXPECT_EQ(blocks[10] - blocks[8], 48);
    EXPECT_EQ(blocks[11] - blocks[9], 64);
    // Aligned as an object of the size may need: as the general heap's blocks for a multiple of
    // their alignment (16 natively, 8 in the browser), 8 otherwise.
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        constexpr std::size_t heap = alignof(std::max_align_t);
        std::size_t alignment = (sizes[i] + 7) / 8 * 8 % heap == 0 ? heap : 8;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks[i]) % alignment, 0u) << sizes[i] << " bytes at " << blocks[i];
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) pool.release(blocks[i], sizes[i]);
}

TEST(CreationPool, AReleasedBlockIsHandedOutAgainForItsOwnSizeOnly) {
    CreationPool& pool = freshPool();
    void* a = pool.allocate(64);
    void* b = pool.allocate(64);
    pool.release(a, 64);
    void* other = pool.allocate(32);  // another size: not the freed block
    EXPECT_NE(other, a);
    EXPECT_EQ(pool.allocate(60), a);  // same size class: the freed block first
    void* fresh = pool.allocate(64);  // nothing freed left: a new one
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, b);
    expectNoOverlap({{a, 64, 1}, {b, 64, 2}, {other, 32, 3}, {fresh, 64, 4}});
    for (void* p : {a, b, fresh}) pool.release(p, 64);
    pool.release(other, 32);
}

TEST(CreationPool, ManyBlocksOfMixedSizesAcrossChunksNeverOverlap) {
    CreationPool& pool = freshPool();
    std::vector<Block> blocks;
    // Past several chunks, with sizes that leave chunk ends unused, blocks too large for the
    // pool among them, and some released and taken again on the way.
    const std::size_t sizes[] = {8, 40, 64, 200, 512, 513, 4000};
    for (int i = 0; i < 6000; ++i) {
        std::size_t bytes = sizes[i % std::size(sizes)];
        blocks.push_back({pool.allocate(bytes), bytes, static_cast<unsigned char>(i % 251 + 1)});
        if (i % 7 == 3) {
            Block gone = blocks[blocks.size() / 2];
            blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(blocks.size() / 2));
            pool.release(gone.at, gone.bytes);
        }
    }
    expectNoOverlap(blocks);
    for (auto& b : blocks) pool.release(b.at, b.bytes);
}

}  // namespace
}  // namespace vantor
