#pragma once
// List in memory: chunks of 32,768 elements behind a fixed table of chunk pointers, so that an
// append costs one allocation per 32,768 elements and GetAt is two shifts and two loads.
// The first chunk starts small and doubles as it fills: most lists (a window's record tables, a
// short capture) hold a few elements, and making 32,768 of them up front cost more than their use.

#include "core/data/jXListBase.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

template <typename T>
class jXListRAM : public jXListBase<T>
{
public:
    static constexpr int kChunkShift = 15;
    static constexpr uint64_t kChunkElements = uint64_t(1) << kChunkShift; // 32,768
    static constexpr uint64_t kChunkMask = kChunkElements - 1;
    static constexpr uint64_t kChunkTableSize = 1572864;
    static constexpr uint64_t kCapacity = kChunkTableSize * kChunkElements;
    static constexpr uint64_t kFirstChunkStart = 64; // elements of the first chunk's first size

    jXListRAM()
    {
        // calloc: the table's pages stay untouched (and unbacked) until chunks are stored in them.
        m_ppChunk = static_cast<T **>(std::calloc(kChunkTableSize, sizeof(T *)));
        if (!m_ppChunk)
            this->m_fFailed = true;
    }

    ~jXListRAM() override
    {
        FreeChunks();
        std::free(m_ppChunk);
    }

    void Clear() override
    {
        FreeChunks();
        this->m_i64Count = 0;
        this->m_fFailed = !m_ppChunk;
    }

    void Reserve(uint64_t n) override
    {
        if (n <= this->m_i64Count)
            return;
        const uint64_t want = std::min((n + kChunkMask) >> kChunkShift, kChunkTableSize);
        // Chunks are made in order and only the first grows: the look starts at the last one made.
        for (uint64_t k = m_i64ChunkCount > 0 ? m_i64ChunkCount - 1 : 0; k < want; ++k) {
            const uint64_t last = k + 1 < want || n >= kCapacity ? kChunkMask : (n - 1) & kChunkMask;
            if (!EnsureRoom(k, last))
                return;
        }
    }

    uint64_t GetCount() const override { return this->m_i64Count.load(std::memory_order_acquire); }
    uint64_t GetSize() const override { return GetCount(); }

    void Append(const T *p) override
    {
        const uint64_t i = this->m_i64Count;
        if (!EnsureRoom(i >> kChunkShift, i & kChunkMask))
            return;
        m_ppChunk[i >> kChunkShift][i & kChunkMask] = *p;
        this->m_i64Count.store(i + 1, std::memory_order_release);
    }

    void AppendArray(const T *p, int32_t n) override
    {
        uint64_t left = n > 0 ? uint64_t(n) : 0;
        while (left > 0) {
            const uint64_t i = this->m_i64Count;
            const uint64_t pos = i & kChunkMask;
            const uint64_t run = std::min(left, kChunkElements - pos);
            if (!EnsureRoom(i >> kChunkShift, pos + run - 1))
                return;
            std::copy(p, p + run, m_ppChunk[i >> kChunkShift] + pos);
            p += run;
            left -= run;
            this->m_i64Count.store(i + run, std::memory_order_release);
        }
    }

    // The chunk pointer is loaded atomically: a reader on another thread may meet the first chunk
    // as it is replaced by a larger copy (both hold every element counted before the change).
    T *GetAt(uint64_t i) const override
    {
        return &__atomic_load_n(&m_ppChunk[i >> kChunkShift], __ATOMIC_ACQUIRE)[i & kChunkMask];
    }
    const T *GetCopyAt(uint64_t i) const override { return GetAt(i); }
    void ReleaseReader() override {}
    bool IsEmpty() const override { return GetCount() == 0; }

    int64_t FindNext(const T *v, int64_t start) const override
    {
        const int64_t count = int64_t(GetCount());
        if (count == 0)
            return -1;
        const T pattern = *v;
        for (int64_t i = std::max<int64_t>(start, 0); i < count && i < this->m_iSearchEnd; ++i) {
            if (this->StopRequested())
                return -1;
            if (this->ElementMatches(*GetAt(uint64_t(i)), pattern))
                return i;
        }
        return -1;
    }

    int64_t FindPrev(const T *v, int64_t start) const override
    {
        const int64_t count = int64_t(GetCount());
        if (count == 0)
            return -1;
        const T pattern = *v;
        int64_t i = start == -1 ? count - 1 : std::min(start, count - 1);
        for (; i >= 0; --i) {
            if (this->ElementMatches(*GetAt(uint64_t(i)), pattern))
                return i;
        }
        return -1;
    }

    uint64_t m_i64ChunkCount = 0; // chunks allocated (the first counts once, whatever its size)

protected:
    // Allocates one chunk of constructed elements; null when memory is exhausted.
    virtual T *AllocateChunk() { return new (std::nothrow) T[kChunkElements]; }

private:
    // Makes room for element pos of chunk k. A failed allocation is recorded and the element
    // dropped: the capture is reported as incomplete instead of ending the program.
    bool EnsureRoom(uint64_t k, uint64_t pos)
    {
        if (!m_ppChunk || k >= kChunkTableSize) {
            this->m_fFailed = true;
            return false;
        }
        if (k == 0)
            return EnsureFirstChunk(pos);
        if (m_ppChunk[k])
            return true;
        T *chunk = AllocateChunk();
        if (!chunk) {
            this->m_fFailed = true;
            return false;
        }
        __atomic_store_n(&m_ppChunk[k], chunk, __ATOMIC_RELEASE);
        ++m_i64ChunkCount;
        return true;
    }

    // The first chunk doubles (at least) until element pos fits, up to a whole chunk. The smaller
    // copies it outgrows stay until Clear: a reader on another thread may still be in one, and
    // together they hold fewer elements than one chunk.
    bool EnsureFirstChunk(uint64_t pos)
    {
        if (pos < m_i64FirstCapacity)
            return true;
        uint64_t size = std::max(kFirstChunkStart, m_i64FirstCapacity * 2);
        while (size <= pos)
            size *= 2;
        size = std::min(size, kChunkElements);
        T *chunk = size == kChunkElements ? AllocateChunk() : new (std::nothrow) T[size];
        if (!chunk) {
            this->m_fFailed = true;
            return false;
        }
        T *old = m_ppChunk[0];
        if (old) {
            std::copy(old, old + std::min(this->m_i64Count.load(), m_i64FirstCapacity), chunk);
            m_outgrown.push_back(old);
        } else {
            ++m_i64ChunkCount;
        }
        __atomic_store_n(&m_ppChunk[0], chunk, __ATOMIC_RELEASE);
        m_i64FirstCapacity = size;
        return true;
    }

    void FreeChunks()
    {
        for (T *chunk : m_outgrown)
            delete[] chunk;
        m_outgrown.clear();
        m_i64FirstCapacity = 0;
        if (!m_ppChunk)
            return;
        for (uint64_t k = 0; k < kChunkTableSize && m_i64ChunkCount > 0; ++k) {
            if (m_ppChunk[k]) {
                delete[] m_ppChunk[k];
                m_ppChunk[k] = nullptr;
                --m_i64ChunkCount;
            }
        }
        m_i64ChunkCount = 0;
    }

    T **m_ppChunk = nullptr; // chunk k holds elements 32,768 k .. 32,768 k + 32,767
    uint64_t m_i64FirstCapacity = 0; // elements the first chunk has room for
    std::vector<T *> m_outgrown;     // the first chunk's smaller copies, freed by Clear
};
