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

    // Forgets every entry, also those Settle gave the stores but has not handed over yet: for the
    // start of a pass, before the stores are reset.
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
    // edge: the entries given away reach the store as runs of kRun (and at Flush or Withdraw),
    // which nothing can tell apart, as the stores are read only after the pass.
    [[gnu::always_inline]] void Settle(CodeStore &codes, PositionStore &positions)
    {
        m_positions.Settle(positions, kHeld - 1);
        m_codes.Settle(codes, kHeld - 1);
    }
    // At the end of a pass: every position, then every code, goes to the stores; the lists are
    // left empty.
    void Flush(CodeStore &codes, PositionStore &positions);
    // At a stopped pass: what Settle gave away goes to the stores, the rest is dropped; the lists
    // are left empty.
    void Withdraw(CodeStore &codes, PositionStore &positions);

private:
    static constexpr size_t kRun = 1024;

    // A list over one array: entries before m_given are given away (no longer the list's), and
    // those before m_front have reached the store; the array is compacted only once the
    // handed-over entries outnumber what it still holds.
    template <typename T>
    class List
    {
    public:
        void Clear()
        {
            m_items.clear();
            m_front = m_given = 0;
        }
        void Add(T value) { m_items.push_back(value); }
        bool DropLast()
        {
            if (Empty())
                return false;
            m_items.pop_back();
            return true;
        }
        bool Empty() const { return m_items.size() == m_given; }
        T Back() const { return m_items.back(); }
        size_t Size() const { return m_items.size() - m_given; }
        [[gnu::always_inline]] void Settle(SampleStore<T> &store, size_t keep)
        {
            const size_t size = m_items.size();
            if (size - m_given > keep)
                m_given = size - keep;
            if (__builtin_expect(m_given - m_front >= kRun, 0))
                HandOver(store);
        }
        // The entries given away, to the store in order.
        [[gnu::noinline]] void HandOver(SampleStore<T> &store)
        {
            // In runs an int can count; a refused element is lost as the store's Append loses it.
            while (m_front < m_given) {
                const size_t left = m_given - m_front;
                const int run = int(left < 0x40000000 ? left : 0x40000000);
                store.AppendEach(m_items.data() + m_front, run);
                m_front += size_t(run);
            }
            if (m_front >= 4096 && m_front >= m_items.size() - m_front) {
                m_items.erase(m_items.begin(), m_items.begin() + std::ptrdiff_t(m_front));
                m_given -= m_front;
                m_front = 0;
            }
        }
        void GiveAll() { m_given = m_items.size(); }

    private:
        std::vector<T> m_items;
        size_t m_front = 0, m_given = 0;
    };

    List<uint32_t> m_codes;
    List<int64_t> m_positions;
};
