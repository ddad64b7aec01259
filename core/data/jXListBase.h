#pragma once
// Lists of fixed-size elements behind one interface. Captures, decoded records and protocol
// records outgrow a single allocation, so every reader goes through these 20 operations and never
// knows whether the elements sit in memory chunks or in a mapped temporary file.

#include <atomic>
#include <cstdint>

template <typename T>
class jXListBase
{
public:
    jXListBase() = default;
    jXListBase(const jXListBase &) = delete;
    jXListBase &operator=(const jXListBase &) = delete;

    virtual ~jXListBase() = default;                               // slot 0
    virtual void Clear() = 0;                                      // slot 1
    virtual void Reserve(uint64_t n) = 0;                          // slot 2
    virtual uint64_t GetCount() const = 0;                         // slot 3
    virtual uint64_t GetSize() const = 0;                          // slot 4
    virtual void Append(const T *p) = 0;                           // slot 5
    virtual T *GetAt(uint64_t i) const = 0;                        // slot 6
    virtual void ReleaseReader() = 0;                              // slot 7
    virtual bool IsEmpty() const = 0;                              // slot 8
    virtual int64_t FindNext(const T *v, int64_t start) const = 0; // slot 9
    virtual int64_t FindPrev(const T *v, int64_t start) const = 0; // slot 10
    virtual bool BeginAccess() { return false; }                   // slot 11
    virtual void EndAccess() {}                                    // slot 12
    virtual T *GetAtInAccess(uint64_t i) { return GetAt(i); }      // slot 13
    virtual bool BeginAccessEx() { return false; }                 // slot 14
    virtual void EndAccessEx() {}                                  // slot 15
    virtual T *GetAtInAccessEx(uint64_t i) { return GetAt(i); }    // slot 16
    virtual const T *GetCopyAt(uint64_t i) const = 0;              // slot 17
    virtual bool PrepareRead(int32_t iDivisor) { (void)iDivisor; return true; } // slot 18
    virtual void AppendArray(const T *p, int32_t n)                // slot 19
    {
        for (int32_t k = 0; k < n; ++k)
            Append(p + k);
    }

    // Set once an append could not be stored (allocation or file write failed); cleared by
    // Clear. Appends never stop making progress, so writers check this when they finish.
    bool HasFailed() const { return m_fFailed.load(std::memory_order_relaxed); }

    // Whether element matches pattern in FindNext/FindPrev; lists of records that match by
    // their own rules (and the column tables they carry) override it.
    virtual bool ElementMatches(const T &element, const T &pattern) const;

    // Set by another thread to end a FindNext; null = never.
    const std::atomic<bool> *m_pfStop = nullptr;
    int64_t m_iSearchEnd = INT64_MAX; // FindNext examines only indexes below this
    // Elements appended since construction or the last Clear. Readers on other threads stay
    // below a count they loaded, so an append stores the element first and publishes the
    // count last (release), and GetCount loads it with acquire.
    std::atomic<uint64_t> m_i64Count{0};

protected:
    bool StopRequested() const { return m_pfStop && m_pfStop->load(std::memory_order_relaxed); }
    mutable std::atomic<bool> m_fFailed{false};
};

// Element equality used by FindNext/FindPrev; record types with their own comparison
// specialise it.
template <typename T>
inline bool jXListElementEqual(const T &a, const T &b)
{
    return a == b;
}

template <typename T>
bool jXListBase<T>::ElementMatches(const T &element, const T &pattern) const
{
    return jXListElementEqual(element, pattern);
}
