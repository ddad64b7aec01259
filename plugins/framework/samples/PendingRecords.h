#pragma once
// The newest records of a pass, held back from the result stores so that the decoder can still
// withdraw or replace them (UNI/O, SWD, LPC, SWP). Codes and positions are two lists: the i-th
// code belongs to the i-th position, and the position list normally runs one entry ahead (a
// position is known when a region begins, its code when the region is understood).

#include "plugins/framework/samples/SampleStore.h"

#include <cstddef>
#include <cstdint>
#include <deque>

class PendingRecords
{
public:
    // Entries a list holds back at most once Settle has run.
    static constexpr size_t kHeld = 200;

    void Clear()
    {
        m_codes.clear();
        m_positions.clear();
    }
    void AddCode(uint32_t code) { m_codes.push_back(code); }
    void AddPosition(int64_t position) { m_positions.push_back(position); }
    // Withdraws the newest entry; false when the list is empty.
    bool DropLastCode();
    bool DropLastPosition();
    // The newest entries (-1 and 0 when the list is empty).
    int64_t LastPosition() const { return m_positions.empty() ? -1 : m_positions.back(); }
    uint32_t LastCode() const { return m_codes.empty() ? 0 : m_codes.back(); }
    size_t CodeCount() const { return m_codes.size(); }
    size_t PositionCount() const { return m_positions.size(); }

    // After each processed edge: while a list holds kHeld or more, its oldest entry goes to its
    // store, so the lists stay bounded whatever the capture's length.
    void Settle(CodeStore &codes, PositionStore &positions);
    // At the end of a pass: every position, then every code, goes to the stores; the lists are
    // left empty.
    void Flush(CodeStore &codes, PositionStore &positions);

private:
    std::deque<uint32_t> m_codes;
    std::deque<int64_t> m_positions;
};
