#pragma once
// What the protocol-module fuzz targets share: the record list kept between inputs, the stored
// block made of an input, the firmware blocks asked for, and the capture words fed to a module in
// two blocks.

#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "core/data/jXListRAM.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace fuzz {

// A list made afresh for each input maps a chunk table and constructs a chunk of 32,768 records,
// which costs the module targets more than the decode they fuzz; this one keeps its first chunk
// and is only emptied (an input that needed more gives the rest back, so memory stays bounded).
// Every record is written whole before it is counted, so no earlier input shows.
class ReusedRecordList : public jXListRAM<PAReportRecord>
{
public:
    void Rewind()
    {
        if (m_i64ChunkCount > 1) {
            Clear();
            return;
        }
        m_i64Count.store(0);
        m_fFailed = false;
    }
};

// The target's record list `slot` (0 or 1), emptied for the input at hand.
inline ReusedRecordList &RecordList(int slot = 0)
{
    static ReusedRecordList lists[2];
    ReusedRecordList &list = lists[slot & 1];
    list.Rewind();
    return list;
}

// Capture words in two blocks, cut at `split` bytes (rounded down to a multiple of `align`, so
// that a module reading whole words gets only whole words), then the closing call that ends the
// capture.
template <typename Session>
void DecodeInTwoBlocks(Session &session, const uint8_t *words, size_t bytes, size_t split, size_t align = 1)
{
    if (split > bytes)
        split = bytes;
    split -= split % align;
    session.RunProtocolDecode(words, int64_t(split), 3);
    session.RunProtocolDecode(words + split, int64_t(bytes - split), 2);
    session.RunProtocolDecode(nullptr, 0, 0);
}

// A stored block made of the input's bytes, padded with zeros to the largest parameter block, so
// that a size word may claim bytes the input does not have but never bytes beyond the buffer;
// withSize writes the input's length as the block's size word.
inline std::vector<uint8_t> StoredBlock(const uint8_t *bytes, size_t n, bool withSize)
{
    std::vector<uint8_t> stored(std::max<size_t>(n, PAParamBlock::kMaxSize), 0);
    if (n)
        std::memcpy(stored.data(), bytes, n);
    if (withSize)
        PAParamBlock::Put<int32_t>(stored.data(), 0, int32_t(n));
    return stored;
}

// The firmware block asked for with each of the window's three mode words (trigger, plain and
// the third), each block handed out freed again.
template <typename Session>
void AskFirmwareBlocks(Session &session)
{
    for (uint32_t mode : {0x12349876u, 0x12349877u, 0x12349878u}) {
        uint8_t *block = reinterpret_cast<uint8_t *>(&mode);
        session.GetFwConfig(&block);
        if (block != reinterpret_cast<uint8_t *>(&mode))
            delete[] block;
    }
}

} // namespace fuzz
