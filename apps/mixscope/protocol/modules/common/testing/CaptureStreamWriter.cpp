/*
 * Packs entries into one growing vector of 32-bit words, one word for a plain record and two for a
 * wide one. A delta above 31 is handed whole to Idle or IdleWide first, and the record then
 * follows with an inline delta of 0. The calls append in order and return the writer, so they can
 * be chained.
 */
#include "apps/mixscope/protocol/modules/common/testing/CaptureStreamWriter.h"

#include <algorithm>

namespace patest {

CaptureStreamWriter &CaptureStreamWriter::Idle(uint64_t periods)
{
    // A long gap is split: 0x1000005 periods become 0x80FFFFFF and 0x80000006. Zero periods write
    // nothing.
    while (periods > 0) {
        const uint64_t n = std::min<uint64_t>(periods, kMaxGap);
        m_words.push_back(kGap | uint32_t(n));
        periods -= n;
    }
    return *this;
}

CaptureStreamWriter &CaptureStreamWriter::Add(uint64_t delta, bool trigger, uint32_t data)
{
    uint32_t inlineDelta = uint32_t(std::min<uint64_t>(delta, kMaxInlineDelta));
    if (delta > kMaxInlineDelta) {
        Idle(delta);
        inlineDelta = 0;
    }
    m_words.push_back((trigger ? kMark : 0u) | inlineDelta << 24 | (data & 0xFFFFFFu));
    return *this;
}

CaptureStreamWriter &CaptureStreamWriter::IdleWide(uint64_t periods)
{
    while (periods > 0) {
        const uint64_t n = std::min<uint64_t>(periods, kMaxGap);
        m_words.push_back(kGap | uint32_t(n));
        // The empty second word keeps a gap as long as a wide record, so the stream stays in
        // pairs.
        m_words.push_back(0);
        periods -= n;
    }
    return *this;
}

CaptureStreamWriter &CaptureStreamWriter::AddWide(uint64_t delta, bool trigger, uint32_t data)
{
    uint32_t inlineDelta = uint32_t(std::min<uint64_t>(delta, kMaxInlineDelta));
    if (delta > kMaxInlineDelta) {
        IdleWide(delta);
        inlineDelta = 0;
    }
    // The data has a word of its own, so it keeps all 32 bits, where Add masks it to 24.
    m_words.push_back((trigger ? kMark : 0u) | inlineDelta << 24);
    m_words.push_back(data);
    return *this;
}

CaptureStreamWriter &CaptureStreamWriter::Add(std::initializer_list<CaptureEntry> entries)
{
    for (const CaptureEntry &e : entries)
        Add(e);
    return *this;
}

std::vector<uint32_t> CaptureStreamWriter::Encode(const std::vector<CaptureEntry> &entries)
{
    CaptureStreamWriter w;
    for (const CaptureEntry &e : entries)
        w.Add(e);
    return w.Words();
}

} // namespace patest
