#include "plugins/framework/engines/infrared/CarrierMarks.h"

CarrierMarkReader::CarrierMarkReader(SampleCursor &cursor, int32_t channel, bool pulseLevel, int64_t joinSamples)
    : m_cursor(cursor), m_bit(channel), m_pulse(pulseLevel), m_join(joinSamples)
{
}

bool CarrierMarkReader::Start()
{
    uint8_t word[16] = {};
    if (!m_cursor.Seek(m_cursor.RangeStart(), word))
        return false;
    m_level = m_bit.In(word);
    m_at = m_cursor.RangeStart();
    m_havePending = false;
    m_ended = false;
    return true;
}

bool CarrierMarkReader::nextChange(int64_t *at, bool *level)
{
    uint8_t word[16];
    while (!m_ended && m_cursor.NextChangeMasked(at, word)) {
        const bool l = m_bit.In(word);
        if (l == m_level)
            continue; // the walk's report of its last stored run
        m_level = l;
        m_at = *at;
        *level = l;
        return true;
    }
    m_ended = true;
    return false;
}

bool CarrierMarkReader::Next(CarrierMark *mark)
{
    int64_t at = 0;
    bool level = false;
    // The mark's first pulse.
    if (m_havePending) {
        mark->start = m_pending;
        m_havePending = false;
    } else {
        do {
            if (!nextChange(&at, &level))
                return false;
        } while (level != m_pulse);
        mark->start = at;
    }
    mark->pulses = 1;
    mark->end = mark->start;
    for (;;) {
        // The pulse's end; a line that stays at the pulse level ends the mark with the range.
        if (!nextChange(&at, &level)) {
            mark->end = m_cursor.RangeEnd();
            return true;
        }
        mark->end = at;
        // The next pulse: joined when the gap is short, else it begins the next mark.
        if (!nextChange(&at, &level))
            return true;
        if (at - mark->end >= m_join) {
            m_pending = at;
            m_havePending = true;
            return true;
        }
        ++mark->pulses;
    }
}
