#pragma once
// List in a temporary file: appends go through a 64 KiB write buffer, and once writing is
// finished the file is mapped for reading. Only plain element types (time stamps, sample
// bytes) have this variant.

#include "core/data/MappedFile.h"
#include "core/data/jXListBase.h"

#include <memory>
#include <type_traits>

template <typename T>
class jXListMapFile : public jXListBase<T>
{
    static_assert(std::is_trivially_copyable<T>::value, "mapped lists hold plain elements");

public:
    static constexpr int32_t kBufferSize = 65536;

    jXListMapFile() : m_pMappedFile(new MappedFile(kBufferSize))
    {
        this->m_fFailed = m_pMappedFile->HasFailed();
    }

    void Clear() override
    {
        m_pView = nullptr;
        this->m_i64Count = 0;
        m_iDivisor = 1;
        m_pMappedFile->Reset();
        this->m_fFailed = false;
    }

    void Reserve(uint64_t n) override
    {
        if (n > this->m_i64Count)
            PrepareRead(1);
    }

    uint64_t GetCount() const override { return this->m_i64Count / uint64_t(m_iDivisor); }
    uint64_t GetSize() const override { return GetCount(); }

    void Append(const T *p) override
    {
        if (!CanAppend())
            return;
        m_pMappedFile->Write(reinterpret_cast<const char *>(p), int32_t(sizeof(T)));
        ++this->m_i64Count;
        this->m_fFailed = this->m_fFailed || m_pMappedFile->HasFailed();
    }

    void AppendArray(const T *p, int32_t n) override
    {
        if (n <= 0 || !CanAppend())
            return;
        // Split so that one write never exceeds the 32-bit byte count.
        const int32_t maxRun = int32_t(0x40000000 / sizeof(T));
        while (n > 0) {
            const int32_t run = n < maxRun ? n : maxRun;
            m_pMappedFile->Write(reinterpret_cast<const char *>(p), int32_t(run * sizeof(T)));
            this->m_i64Count += uint64_t(run);
            p += run;
            n -= run;
        }
        this->m_fFailed = this->m_fFailed || m_pMappedFile->HasFailed();
    }

    T *GetAt(uint64_t i) const override { return m_pView + i; }
    const T *GetCopyAt(uint64_t i) const override { return m_pView + i; }
    void ReleaseReader() override {}
    bool IsEmpty() const override { return this->m_i64Count == 0; }

    int64_t FindNext(const T *v, int64_t start) const override
    {
        if (this->m_i64Count == 0 || !m_pView)
            return -1;
        const int64_t count = int64_t(GetCount());
        for (int64_t i = start < 0 ? 0 : start; i < count; ++i) {
            if (this->ElementMatches(m_pView[i], *v))
                return i;
        }
        return -1;
    }

    int64_t FindPrev(const T *v, int64_t start) const override
    {
        if (this->m_i64Count == 0 || !m_pView)
            return -1;
        const int64_t count = int64_t(GetCount());
        int64_t i = start == -1 ? count - 1 : (start < count ? start : count - 1);
        for (; i >= 0; --i) {
            if (this->ElementMatches(m_pView[i], *v))
                return i;
        }
        return -1;
    }

    // Finishes the file once and maps 1/iDivisor of it, so that a caller can retry with a
    // larger divisor after a failed mapping. The first attempt may already come with a larger
    // divisor (the capture lists try the sample list only once the time stamps have mapped),
    // so it finishes the file too: else the bytes still in the write buffer were missing from
    // the mapping that the count promises. A file that lost bytes is never made readable: its
    // elements would not be the ones appended.
    bool PrepareRead(int32_t iDivisor) override
    {
        const int32_t divisor = iDivisor == 0 ? 1 : iDivisor;
        if (m_pView && divisor == m_iDivisor)
            return true;
        if (!m_pMappedFile->IsFinished())
            m_pMappedFile->Write(nullptr, 0);
        if (this->m_fFailed || m_pMappedFile->HasFailed()) {
            this->m_fFailed = true;
            m_pView = nullptr;
            return false;
        }
        m_pView = reinterpret_cast<T *>(m_pMappedFile->Map(divisor));
        m_iDivisor = divisor < 1 ? 1 : divisor;
        return m_pView != nullptr;
    }

    const MappedFile &File() const { return *m_pMappedFile; }

    int32_t m_iDivisor = 1;                     // size divisor of the current mapping
    T *m_pView = nullptr;                       // mapped view; null while nothing is mapped
    std::unique_ptr<MappedFile> m_pMappedFile;  // the temporary file behind the list

private:
    // An append to a finished list continues its file; the list is readable again after the
    // next PrepareRead (pointers from GetAt end with the old mapping).
    bool CanAppend()
    {
        if (m_pMappedFile->IsFinished()) {
            m_pView = nullptr;
            m_iDivisor = 1;
        }
        return true;
    }
};
