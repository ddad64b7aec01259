#pragma once
// The changes of one channel's level as the cursor walks its range: only real changes (the
// cursor also reports the start of the capture's last stored run, where the level may stay).

#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <cstdint>

class LevelChanges
{
public:
    LevelChanges(SampleCursor &cursor, int32_t channel) : m_cursor(cursor), m_bit(channel) {}

    // Seeks the range start; false when the range holds nothing.
    bool Start()
    {
        uint8_t word[16] = {};
        if (!m_cursor.Seek(m_cursor.RangeStart(), word))
            return false;
        m_level = m_bit.In(word);
        return true;
    }
    // The level at the range start, then after each change.
    bool Level() const { return m_level; }
    // The next change and the level it goes to; false when the walk ended.
    bool Next(int64_t *at)
    {
        uint8_t word[16];
        while (m_cursor.NextChangeMasked(at, word)) {
            const bool level = m_bit.In(word);
            if (level != m_level) {
                m_level = level;
                return true;
            }
        }
        return false;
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
    SampleCursor &m_cursor;
    ChannelBit m_bit;
    bool m_level = false;
};
