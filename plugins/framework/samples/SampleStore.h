#pragma once
// The result store of a decoder: record codes (4-byte elements) or sample positions (8-byte
// elements). Appends go to two in-memory halves of 0x100000 elements; when both are full the
// older half spills to a temporary file, made at the first spill. Finish turns the whole array
// into one view that Analysis publishes: the halves themselves when nothing spilled, else the
// file mapped. Bound to an outside host's streams, the store keeps nothing and forwards.

#include "common/plugin/HostStreams.h"

#include <cstdint>
#include <cstdio>
#include <string>

template <typename T>
class SampleStore
{
public:
    static constexpr int64_t kHalf = 0x100000;
    static constexpr int64_t kWindow = 65536;

    SampleStore();
    ~SampleStore();
    SampleStore(const SampleStore &) = delete;
    SampleStore &operator=(const SampleStore &) = delete;

    void AllocBuffers();
    // Opens the spill file again (emptied); makes a new one in the current host's data folder
    // when the last one lay elsewhere (the decoder outlives hosts, whose folders may be gone).
    bool OpenTempFile();
    // Index of the appended element (host streams: the host's count); -1 when the store has no
    // file to spill to and its halves are full (the element is refused). Inline while the
    // current half has room: a decoder appends at most a few records a change.
    int64_t Append(T value)
    {
        if (m_next < m_stop) {
            *m_next++ = value;
            return m_total++;
        }
        return appendSlow(value);
    }
    // Appends n values (a few) as n Append calls would, with one room test while the current
    // half holds them all; false when the store refused any.
    bool AppendEach(const T *values, int n)
    {
        return appendRun(n, [values](int i) { return values[i]; });
    }
    // AppendEach of n copies of one value.
    bool AppendCopies(T value, int n)
    {
        return appendRun(n, [value](int) { return value; });
    }
    void Reset();
    void Unmap();
    void Finish();
    // Inline for a finished view, as the reports read it.
    T Get(int64_t index)
    {
        if (!m_streams && m_view && index >= 0 && index < m_total && index < m_viewCount)
            return m_view[index];
        return getSlow(index);
    }
    // The finished view, of which Get reads elements [0, *count) straight (null and 0 when it
    // reads none so): a report that walks every record reads them without Get's tests.
    const T *DirectView(int64_t *count) const
    {
        const bool direct = !m_streams && m_view;
        *count = direct ? (m_total < m_viewCount ? m_total : m_viewCount) : 0;
        return direct ? m_view : nullptr;
    }
    bool LoadWindow(int64_t index);
    void Set(int64_t index, T value);
    // The last element appended. Inline while the current half holds it, as a decoder asks at
    // nearly every change what it wrote last.
    T Last()
    {
        if (m_next && !m_view && m_next != m_halves && m_next != m_halves + kHalf)
            return m_next[-1];
        return lastSlow();
    }
    void DropLast();
    void BindHostStream(const HostStreams *streams, int32_t stream);
    void Release();

    // Elements appended since the last reset.
    int64_t Count() const;
    // The finished view, or null.
    T *View() const { return m_view; }
    bool Refused() const { return m_refused; }
    // The spill file's name; empty until a decode first spilled.
    const std::string &Path() const { return m_path; }
    // Lends the store someone else's array: the store reads it and never frees it.
    void Borrow(T *view, int64_t count);

private:
    template <typename ValueAt>
    bool appendRun(int n, ValueAt valueAt)
    {
        if (m_stop - m_next >= n) {
            for (int i = 0; i < n; ++i)
                m_next[i] = valueAt(i);
            m_next += n;
            m_total += n;
            return true;
        }
        bool kept = true;
        for (int i = 0; i < n; ++i)
            kept &= Append(valueAt(i)) >= 0;
        return kept;
    }
    int64_t appendSlow(T value);
    T getSlow(int64_t index);
    T lastSlow();
    T *half(int h) const { return m_halves + (h ? kHalf : 0); }
    // The inline appends write through m_next and leave the current half's count behind:
    // settle brings the count up to date before the rest of the store looks at it, arm sets
    // where the inline appends may write after the halves or the current half changed.
    void settle()
    {
        if (m_next)
            m_halfCount[m_current] = int32_t(m_next - half(m_current));
    }
    void arm();
    T *locate(int64_t index);
    bool writeElements(const T *data, int64_t count);
    void freeBuffers();

    T *m_halves = nullptr;
    int32_t m_halfCount[2] = {0, 0}; // the current half's is behind m_next until settled
    T *m_next = nullptr;             // where the next inline append writes; null: none inline
    T *m_stop = nullptr;             // the current half's last slot: that append takes the slow road
    int64_t m_spilled = 0;
    int64_t m_total = 0;
    int32_t m_current = 0;
    FILE *m_file = nullptr;
    std::string m_path;
    int m_fd = -1;
    size_t m_mapBytes = 0;
    T *m_view = nullptr;
    int64_t m_viewCount = 0;
    T *m_window = nullptr;
    int64_t m_windowStart = 0;
    int64_t m_windowCount = 0;
    const HostStreams *m_streams = nullptr;
    int32_t m_stream = 0;
    bool m_borrowed = false;
    bool m_refused = false;
};

extern template class SampleStore<uint32_t>;
extern template class SampleStore<int64_t>;

using CodeStore = SampleStore<uint32_t>;
using PositionStore = SampleStore<int64_t>;

// Growable array of 64-bit values for decoders that collect positions in memory only.
class VoI64Array
{
public:
    VoI64Array() = default;
    virtual ~VoI64Array() { delete[] m_data; }
    VoI64Array(const VoI64Array &) = delete;
    VoI64Array &operator=(const VoI64Array &) = delete;
    int64_t Add(int64_t value);
    int64_t Count() const { return m_count; }
    int64_t *Data() const { return m_data; }
    int64_t operator[](int64_t i) const { return m_data[i]; }

private:
    int64_t m_count = 0;
    int64_t *m_data = nullptr;
    int64_t m_capacity = 0;
    int64_t m_step = 1024;
};
