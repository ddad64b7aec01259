// The decode report's two file forms: text (the report's own fields, comma-separated, without
// backslashes) and CSV for a spreadsheet (every field text in the formula form ="..." so that
// leading zeros and hexadecimal values stay as written).
#include "core/decode/LaDecodeReport.h"

#include "core/decode/DecodeReportFields.h"
#include "core/format/TimeFormat.h"

#include <QSaveFile>

#include <algorithm>
#include <cstring>

using decode_report_detail::Field;
using decode_report_detail::splitFields;

namespace {

constexpr int kStatusWritten = 0;
constexpr int kStatusOpenFailed = 1;
constexpr int kStatusNothing = 2;
constexpr int kBlockBytes = 4096;

// Position of cursor letter (a character code 'A'..'Z'); 0 for another code or no cursors.
int64_t cursorPosition(const DecodeReportSaveOptions &o, int64_t letter)
{
    if (!o.cursors || letter < 'A' || letter >= 'A' + kCursorCount)
        return 0;
    return o.cursors->i64Position[letter - 'A'];
}

// The end of a line's text: its CR, LF or NUL.
const char *lineStop(const char *p)
{
    while (*p && *p != '\r' && *p != '\n')
        ++p;
    return p;
}

// A field as it stands in the text: its quotes, when it had them, included.
QByteArray fieldAsWritten(const Field &f)
{
    const char *start = f.start, *end = f.end;
    if (start[-1] == '"') {
        --start;
        if (*end == '"')
            ++end;
    }
    QByteArray out;
    out.reserve(int(end - start));
    for (const char *p = start; p < end; ++p)
        if (*p != '\\')
            out += *p;
    return out;
}

// A field for a spreadsheet: escapes resolved, quotes doubled, in plain quotes when it holds a
// comma and in the formula form otherwise.
QByteArray csvField(const Field &f)
{
    QByteArray out;
    out.reserve(int(f.end - f.start) + 4);
    for (const char *p = f.start; p < f.end; ++p) {
        if (*p == '\\' && p + 1 < f.end) {
            const char next = p[1];
            if (next == '"') {
                out += "\"\"";
                ++p;
                continue;
            }
            if (next == ',' || next == '\\') {
                out += next;
                ++p;
                continue;
            }
        }
        out += *p == '"' ? QByteArray("\"\"") : QByteArray(1, *p);
    }
    if (out.contains(','))
        return '"' + out + '"';
    return "=\"" + out + '"';
}

} // namespace

void LaDecodeReport::ComputeRowRange(const DecodeReportSaveOptions &o, int32_t *first, int32_t *last) const
{
    int64_t a = 0, b = int64_t(m_iRows) - 1;
    const int64_t ps = m_i64PsPerClock > 0 ? m_i64PsPerClock : 1;
    const bool withDuration = o.rangeMode & DecodeReportSaveOptions::kEndIsDuration;
    if (o.split) {
        a = o.begin;
        b = o.end;
    } else if (!o.rangeSelected) {
        // all rows
    } else if (!o.ByCursors()) {
        a = o.begin;
        b = withDuration ? FindRowByTime(uint64_t(rowTime(int(o.begin))) + o.duration) : o.end;
    } else {
        if (o.begin != 0) {
            const int64_t t = cursorPosition(o, o.begin);
            a = FindRowByTime(uint64_t(t));
            // A cursor between two rows: the first row written is the one after it.
            if (RowClock(int(a)) < t / ps)
                ++a;
        }
        if (o.end == 0)
            b = o.rowCount;
        else if (withDuration)
            b = FindRowByTime(uint64_t(cursorPosition(o, o.begin)) + o.duration);
        else
            b = FindRowByTime(uint64_t(cursorPosition(o, o.end)));
        if (a > b)
            std::swap(a, b);
    }
    *first = int32_t(std::clamp<int64_t>(a, INT32_MIN, INT32_MAX));
    *last = int32_t(std::clamp<int64_t>(b, INT32_MIN, INT32_MAX));
}

