// Small blocks carved from slabs. Allocation is rare compared to use (an action is made once
// and stepped every frame), so a mutex keeps it simple; what the pool buys is density: no
// per-block header, no rounding to the global allocator's 16 bytes, and neighbours in memory
// for objects made together, so the frame walks fewer cache lines.

#include "sleigh/BlockPool.h"

#include <new>

namespace sleigh {

BlockPool::~BlockPool() {
    for (std::byte* slab : slabs_)
        ::operator delete(slab);
}

void* BlockPool::allocate(std::size_t size) {
    if (size == 0) size = 1;
    if (size > kLargest) return ::operator new(size);
    const std::size_t cls = sizeClass(size);
    const std::size_t bytes = cls * kGrain;
    const std::lock_guard<std::mutex> lock(mutex_);
    inUse_ += bytes;
    if (FreeBlock* block = free_[cls]) {
        free_[cls] = block->next;
        return block;
    }
    if (static_cast<std::size_t>(end_ - next_) < bytes) {
        // The rest of the old slab is left unused: at most kLargest bytes in every slab.
        slabs_.reserve(slabs_.size() + 1);
        auto* slab = static_cast<std::byte*>(::operator new(kSlabBytes));
        slabs_.push_back(slab);
        next_ = slab;
        end_ = slab + kSlabBytes;
    }
    void* block = next_;
    next_ += bytes;
    return block;
}

void BlockPool::release(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size == 0) size = 1;
    if (size > kLargest) {
        ::operator delete(block);
        return;
    }
    const std::size_t cls = sizeClass(size);
    const std::lock_guard<std::mutex> lock(mutex_);
    inUse_ -= cls * kGrain;
    auto* freed = ::new (block) FreeBlock{free_[cls]};
    free_[cls] = freed;
}

std::size_t BlockPool::bytesInUse() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return inUse_;
}

std::size_t BlockPool::slabBytes() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return slabs_.size() * kSlabBytes;
}

} // namespace sleigh
