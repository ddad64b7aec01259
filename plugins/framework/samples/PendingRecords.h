#pragma once
// The newest records of a pass, held back from the result stores so that the decoder can still
// withdraw or replace them (UNI/O, SWD, LPC, SWP). Codes and positions are two lists: the i-th
// code belongs to the i-th position, and the position list normally runs one entry ahead (a
// position is known when a region begins, its code when the region is understood).

#include "plugins/framework/samples/SampleStore.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class PendingRecords
{
public:
    // Entries a list holds back at most once Settle has run.
    static constexpr size_t kHeld = 200;

    void Clear()
    {
        m_codes.Clear();
        m_positions.Clear();
    }
    void AddCode(uint32_t code) { m_codes.Add(code); }
    void AddPosition(int64_t position) { m_positions.Add(position); }
    // Withdraws the newest entry; false when the list is empty.
    bool DropLastCode() { return m_codes.DropLast(); }
    bool DropLastPosition() { return m_positions.DropLast(); }
    // The newest entries (-1 and 0 when the list is empty).
    int64_t LastPosition() const { return m_positions.Empty() ? -1 : m_positions.Back(); }
    uint32_t LastCode() const { return m_codes.Empty() ? 0 : m_codes.Back(); }
    size_t CodeCount() const { return m_codes.Size(); }
    size_t PositionCount() const { return m_positions.Size(); }

    // After each processed edge: while a list holds kHeld or more, its oldest entry goes to its
    // store, so the lists stay bounded whatever the capture's length. Inline, as it runs at every
    // edge: the oldest entries go over as one run.
    void Settle(CodeStore &codes, PositionStore &positions)
    {
        m_positions.MoveFront(positions, kHeld - 1);
        m_codes.MoveFront(codes, kHeld - 1);
    }
    // At the end of a pass: every position, then every code, goes to the stores; the lists are
    // left empty.
    void Flush(CodeStore &codes, PositionStore &positions);

private:
    // A list whose front is an index into its array: handing the oldest entries over is one run
    // append and an index step, and the array is compacted only once the handed-over entries
    // outnumber what it holds.
    template <typename T>
    class List
    {
    public:
        void Clear()
        {
            m_items.clear();
            m_front = 0;
        }
        void Add(T value) { m_items.push_back(value); }
        bool DropLast()
        {
            if (Empty())
                return false;
            m_items.pop_back();
            return true;
        }
        bool Empty() const { return m_items.size() == m_front; }
        T Back() const { return m_items.back(); }
        size_t Size() const { return m_items.size() - m_front; }
        void MoveFront(SampleStore<T> &store, size_t keep)
        {
            const size_t size = Size();
            if (size <= keep)
                return;
            const size_t n = size - keep;
            // In runs an int can count; a refused element is lost as the store's Append loses it.
            for (size_t done = 0; done < n;) {
                const int run = int(n - done < 0x40000000 ? n - done : 0x40000000);
                store.AppendEach(m_items.data() + m_front + done, run);
                done += size_t(run);
            }
            m_front += n;
            if (m_front >= 4096 && m_front >= Size()) {
                m_items.erase(m_items.begin(), m_items.begin() + std::ptrdiff_t(m_front));
                m_front = 0;
            }
        }

    private:
        std::vector<T> m_items;
        size_t m_front = 0;
    };

    List<uint32_t> m_codes;
    List<int64_t> m_positions;
};
