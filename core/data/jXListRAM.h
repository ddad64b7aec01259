#pragma once
// List in memory: chunks of 32,768 elements behind a fixed table of chunk pointers, so that an
// append costs one allocation per 32,768 elements and GetAt is two shifts and two loads.

#include "core/data/jXListBase.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

template <typename T>
class jXListRAM : public jXListBase<T>
{
public:
    static constexpr int kChunkShift = 15;
    static constexpr uint64_t kChunkElements = uint64_t(1) << kChunkShift; // 32,768
    static constexpr uint64_t kChunkMask = kChunkElements - 1;
    static constexpr uint64_t kChunkTableSize = 1572864;
    static constexpr uint64_t kCapacity = kChunkTableSize * kChunkElements;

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
        while (m_i64ChunkCount < want) {
            if (!EnsureChunk(m_i64ChunkCount))
                return;
        }
    }

    uint64_t GetCount() const override { return this->m_i64Count.load(std::memory_order_acquire); }
    uint64_t GetSize() const override { return GetCount(); }

    void Append(const T *p) override
    {
        const uint64_t i = this->m_i64Count;
        if (!EnsureChunk(i >> kChunkShift))
            return;
        m_ppChunk[i >> kChunkShift][i & kChunkMask] = *p;
        this->m_i64Count.store(i + 1, std::memory_order_release);
    }

    void AppendArray(const T *p, int32_t n) override
    {
        uint64_t left = n > 0 ? uint64_t(n) : 0;
        while (left > 0) {
            const uint64_t i = this->m_i64Count;
            if (!EnsureChunk(i >> kChunkShift))
                return;
            const uint64_t pos = i & kChunkMask;
            const uint64_t run = std::min(left, kChunkElements - pos);
            std::copy(p, p + run, m_ppChunk[i >> kChunkShift] + pos);
            p += run;
            left -= run;
            this->m_i64Count.store(i + run, std::memory_order_release);
        }
    }

    T *GetAt(uint64_t i) const override { return &m_ppChunk[i >> kChunkShift][i & kChunkMask]; }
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

    uint64_t m_i64ChunkCount = 0; // chunks allocated

protected:
    // Allocates one chunk of constructed elements; null when memory is exhausted.
    virtual T *AllocateChunk() { return new (std::nothrow) T[kChunkElements]; }

private:
    // A failed allocation is recorded and the element dropped: the capture is reported as
    // incomplete instead of ending the program.
    bool EnsureChunk(uint64_t k)
    {
        if (!m_ppChunk || k >= kChunkTableSize) {
            this->m_fFailed = true;
            return false;
        }
        if (m_ppChunk[k])
            return true;
        T *chunk = AllocateChunk();
        if (!chunk) {
            this->m_fFailed = true;
            return false;
        }
        m_ppChunk[k] = chunk;
        ++m_i64ChunkCount;
        return true;
    }

    void FreeChunks()
    {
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
};
