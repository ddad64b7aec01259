/*
 * Predicts export sizes by multiplying the length of a line or record by how many of them the
 * range holds. Transition and state text count the stored elements that GetIndexRange finds, while
 * sample text counts sample periods. The Matlab and binary estimates count elements in state mode
 * and periods otherwise, after Substitute has replaced all-ones bounds and a rate of 0.
 */
#include "apps/mixscope/files/export/ExportEstimates.h"

#include "core/data/CaptureLists.h"
#include "apps/mixscope/files/export/BinaryExport.h"
#include "apps/mixscope/files/export/IndexRange.h"

namespace jx::files {
namespace {

uint64_t LabelWidth(const ExportLabel &l, uint64_t extra)
{
    // One hex digit per four channels, rounded up, plus the extra characters: 16 channels with
    // extra 1 give 5, a single channel gives 2.
    return (uint64_t(l.channels.size()) + 3) / 4 + extra;
}

uint64_t LineLength(const ExportSource &src)
{
    uint64_t L = 13;
    for (const ExportLabel &l : src.labels)
        L += LabelWidth(l, 1);
    return L;
}

// The substituted range: all-ones start 0, all-ones end the capture end, rate 0 200 MHz.
struct Span {
    uint64_t start, end, T;
};

Span Substitute(const ExportSource &src, uint64_t start, uint64_t end, uint64_t rate)
{
    Span s{start == kAllOnes ? 0 : start, end == kAllOnes ? src.captureEnd : end, 0};
    // Rate 0 gives 5000 ps. Above 1 THz the quotient truncates to 0, which has to be tested before
    // dividing by T.
    s.T = uint64_t(1e12 / double(rate == 0 ? 200000000 : rate));
    return s;
}

uint64_t Periods(const Span &s)
{
    if (s.T == 0 || s.end <= s.start)
        return 0;
    return uint64_t(double(s.end - s.start) / double(s.T));
}

uint64_t ElementSpan(const ExportSource &src, const Span &s)
{
    const IndexRange r = GetIndexRange(*src.lists, s.start, s.end);
    // One less than the range's count, so an empty capture and a single element both give 0.
    return r.end - r.start;
}

} // namespace

uint64_t GetEstimateTransFileSize(const ExportSource &src, uint64_t i64StartTS, uint64_t i64EndTS, uint64_t)
{
    // Every element in the range counts as a line, changed or not.
    return LineLength(src) * GetIndexRange(*src.lists, i64StartTS, i64EndTS).count;
}

uint64_t GetEstimateStateFileSize(const ExportSource &src, uint64_t i64StartTS, uint64_t i64EndTS, uint64_t rate)
{
    return GetEstimateTransFileSize(src, i64StartTS, i64EndTS, rate);
}

uint64_t GetEstimateSampleFileSize(const ExportSource &src, uint64_t i64StartTS, uint64_t i64EndTS, uint64_t rate)
{
    const Span s = Substitute(src, i64StartTS, i64EndTS, rate);
    if (s.T == 0 || s.end <= s.start)
        return 0;
    // Truncated only after the multiplication, so part of a period counts: 12500 ps at 5000 ps and
    // 20 bytes a line give 50, not 40.
    return uint64_t(double(s.end - s.start) / double(s.T) * double(LineLength(src)));
}

uint64_t GetEstimateMatlabFileSize(const ExportSource &src, uint64_t i64StartTS, uint64_t i64EndTS, uint64_t rate,
                                   bool fIsStateMode)
{
    const Span s = Substitute(src, i64StartTS, i64EndTS, rate);
    const uint64_t n = fIsStateMode ? ElementSpan(src, s) : Periods(s);
    uint64_t total = 0;
    for (const ExportLabel &l : src.labels)
        total += n * LabelWidth(l, 2) + uint64_t(l.name.size());
    return total;
}

uint64_t GetEstimateBinFileSize(const ExportSource &src, uint64_t i64StartTS, uint64_t i64EndTS, uint64_t rate,
                                bool fStateMode)
{
    const Span s = Substitute(src, i64StartTS, i64EndTS, rate);
    const uint64_t n = fStateMode ? ElementSpan(src, s) : Periods(s);
    return uint64_t(BinaryRecordBytes(src.lists->m_u16ChannelBits)) * n;
}

uint64_t GetEstimateVCDFileSize(const ExportSource &, uint64_t, uint64_t, uint64_t, bool)
{
    return 0;
}

} // namespace jx::files