QString LaDecodeReport::saveTimestamp(int row, const DecodeReportSaveOptions &o) const
{
    if (m_fTimeOfDay || m_pfnTimeText)
        return CellText(row, 0);
    int64_t t = 0;
    if (__builtin_sub_overflow(rowTime(row), m_i64Origin, &t))
        t = m_i64Origin < 0 ? INT64_MAX : INT64_MIN;
    if (m_fSampleMode) {
        const double perSample = 1e12 / double(m_i64SampleRate ? m_i64SampleRate : 1);
        return QString::number(qint64(std::clamp(double(t) / perSample, -9.2e18, 9.2e18)));
    }
    const bool unit = o.formatFlags & DecodeReportSaveOptions::kWithUnit;
    return (o.formatFlags & DecodeReportSaveOptions::kSeconds) ? FormatSecondsFromPs(t, unit) : FormatPsText(t, unit);
}

bool LaDecodeReport::SaveAsText(const QString &fileName, const DecodeReportSaveOptions &options, std::atomic<double> *progress)
{
    return save(fileName, options, progress, false);
}

bool LaDecodeReport::SaveAsCsv(const QString &fileName, const DecodeReportSaveOptions &options, std::atomic<double> *progress)
{
    return save(fileName, options, progress, true);
}

bool LaDecodeReport::save(const QString &fileName, const DecodeReportSaveOptions &o, std::atomic<double> *progress,
                          bool csv)
{
    m_iSaveStatus = kStatusWritten;
    if (m_iRows == 0 || m_iColumns == 0) {
        m_iSaveStatus = kStatusNothing;
        return false;
    }
    // Written beside the old file and renamed over it, so that a failure leaves it whole.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_iSaveStatus = kStatusOpenFailed;
        return false;
    }
    int32_t first = 0, last = 0;
    ComputeRowRange(o, &first, &last);
    first = std::max(first, 0);
    int a = o.firstColumn;
    if (a == -1 || a >= m_iColumns)
        a = 0;
    int e = o.lastColumn + 1;
    if (o.lastColumn == -1 || o.lastColumn >= m_iColumns)
        e = m_iColumns;
    if (!(o.formatFlags & DecodeReportSaveOptions::kTimestampColumn))
        a = std::max(a, 1);
    a = std::max(a, 0);

    QByteArray out;
    bool written = true;
    auto flush = [&](bool all) {
        if (out.size() > kBlockBytes || (all && !out.isEmpty())) {
            written = written && file.write(out) == out.size();
            out.clear();
        }
    };
    if (!o.noHeader) {
        QStringList titles;
        // The customised report's "^:" (a line break in the view's title) is a blank in a file.
        for (int c = a; c < e && c < m_titles.size(); ++c)
            titles << QString(m_titles[c]).replace(QLatin1String("^:"), QLatin1String(" "));
        out += titles.join(QLatin1Char(',')).toUtf8();
        out += csv ? "\n" : "\r\n";
    }
    for (int64_t row = first; row <= last && row < m_iRows; ++row) {
        const char *text = textStart(m_rows[size_t(row)]);
        const char *stop = lineStop(text);
        if (progress)
            *progress = csv ? double(row) / double(m_iRows) : progress->load() + 1.0 / double(m_iRows);
        const std::vector<Field> fields = splitFields(text);
        if (!csv) {
            // A row without a comma has no fields to write; the rows after it still do.
            if (!std::memchr(text, ',', size_t(stop - text)))
                continue;
            QByteArray line;
            if (a == 0)
                line += saveTimestamp(int(row), o).toUtf8();
            const int from = std::max(a, 1);
            for (int c = from; c < e && size_t(c) < fields.size(); ++c) {
                if (a == 0 || c > from)
                    line += ',';
                line += fieldAsWritten(fields[size_t(c)]);
            }
            out += line;
            if (stop[0] == '\r' && stop[1] == '\n')
                out += "\r\n";
            else if (stop[0] == '\n')
                out += "\n";
        } else {
            for (int c = a; c < e; ++c) {
                if (c == 0)
                    out += "=\"" + saveTimestamp(int(row), o).toUtf8() + '"';
                else if (size_t(c) < fields.size())
                    out += csvField(fields[size_t(c)]);
                out += ',';
            }
            out += '\n';
        }
        flush(false);
    }
    flush(true);
    if (!written || !file.commit()) {
        m_iSaveStatus = kStatusOpenFailed;
        return false;
    }
    return true;
}
