// The transition report as a comma-separated file: the capture walked from the first sample of
// the range to its last, one line per change of the shown labels' value.
#include "apps/mixscope/logicanalyser/transitions/LaTransitionReport.h"

#include "core/data/CaptureLists.h"
#include "apps/mixscope/protocol/export/cPASaveCSVDat.h"
#include "apps/mixscope/reports/saving/LaRptSaveThread.h"
#include "common/labels/CursorInfo.h"
#include "core/format/TimeFormat.h"

#include <QSaveFile>

#include <algorithm>
#include <cstring>

namespace {

// These four are bits of dwOptionFlags. They are independent of one another, so a file may have
// row numbers without times or times without row numbers.
constexpr uint64_t kFlagSeconds = cPASaveCSVDat::kTimeInSeconds;
constexpr uint64_t kFlagUnit = cPASaveCSVDat::kIncludeTimeUnit;
constexpr uint64_t kFlagRowNumber = cPASaveCSVDat::kIncludeRowNumber;
constexpr uint64_t kFlagTimeColumn = cPASaveCSVDat::kIncludeTimestamp;
// Tested apart from the low four bits of iRangeKind, which tell cursor letters (0) from report
// rows (anything else).
constexpr int kRangeEndIsDuration = 0x10;
constexpr int kFlushBytes = 4096;

// The time of cursor letter code `code`; a code outside 'A'..'Z' is the capture's edge.
bool CursorTime(const ReportSaveExtras &extras, int32_t code, uint64_t *t)
{
    // On false *t is left as it was. GetExportRange relies on that: its start stays at the 0 it
    // was set to, while for the end it acts on the result and takes the last sample's time.
    if (code < 'A' || code > 'Z' || !extras.cursors)
        return false;
    *t = uint64_t(extras.cursors->i64Position[code - 'A']);
    return true;
}

} // namespace

