#pragma once
// One change at a time off the batched walk: what SampleCursor::NextChangeMasked gives, fetched
// a batch at a time (SampleCursor::NextChanges), for a decoder whose loop takes one change per
// step. The cursor runs up to a batch ahead of the change Next last gave, so while it is in use
// the cursor is this reader's alone; a decoder that looks ahead walks a second cursor with a
// reader of its own (the test host and the hosts answer each cursor's run of calls in order).

#include "plugins/framework/samples/SampleCursor.h"

#include <cstdint>

class ChangeBatch
{
public:
    explicit ChangeBatch(SampleCursor &cursor) : m_cursor(cursor) {}

    // Forgets what was fetched (after a Seek of the cursor).
    void Clear() { m_next = m_count = 0; }
    // The next change and its position; false at the walk's end, with the position where
    // NextChangeMasked leaves it then.
    bool Next(int64_t *position, const CursorChange **change)
    {
        if (m_next == m_count) {
            m_next = 0;
            m_count = m_cursor.NextChanges(m_batch, kBatch);
            if (m_count == 0) {
                *position = m_cursor.Position();
                return false;
            }
        }
        *change = &m_batch[m_next++];
        *position = (*change)->position;
        return true;
    }

private:
    static constexpr int kBatch = 64;

    SampleCursor &m_cursor;
    int m_next = 0, m_count = 0; // the batch's next change, and its changes
    CursorChange m_batch[kBatch];
};
