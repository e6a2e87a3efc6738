#pragma once
/// A pool of small blocks for objects that are made and dropped in great numbers (actions).

#include <array>
#include <cstddef>
#include <mutex>
#include <vector>

namespace sleigh {

/// Hands out blocks of up to kLargest bytes, in steps of kGrain, packed one after another in
/// large slabs with no bookkeeping beside them: blocks made one after another (a node's action
/// tree) lie side by side in memory. A released block is kept for the next one of its size;
/// slabs are never given back. Larger blocks come from the global allocator. Safe to use from
/// several threads. Blocks are aligned to kGrain.
class BlockPool {
  public:
    static constexpr std::size_t kGrain = 8;
    static constexpr std::size_t kLargest = 256;
    static constexpr std::size_t kSlabBytes = 64 * 1024;

    BlockPool() = default;
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;
    ~BlockPool();

    /// A block of at least `size` bytes (throws std::bad_alloc when memory runs out).
    void* allocate(std::size_t size);
    /// Takes back a block from allocate() of the same size.
    void release(void* block, std::size_t size) noexcept;
    /// Bytes of the blocks handed out and not yet taken back (pooled sizes only).
    std::size_t bytesInUse();
    /// Bytes of the slabs taken from the global allocator.
    std::size_t slabBytes();

  private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static std::size_t sizeClass(std::size_t size) { return (size + kGrain - 1) / kGrain; }

    std::mutex mutex_;
    std::array<FreeBlock*, kLargest / kGrain + 1> free_{};
    std::byte* next_ = nullptr;
    std::byte* end_ = nullptr;
    std::vector<std::byte*> slabs_;
    std::size_t inUse_ = 0;
};

} // namespace sleigh