// Turns the options into a sample range and a column range, both with inclusive ends. A split part
// goes before any range setting, and without fSaveRange the whole capture is taken. The columns
// may still reach past the table; ExportToFile cuts them.
void LaTransitionReport::GetExportRange(const cPASaveCSVDat &set, const ReportSaveExtras &extras,
                                        int64_t *pi64FirstSample, int64_t *pi64LastSample, int *piFirstCol,
                                        int *piLastCol) const
{
    const int64_t n = int64_t(SampleCount());
    *piFirstCol = 0;
    *piLastCol = m_iColumnCount - 1;
    // With no rows `last` is -1; raising the upper bound to 0 keeps std::clamp's bounds in order,
    // without which its result is undefined.
    if (set.fSplitFiles) {
        // A part is a run of report rows; it starts and ends at the samples of those rows, so
        // that in transition mode no part skips what lies between its rows.
        const int64_t last = m_i64RowCount - 1;
        *pi64FirstSample = SampleOfRow(std::clamp<int64_t>(set.iRangeFrom, 0, std::max<int64_t>(last, 0)));
        *pi64LastSample = SampleOfRow(std::clamp<int64_t>(set.iRangeTo, 0, std::max<int64_t>(last, 0)));
        return;
    }
    if (!set.fSaveRange) {
        *pi64FirstSample = 0;
        *pi64LastSample = n - 1;
        return;
    }
    // The two ends may come in either order. As unsigned numbers negatives become huge, so a range
    // from 3 to -1 gives 3 up to INT32_MAX, which means column 3 to the last one.
    if (set.fColumnRange && set.fColumnSelectable) {
        const uint32_t a = uint32_t(set.iColumnFrom), b = uint32_t(set.iColumnTo);
        *piFirstCol = int(std::min(std::min(a, b), uint32_t(INT32_MAX)));
        *piLastCol = int(std::min(std::max(a, b), uint32_t(INT32_MAX)));
    }
    const bool byDuration = (set.iRangeKind & kRangeEndIsDuration) || extras.endIsDuration;
    uint64_t start = 0, end = 0;
    if ((set.iRangeKind & 0x0f) == 0) {
        CursorTime(extras, set.iRangeFrom, &start);
        if (byDuration)
            end = start + extras.duration;
        else if (!CursorTime(extras, set.iRangeTo, &end))
            end = n > 0 ? TimeOf(uint64_t(n - 1)) : 0;
    } else {
        // Rows are turned into times so that both kinds of range share the search below. A row for
        // which SampleOfRow gives a negative number counts as time 0.
        auto rowTime = [this](int64_t row) {
            const int64_t s = SampleOfRow(row);
            return s >= 0 ? TimeOf(uint64_t(s)) : 0;
        };
        start = rowTime(set.iRangeFrom);
        end = byDuration ? start + extras.duration : rowTime(set.iRangeTo);
    }
    // Lets cursor B lie before cursor A, or the rows be given backwards. The searches below need
    // start <= end.
    if (start > end)
        std::swap(start, end);
    // The first sample at or after t from `from` on; n when none is.
    auto firstAtOrAfter = [this, n](int64_t from, uint64_t t) {
        // A binary search, so the time stamps must not decrease from sample to sample.
        int64_t lo = from, hi = n;
        while (lo < hi) {
            const int64_t mid = lo + (hi - lo) / 2;
            if (TimeOf(uint64_t(mid)) < t)
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    };
    // With samples at 1000 + 700 k and a start of 5000, the search gives sample 6 (5200) and the
    // step back gives 5 (4500). If all samples lie before the start, first stays n and no line is
    // written after the header.
    int64_t first = firstAtOrAfter(0, start);
    if (first > 0 && first != n)
        --first; // the value in force at the start
    // The end is rounded up to the next sample, so the last line may lie a little after `end`; an
    // end past the capture gives n and is cut to n - 1.
    const int64_t last = firstAtOrAfter(std::min(first, n), end);
    *pi64FirstSample = first;
    *pi64LastSample = std::min(last, n - 1);
}

// Writes the header and one line per row of the range. On false m_iLastError tells why, and a file
// already at strPath keeps its content. *pdProgress is added to, not set, so the caller must start
// it at a known value.
bool LaTransitionReport::ExportToFile(const QString &strPath, const cPASaveCSVDat &set,
                                      const ReportSaveExtras &extras, bool fQuoted, double *pdProgress)
{
    m_iLastError = kExportOk;
    if (m_i64RowCount <= 0 || m_iColumnCount <= 0 || !m_pCapture) {
        m_iLastError = kExportNothing;
        return false;
    }
    // QSaveFile writes to a temporary file and puts it in place on commit(). It remembers a failed
    // write and then fails the commit, which is why the results of the write calls below are not
    // looked at.
    QSaveFile file(strPath);
    if (!file.open(QIODevice::WriteOnly)) {
        m_iLastError = kExportOpenFailed;
        return false;
    }
    int64_t first = 0, last = 0;
    int firstCol = 0, lastCol = 0;
    GetExportRange(set, extras, &first, &last, &firstCol, &lastCol);
    const uint64_t flags = set.dwOptionFlags;
    // Column 0 is the time. A column range that starts further right has left it out already.
    if (!(flags & kFlagTimeColumn) && firstCol == 0)
        firstCol = 1;
    lastCol = std::min(lastCol, m_iColumnCount - 1);

    QStringList titles;
    for (int c = firstCol; c <= lastCol; ++c)
        titles << m_strlstHeader.value(c);
    // The header has no line end, because each line below begins with one. The file therefore ends
    // without a line break.
    QByteArray header = (flags & kFlagRowNumber) ? QByteArrayLiteral("Row No.,") : QByteArray();
    header += titles.join(QLatin1Char(',')).toLocal8Bit();
    file.write(header);

    // A spreadsheet reads ="00" as a text and keeps both zeros, where a bare 00 would become the
    // number 0.
    const QByteArray pre = fQuoted ? QByteArrayLiteral("=\"") : QByteArray();
    const QByteArray post = fQuoted ? QByteArrayLiteral("\"") : QByteArray();
    const int64_t n = int64_t(SampleCount());
    const size_t bytes = size_t(m_Mask.size());
    std::vector<uint8_t> lastValue(bytes), cur(bytes);

    // Row number of the first sample: in transition mode, one more than the changes before it.
    int64_t r = 1;
    // When every sample is a row, the number follows from the index. Otherwise the changes up to
    // `first` are counted: for shown values 5 5 7 7 and first = 3 there is one change, so r is 2,
    // the row whose value still holds at sample 3.
    if (m_fAllSamples) {
        r = first + 1;
    } else if (first > 0) {
        Masked(0, lastValue.data());
        for (int64_t i = 1; i <= first && i < n; ++i) {
            Masked(uint64_t(i), cur.data());
            if (std::memcmp(cur.data(), lastValue.data(), bytes) != 0) {
                ++r;
                lastValue.swap(cur);
            }
        }
    }

    // A share of the whole capture, not of the range, so exporting a range leaves the progress
    // below 1.
    const double step = n > 0 ? 1.0 / double(n) : 0;
    QByteArray buffer;
    buffer.reserve(kFlushBytes + 1024);
    for (int64_t i = first; i <= last && i < n && r <= m_i64RowCount; ++i) {
        if (pdProgress)
            *pdProgress += step;
        Masked(uint64_t(i), cur.data());
        // The first and last sample of the range are written even if nothing changed there, so the
        // file shows the value at both ends.
        if (!(i == first || m_fAllSamples || i == last || std::memcmp(cur.data(), lastValue.data(), bytes) != 0))
            continue;
        buffer += "\r\n";
        if (flags & kFlagRowNumber) {
            buffer += QByteArray::number(qlonglong(r));
            buffer += ',';
        }
        bool firstCell = true;
        for (int c = firstCol; c <= lastCol; ++c) {
            // Wall-clock text comes from the model by row, whose index is an int, hence the cap.
            // The other three forms are worked out from sample i itself; the two time texts are
            // relative to m_i64TimeBase and so may be negative.
            if (c == 0) {
                QString text;
                if (m_fAbsTime)
                    text = data(index(int(std::min<int64_t>(r - 1, INT_MAX)), 0)).toString();
                else if (m_fSampleNo)
                    text = QString::number(SamplePeriods(uint64_t(i)));
                else if (flags & kFlagSeconds)
                    text = FormatSecondsFromPs(int64_t(TimeOf(uint64_t(i))) - m_i64TimeBase, flags & kFlagUnit);
                else
                    text = FormatPsText(int64_t(TimeOf(uint64_t(i))) - m_i64TimeBase, flags & kFlagUnit);
                buffer += pre + text.toUtf8() + post;
            } else {
                if (!firstCell)
                    buffer += ',';
                // A label without a value here leaves its cell empty. The comma is already
                // written, so later columns stay under their titles.
                bool ok = false;
                const QString text = ValueText(c, uint64_t(i), &ok);
                if (ok)
                    buffer += pre + text.toUtf8() + post;
            }
            firstCell = false;
        }
        // Reached for written lines only. A skipped sample equals lastValue, so comparing with the
        // last line is the same as comparing with the sample before.
        lastValue.swap(cur);
        ++r;
        if (buffer.size() > kFlushBytes) {
            file.write(buffer);
            buffer.clear();
        }
    }
    file.write(buffer);
    // Until this succeeds the target is untouched; write errors from anywhere above surface here.
    if (!file.commit()) {
        m_iLastError = kExportWriteFailed;
        return false;
    }
    return true;
}

// Each time and value cell is written as ="..."; row numbers and titles stay bare.
bool LaTransitionReport::ExportQuoted(const QString &fileName, const cPASaveCSVDat &options,
                                      const ReportSaveExtras &extras, double *progress)
{
    return ExportToFile(fileName, options, extras, true, progress);
}

bool LaTransitionReport::ExportPlain(const QString &fileName, const cPASaveCSVDat &options,
                                     const ReportSaveExtras &extras, double *progress)
{
    return ExportToFile(fileName, options, extras, false, progress);
}
