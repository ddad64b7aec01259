/*
 * Dates the first entry by taking a known clock reading and subtracting the capture time that
 * passed between that entry and the reading's event.
 */
#include "apps/mixscope/data/CaptureTiming.h"

#include "core/data/CaptureLists.h"

void CaptureTiming::SetCaptureTimeRange(CaptureLists &lists, const int64_t *pStopClock,
                                        const int64_t *pTrigClock)
{
    const int64_t stop = pStopClock ? *pStopClock : 0;
    const int64_t trig = pTrigClock ? *pTrigClock : 0;
    const uint64_t n = lists.EntryCount();
    if ((stop == 0 && trig == 0) || n == 0)
        return;
    // A trigger 2,500,000,000 ps after this entry moves its clock back by 2 ms.
    const int64_t first = int64_t(lists.TimeStamp(0));
    // Picoseconds / 10^9 are milliseconds; the quotient is truncated.
    if ((trig != 0 && m_fTrigValid) || stop == 0)
        m_i64CaptureTime = trig - (m_i64TrigTS - first) / 1000000000;
    else
        m_i64CaptureTime = stop - (int64_t(lists.TimeStamp(n - 1)) - first) / 1000000000;
}
