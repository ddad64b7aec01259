/*
 * Turns a display window in time into entry numbers. Update first brings the start inside the
 * capture, then finds the entries at both edges if the window changed, and passes them to
 * BuildColumnIndex as search bounds. Each step works on the result of the one before, so the order
 * matters. The last seen start and span let an unchanged window skip the searches.
 */
#include "apps/mixscope/data/CaptureViewRange.h"

#include "core/data/CaptureLists.h"
#include "apps/mixscope/data/CaptureSearch.h"

namespace {

// The entry in force at t, searching between lo and hi.
uint64_t InForce(CaptureLists &lists, uint64_t lo, uint64_t hi, uint64_t t)
{
    uint64_t i = jx::data::FindSampleIndex(lists, lo, hi, t);
    if (i > 0 && lists.TimeStamp(i) != t)
        --i;
    return i;
}

} // namespace

std::vector<uint64_t> BuildColumnIndex(CaptureLists &lists, uint64_t start, uint64_t span, int width, uint64_t first,
                                       uint64_t last, uint64_t captureEnd)
{
    const uint64_t n = lists.EntryCount();
    std::vector<uint64_t> table;
    if (n == 0 || width <= 0)
        return table;
    table.resize(size_t(width) + 1);
    // Column times do not run backwards, so each search can start at the entry found for the
    // column before, which keeps narrowing the range.
    uint64_t from = first;
    for (int j = 0; j < width; ++j) {
        const uint64_t t = uint64_t(double(start) + double(span) * double(j) / double(width));
        if (t < captureEnd) {
            table[size_t(j)] = InForce(lists, from, last, t);
            from = table[size_t(j)];
        } else {
            table[size_t(j)] = n - 1;
        }
    }
    table[size_t(width)] = n;
    return table;
}

bool CaptureViewRange::Update(CaptureLists &lists, int width)
{
    const uint64_t n = lists.EntryCount();
    const uint64_t span = m_i64DisplaySpan;
    bool due = false;
    if (n > 0) {
        const uint64_t f = lists.TimeStamp(0), l = lists.TimeStamp(n - 1);
        if (m_i64DisplayStart < f)
            m_i64DisplayStart = f;
        // A start past the last entry moves back so that the window ends on it: entries from 100
        // to 1000 with a span of 200 give 800. A capture no longer than the span starts at its
        // first entry.
        if (l < m_i64DisplayStart)
            m_i64DisplayStart = f + span < l ? l - span : f;
    }
    if (m_i64DisplayStart != m_i64ColumnStart)
        m_fRangeChanged = true;
    m_i64CaptureEnd = n > 0 ? lists.TimeStamp(n - 1) : 0;
    if (n == 0) {
        m_iFirstIndex = m_iLastIndex = 0;
    } else if (m_i64DisplayStart != m_i64LastSeenStart || span != m_i64LastSeenSpan || m_fRangeChanged) {
        // The left edge is lowered to the entry in force, as its level is already showing there;
        // the right edge keeps the first entry at or after it.
        m_iFirstIndex = jx::data::FindSampleIndex(lists, 0, n - 1, m_i64DisplayStart);
        m_iLastIndex = jx::data::FindSampleIndex(lists, 0, n - 1, m_i64DisplayStart + span);
        if (m_iFirstIndex > 0 && lists.TimeStamp(m_iFirstIndex) != m_i64DisplayStart)
            --m_iFirstIndex;
        m_i64ColumnStart = m_i64DisplayStart;
        due = true;
    }
    if (n > 0 && width >= 0 && width <= kMaxColumns &&
        (due || m_fRangeChanged || m_piColumnIndex.empty() || m_piColumnIndex.size() != size_t(width) + 1))
        m_piColumnIndex = BuildColumnIndex(lists, m_i64DisplayStart, span, width, m_iFirstIndex, m_iLastIndex,
                                           m_i64CaptureEnd);
    if (n == 0)
        m_piColumnIndex.clear();
    const bool moved = m_fRangeChanged;
    m_fRangeChanged = false;
    m_i64LastSeenStart = m_i64DisplayStart;
    m_i64LastSeenSpan = span;
    return moved;
}
