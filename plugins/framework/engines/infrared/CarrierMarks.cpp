#include "plugins/framework/engines/infrared/CarrierMarks.h"

CarrierMarkReader::CarrierMarkReader(SampleCursor &cursor, int32_t channel, bool pulseLevel, int64_t joinSamples)
    : m_cursor(cursor), m_changes(cursor, channel), m_pulse(pulseLevel), m_join(joinSamples)
{
}

bool CarrierMarkReader::Start()
{
    m_havePending = false;
    return m_changes.Start();
}

bool CarrierMarkReader::Next(CarrierMark *mark)
{
    int64_t at = 0;
    // The mark's first pulse.
    if (m_havePending) {
        mark->start = m_pending;
        m_havePending = false;
    } else {
        do {
            if (!m_changes.Next(&at))
                return false;
        } while (m_changes.Level() != m_pulse);
        mark->start = at;
    }
    mark->pulses = 1;
    mark->end = mark->start;
    for (;;) {
        // The pulse's end; a line that stays at the pulse level ends the mark with the range.
        if (!m_changes.Next(&at)) {
            mark->end = m_cursor.RangeEnd();
            return true;
        }
        mark->end = at;
        // The next pulse: joined when the gap is short, else it begins the next mark.
        if (!m_changes.Next(&at))
            return true;
        if (at - mark->end >= m_join) {
            m_pending = at;
            m_havePending = true;
            return true;
        }
        ++mark->pulses;
    }
}
