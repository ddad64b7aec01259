/*
 * Writes a capture as comma-separated lines in three ways that share one pattern: find the element
 * range, open the file, set up the decode cursors, then walk over times or elements and append a
 * line at a time. Range and sample period are checked before Open, so an export refused for them
 * leaves an existing file alone. Once Open has succeeded, the path leads through Finish, which
 * decides whether the new file is kept.
 */
#include "apps/mixscope/files/export/TextExport.h"

#include "core/data/CaptureLists.h"
#include "apps/mixscope/files/export/ExportFile.h"
#include "apps/mixscope/files/export/ExportRows.h"
#include "apps/mixscope/files/export/IndexRange.h"

#include <cstring>
#include <vector>

namespace jx::files {
namespace {

// Called only when an export ends, so a choice made while it was running still counts. A null
// pointer means discard.
bool Keep(const ExportSource &src)
{
    return src.keepUnfinished && *src.keepUnfinished;
}

void MaskedSample(const CaptureLists &lists, uint64_t i, const std::vector<uint8_t> &mask, std::vector<uint8_t> &out)
{
    const uint8_t *s = lists.Sample(i);
    // Clears the channels no label shows, so comparing two samples reacts to labelled channels
    // only. out must already have the size of the mask.
    for (size_t b = 0; b < mask.size(); ++b)
        out[b] = s[b] & mask[b];
}

void WriteLine(ExportFile &file, const ExportSource &src, int iFlag, uint64_t t, const uint8_t *sample, int w,
               const DecodeCursors &decode)
{
    QByteArray &out = file.Buffer();
    AppendTimeColumn(out, src, iFlag, t);
    AppendValueColumns(out, src, sample, w, decode);
    out.append("\r\n");
    file.LineDone();
}

} // namespace

// Works in two modes. While a decode label still has records, G advances by the sample period, and
// both decode texts and elements are checked at each step. Once none is active, the loop goes from
// element to element. A line is written when the masked sample differs from the last one written
// or a decode text was read.
bool SaveTransText(const ExportSource &src, const QString &strFileName, const ExportControl &ctl,
                   uint64_t i64StartTS, uint64_t i64EndTS, uint64_t i64SampleRate, int iFlag)
{
    CaptureLists &lists = *src.lists;
    const IndexRange r = GetIndexRange(lists, i64StartTS, i64EndTS);
    const uint64_t T = SamplePeriodPs(i64SampleRate);
    if (r.count == 0 || T == 0)
        return false;
    ExportFile file;
    if (!file.Open(strFileName))
        return false;
    const uint64_t s = r.start, e = r.end;
    const int w = lists.m_u16SampleBytes;
    const std::vector<uint8_t> mask = LabelChannelMask(src, w);

    DecodeCursors decode(src);
    if (iFlag & FlagHeader)
        AppendHeader(file.Buffer(), src, iFlag, false);

    std::vector<uint8_t> cur(static_cast<size_t>(w)), prev(static_cast<size_t>(w));
    MaskedSample(lists, s, mask, cur);
    prev = cur;
    uint64_t G = lists.TimeStamp(s);
    uint64_t i = s;
    // 0 when no element follows: every G has reached it, so the next step in decode mode runs past
    // e and leaves the loop.
    uint64_t next = s + 1 <= e ? lists.TimeStamp(s + 1) : 0;
    decode.PreRead(G);
    bool forced = decode.Active() > 0; // the first loop step writes the first line
    // With active decode labels the first line waits for the loop, where ReadOn(G) can first bring
    // in a record that starts at this very time.
    if (decode.Active() == 0)
        WriteLine(file, src, iFlag, G, cur.data(), w, decode);

    while (G < i64EndTS && !ctl.Stopped()) {
        bool changed = false;
        if (decode.Active() > 0) {
            if (decode.ReadOn(G))
                forced = true;
            if (G >= next) {
                if (++i > e)
                    break;
                MaskedSample(lists, i, mask, cur);
                next = i + 1 <= e ? lists.TimeStamp(i + 1) : 0;
                changed = cur != prev;
                ctl.Set(RangeProgress(i, s, e));
            }
        } else {
            if (++i > e)
                break;
            MaskedSample(lists, i, mask, cur);
            if (i + 1 <= e)
                next = lists.TimeStamp(i + 1);
            // Every line of a change carries its element's own time, the last one included.
            G = lists.TimeStamp(i);
            changed = cur != prev;
            ctl.Set(RangeProgress(i, s, e));
        }
        if (changed || forced) {
            prev = cur;
            WriteLine(file, src, iFlag, G, cur.data(), w, decode);
            forced = false;
        }
        // This is the step of the decode mode; the element mode overwrites G with the time of the
        // next element.
        G += T;
    }
    return file.Finish(ctl.Stopped(), Keep(src));
}

bool SaveSampleText(const ExportSource &src, const QString &strFileName, const ExportControl &ctl,
                    uint64_t i64StartTS, uint64_t i64EndTS, uint64_t i64SampleRate, int iFlag)
{
    CaptureLists &lists = *src.lists;
    const IndexRange r = GetIndexRange(lists, i64StartTS, i64EndTS);
    const uint64_t T = SamplePeriodPs(i64SampleRate);
    if (r.count == 0 || T == 0)
        return false;
    const uint64_t a = i64StartTS == kAllOnes ? 0 : i64StartTS;
    const uint64_t b = i64EndTS == kAllOnes ? src.captureEnd : i64EndTS;
    ExportFile file;
    if (!file.Open(strFileName))
        return false;
    const uint64_t s = r.start, e = r.end, total = lists.EntryCount();
    const int w = lists.m_u16SampleBytes;

    const uint8_t *cur = lists.Sample(s);
    // A start before the first element moves up to that element, as there is no sample to show
    // earlier.
    uint64_t G = a < lists.TimeStamp(s) ? lists.TimeStamp(s) : a;
    uint64_t i = s;
    // With a single element in the range there is nothing to move on to, so its values repeat
    // until b.
    uint64_t next = s + 1 <= e ? lists.TimeStamp(s + 1) : kAllOnes;
    DecodeCursors decode(src);
    decode.PreRead(G);
    if (iFlag & FlagHeader)
        AppendHeader(file.Buffer(), src, iFlag, false);

    // Holds the value columns between lines. They are rebuilt only after a new element or decode
    // record, while the time column is made afresh for each line.
    QByteArray valuePart;
    bool rebuild = true;
    if (!ctl.Stopped()) {
        for (;;) {
            // A new decode text shows on the line it starts, like a new element.
            if (decode.ReadOn(G))
                rebuild = true;
            if (G >= next) {
                if (++i > e)
                    break;
                cur = lists.Sample(i);
                // At the capture's last element next keeps a time G has already reached, so the
                // following turn steps past e and ends the loop.
                if (i + 1 < total)
                    next = lists.TimeStamp(i + 1);
                ctl.Set(RangeProgress(i, s, e));
                rebuild = true;
            }
            QByteArray &out = file.Buffer();
            AppendTimeColumn(out, src, iFlag, G);
            if (rebuild) {
                valuePart.clear();
                AppendValueColumns(valuePart, src, cur, w, decode);
                rebuild = false;
            }
            out.append(valuePart);
            out.append("\r\n");
            file.LineDone();
            G += T;
            // Tested after the line, so even a range shorter than one period gives a line. From 0
            // to 12000 at 5000 ps, lines fall at 0, 5000 and 10000.
            if (G >= b || ctl.Stopped())
                break;
        }
    }
    return file.Finish(ctl.Stopped(), Keep(src));
}

bool SaveStateText(const ExportSource &src, const QString &strFileName, const ExportControl &ctl,
                   uint64_t i64StartTS, uint64_t i64EndTS, int iFlag)
{
    CaptureLists &lists = *src.lists;
    const IndexRange r = GetIndexRange(lists, i64StartTS, i64EndTS);
    // An empty range has start and end both 0, so without this test the loop below would read
    // element 0.
    if (r.count == 0)
        return false;
    ExportFile file;
    if (!file.Open(strFileName))
        return false;
    const int w = lists.m_u16SampleBytes;
    DecodeCursors decode(src);
    if (iFlag & FlagHeader)
        AppendHeader(file.Buffer(), src, iFlag, true);
    for (uint64_t i = r.start; i <= r.end && !ctl.Stopped(); ++i) {
        const uint64_t h = lists.TimeStamp(i);
        ctl.Set(RangeProgress(i, r.start, r.end));
        // The result is not needed, since each state gets a line whether or not a text changed.
        decode.ReadOn(h);
        WriteLine(file, src, iFlag, h, lists.Sample(i), w, decode);
    }
    return file.Finish(ctl.Stopped(), Keep(src));
}

} // namespace jx::files
