// The blocks of the read queue's ring over kept staging pages, and which block each ring entry
// holds. An entry takes a block as the queue thread fills it and gives it to the caller as the
// caller takes it; the caller's block is free again at the next take. The block freed last is
// filled first, so while the caller keeps up the same few blocks go round, warm in the cache,
// and the pages of the others are never touched.
//
// Everything here changes under the queue's lock; the block of an entry is used without it by
// the side that owns the entry (the thread while it fills it, the caller while it holds it).
#pragma once

#include "libs/acqlink/readqueue/StagingPages.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace acqlink {

class StagingBlocks
{
public:
    static constexpr uint32_t kNone = 0xFFFFFFFFu;

    // `count` entries and blocks of `bytes`, every block free. False when the memory cannot be had.
    bool prepare(uint32_t count, size_t bytes)
    {
        if (!pages_.reserve(static_cast<size_t>(count) * bytes))
            return false;
        bytes_ = bytes;
        entries_.assign(count, kNone);
        free_.resize(count);
        // Block 0 on top: the first blocks are taken in address order.
        for (uint32_t i = 0; i < count; ++i)
            free_[i] = count - 1 - i;
        return true;
    }
    void release() { pages_.release(); }

    // The block of entry `e`, which takes the block freed last when it holds none.
    uint8_t *fill(uint32_t e)
    {
        uint32_t &b = entries_[e];
        if (b == kNone) {
            b = free_.back();
            free_.pop_back();
        }
        return block(b);
    }
    // Entry `e` lets go of its block; the block's number.
    uint32_t detach(uint32_t e)
    {
        const uint32_t b = entries_[e];
        entries_[e] = kNone;
        return b;
    }
    // A detached block is free again (kNone: nothing).
    void give(uint32_t b)
    {
        if (b != kNone)
            free_.push_back(b);
    }
    uint8_t *block(uint32_t b) const { return pages_.data() + static_cast<size_t>(b) * bytes_; }

private:
    StagingPages pages_;
    size_t bytes_ = 0;                // bytes per block
    std::vector<uint32_t> entries_;   // the block each entry holds, kNone for none
    std::vector<uint32_t> free_;      // free blocks, the one freed last at the end
};

} // namespace acqlink
