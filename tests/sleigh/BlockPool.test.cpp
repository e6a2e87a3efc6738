#include "sleigh/BlockPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

using sleigh::BlockPool;

namespace {

struct Block {
    std::byte* at;
    std::size_t size;
};

// Blocks of every pooled size and a few larger ones, enough to fill several slabs: each is
// aligned, none overlaps another, and each keeps what was written into it.
TEST(BlockPool, BlocksOfMixedSizesAreAlignedDisjointAndKeepTheirBytes) {
    BlockPool pool;
    std::vector<Block> blocks;
    const std::size_t sizes[] = {1, 8, 9, 40, 56, 88, 255, 256, 257, 4000};
    for (int round = 0; round < 400; ++round) {
        for (std::size_t size : sizes)
            blocks.push_back({static_cast<std::byte*>(pool.allocate(size)), size});
    }
    ASSERT_GT(pool.slabBytes(), BlockPool::kSlabBytes); // more than one slab was used
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks[i].at) % BlockPool::kGrain, 0u);
        std::memset(blocks[i].at, static_cast<int>(i % 251), blocks[i].size);
    }
    std::vector<Block> sorted = blocks;
    std::sort(sorted.begin(), sorted.end(),
              [](const Block& l, const Block& r) { return l.at < r.at; });
    for (std::size_t i = 1; i < sorted.size(); ++i)
        ASSERT_LE(sorted[i - 1].at + sorted[i - 1].size, sorted[i].at);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const auto expected = static_cast<std::byte>(i % 251);
        ASSERT_TRUE(std::all_of(blocks[i].at, blocks[i].at + blocks[i].size,
                                [expected](std::byte b) { return b == expected; }))
            << "block " << i << " of " << blocks[i].size << " bytes was overwritten";
    }
    for (const Block& b : blocks)
        pool.release(b.at, b.size);
    EXPECT_EQ(pool.bytesInUse(), 0u);
}

// A released block serves the next request of its size class; blocks made one after another
// lie side by side (what the pool is for); the bytes in use follow both.
TEST(BlockPool, ReleasedBlocksAreReusedAndNewOnesArePacked) {
    BlockPool pool;
    auto* a = static_cast<std::byte*>(pool.allocate(56));
    auto* b = static_cast<std::byte*>(pool.allocate(40));
    auto* c = static_cast<std::byte*>(pool.allocate(52)); // same class as 56
    EXPECT_EQ(b, a + 56);
    EXPECT_EQ(c, b + 40);
    EXPECT_EQ(pool.bytesInUse(), 56u + 40u + 56u);
    pool.release(a, 56);
    pool.release(b, 40);
    EXPECT_EQ(pool.bytesInUse(), 56u);
    void* d = pool.allocate(41); // a 48-byte block: neither freed one is of its class
    EXPECT_NE(d, a);
    EXPECT_NE(d, b);
    EXPECT_EQ(pool.allocate(33), b); // the 40-byte class
    EXPECT_EQ(pool.allocate(49), a); // the 56-byte class
}

} // namespace
