#pragma once
// The changes of one channel's level as the cursor walks its range: only real changes (the
// cursor also reports the start of the capture's last stored run, where the level may stay).
//
// The walk is batched (SampleCursor::NextChanges): the cursor runs up to a batch ahead of the
// change Next last returned, so between Start and the end of the walk the cursor is this
// reader's alone (a decoder that looks ahead itself walks a cursor of its own).

#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <cstdint>

class LevelChanges
{
public:
    LevelChanges(SampleCursor &cursor, int32_t channel) : m_cursor(cursor), m_bit(channel), m_wordBit(channel) {}

    // Seeks the range start; false when the range holds nothing.
    bool Start()
    {
        m_next = m_count = 0;
        uint8_t word[16] = {};
        if (!m_cursor.Seek(m_cursor.RangeStart(), word))
            return false;
        m_level = m_wordBit.In(word);
        return true;
    }
    // The level at the range start, then after each change.
    bool Level() const { return m_level; }
    // The next change and the level it goes to; false when the walk ended.
    bool Next(int64_t *at)
    {
        for (;;) {
            while (m_next < m_count) {
                const CursorChange &c = m_batch[m_next++];
                const bool level = m_bit.In(c);
                if (level != m_level) {
                    m_level = level;
                    *at = c.position;
                    return true;
                }
            }
            m_next = 0;
            m_count = m_cursor.NextChanges(m_batch, kBatch);
            if (m_count == 0)
                return false;
        }
    }

    // Every change from the range start, with the progress gate stepped (and the host's stop word
    // polled) before each; false when the host asked to stop, or the range holds nothing.
    template <typename OnChange>
    bool ForEach(ProgressGate &progress, OnChange onChange)
    {
        if (!Start())
            return false;
        int64_t at = 0;
        while (Next(&at)) {
            if (!progress.Step(at))
                return false;
            onChange(at);
        }
        return true;
    }

private:
    static constexpr int kBatch = 64;

    SampleCursor &m_cursor;
    ChangeBit m_bit;
    ChannelBit m_wordBit;
    bool m_level = false;
    int m_next = 0, m_count = 0; // the batch's next change to look at, and its changes
    CursorChange m_batch[kBatch];
};
