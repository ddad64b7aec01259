// Word copies from a staging block into the caller's sample buffer, and the same copy fused with
// the search for the first word that carries the trigger bit (bit 30), so that the words before
// the trigger are read once. The caller's buffer is far larger than the cache and is read later
// by another thread: with SSE2 the copies bypass the cache, which the staging ring keeps.
// The scalar forms are the reference; both forms give the same words and the same index.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace acqlink {

constexpr uint32_t kWordTriggerBit = 0x40000000u;

// Copies `count` words; the index of the first word with the trigger bit, `count` when none.
inline size_t copyWordsFindTriggerScalar(uint32_t *to, const uint32_t *from, size_t count)
{
    size_t i = 0;
    for (; i < count; ++i) {
        const uint32_t w = from[i];
        to[i] = w;
        if (w & kWordTriggerBit)
            break;
    }
    if (i == count)
        return count;
    std::memcpy(to + i + 1, from + i + 1, (count - i - 1) * 4);
    return i;
}

#ifdef __SSE2__

namespace detail {

// Below this many words the head and tail steps cost more than the cache they spare.
constexpr size_t kStreamMinWords = 64;

// Words until `to` sits on a 16-byte boundary (the streaming stores need it).
inline size_t wordsToAlign(const uint32_t *to)
{
    return ((16 - (reinterpret_cast<uintptr_t>(to) & 15)) & 15) / 4;
}

// The trigger bits of four words, one bit per word, in the order of the words.
inline int triggerMask(__m128i v)
{
    return _mm_movemask_ps(_mm_castsi128_ps(_mm_slli_epi32(v, 1)));
}

// Copies words one by one, noting the first with the trigger bit in `found` while it is `none`.
inline void copyTail(uint32_t *to, const uint32_t *from, size_t begin, size_t end, size_t none, size_t &found)
{
    for (size_t i = begin; i < end; ++i) {
        const uint32_t w = from[i];
        to[i] = w;
        if (found == none && (w & kWordTriggerBit))
            found = i;
    }
}

struct Line
{
    __m128i a, b, c, d;
};

// Copies one cache line of words (16) with streaming stores; the words as loaded.
inline Line streamLine(uint32_t *to, const uint32_t *from)
{
    const Line l = {_mm_loadu_si128(reinterpret_cast<const __m128i *>(from)),
                    _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + 4)),
                    _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + 8)),
                    _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + 12))};
    _mm_stream_si128(reinterpret_cast<__m128i *>(to), l.a);
    _mm_stream_si128(reinterpret_cast<__m128i *>(to + 4), l.b);
    _mm_stream_si128(reinterpret_cast<__m128i *>(to + 8), l.c);
    _mm_stream_si128(reinterpret_cast<__m128i *>(to + 12), l.d);
    return l;
}

} // namespace detail

inline size_t copyWordsFindTriggerSse2(uint32_t *to, const uint32_t *from, size_t count)
{
    if (count < detail::kStreamMinWords)
        return copyWordsFindTriggerScalar(to, from, count);
    size_t found = count;
    size_t i = detail::wordsToAlign(to);
    detail::copyTail(to, from, 0, i, count, found);
    // A cache line per step; until the trigger is found, one test of its sixteen trigger bits.
    for (; i + 16 <= count; i += 16) {
        const detail::Line l = detail::streamLine(to + i, from + i);
        if (found == count && detail::triggerMask(_mm_or_si128(_mm_or_si128(l.a, l.b), _mm_or_si128(l.c, l.d)))) {
            const int mask = detail::triggerMask(l.a) | (detail::triggerMask(l.b) << 4) |
                             (detail::triggerMask(l.c) << 8) | (detail::triggerMask(l.d) << 12);
            found = i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
        }
    }
    detail::copyTail(to, from, i, count, count, found);
    // The streaming stores are weakly ordered: they are complete before the words are published.
    _mm_sfence();
    return found;
}

inline void copyWordsSse2(uint32_t *to, const uint32_t *from, size_t count)
{
    if (count < detail::kStreamMinWords) {
        // memcpy wants real pointers even for no bytes, and an empty block may have none.
        if (count != 0)
            std::memcpy(to, from, count * 4);
        return;
    }
    size_t i = detail::wordsToAlign(to);
    std::memcpy(to, from, i * 4);
    for (; i + 16 <= count; i += 16)
        detail::streamLine(to + i, from + i);
    std::memcpy(to + i, from + i, (count - i) * 4);
    _mm_sfence();
}

#endif // __SSE2__

inline size_t copyWordsFindTrigger(uint32_t *to, const uint32_t *from, size_t count)
{
#ifdef __SSE2__
    return copyWordsFindTriggerSse2(to, from, count);
#else
    return copyWordsFindTriggerScalar(to, from, count);
#endif
}

inline void copyWords(uint32_t *to, const uint32_t *from, size_t count)
{
#ifdef __SSE2__
    copyWordsSse2(to, from, count);
#else
    std::memcpy(to, from, count * 4);
#endif
}

} // namespace acqlink
