/*
 * Presents a decode report's text as a table: the first line gives the column titles and the later
 * ones the rows. SetReportData has parse record where each line starts; the rows are pointers into
 * the caller's text, not copies, so that text must stay in place and unchanged until Clear or the
 * next SetReportData. Cell text, colours and clock are read from the line again on each request,
 * after textStart has stepped over an optional colour prefix. Column 0 is computed from the line's
 * clock number and the picoseconds per clock, in the form SetTimestampBase selects unless a
 * time-text callback is set.
 */
#include "core/decode/LaDecodeReport.h"

#include "core/decode/DecodeReportFields.h"

#include "core/format/TimeFormat.h"
#include "core/settings/EnvProperties.h"

#include <QBrush>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace decode_report_detail {

namespace {
// Lines end at a carriage return or the terminator; a line feed alone is ordinary text to the
// scanners that use this.
bool lineEnd(char c)
{
    return c == '\r' || c == '\0';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}
} // namespace

// Cuts a line at its commas into ranges that point into the line itself. Commas inside double
// quotes do not split: 12,"a,b",c gives 12, then a,b without its quotes, then c. A trailing comma
// yields a final empty field. Backslashes stay in the range and are removed later by unescape.
std::vector<Field> splitFields(const char *p)
{
    std::vector<Field> fields;
    while (true) {
        if (*p == '"') {
            const char *start = ++p;
            while (!lineEnd(*p) && *p != '"') {
                // Stepping over the escaped character keeps \" from closing the field; the look at
                // p[1] prevents a step past the end of the line.
                if (*p == '\\' && !lineEnd(p[1]))
                    ++p;
                ++p;
            }
            fields.push_back({start, p});
            if (*p == '"')
                ++p;
            if (*p == ',') {
                ++p;
                continue;
            }
            if (lineEnd(*p))
                break;
            // Text directly after a closing quote, with no comma between, becomes a field of its
            // own.
            continue;
        }
        const char *start = p;
        while (!lineEnd(*p) && *p != ',')
            ++p;
        fields.push_back({start, p});
        if (*p != ',')
            break;
        ++p;
    }
    return fields;
}

// Reads six hex digits with red in the lowest byte: FF8000 gives red 0, green 128, blue 255.
// Reading stops at the first character that is not a hex digit, so a short line is not overrun,
// and *colour is then left alone.
bool ReadReportColour(const char *p, QColor *colour)
{
    uint32_t v = 0;
    for (int k = 0; k < 6; ++k) {
        const int d = hexValue(p[k]);
        if (d < 0)
            return false;
        v = (v << 4) | uint32_t(d);
    }
    *colour = QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
    return true;
}

// One base-32 digit, A to V standing for 10 to 31 in either case, which matches the 32 entries
// parse can fill in m_colours. -1 means no colour code.
int ReportCodeDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'V')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'v')
        return c - 'a' + 10;
    return -1;
}

} // namespace decode_report_detail

using decode_report_detail::Field;
using decode_report_detail::lineEnd;
using decode_report_detail::ReadReportColour;
using decode_report_detail::ReportCodeDigit;
using decode_report_detail::splitFields;

namespace {

// Offset of the closing marker of a line's prefix, or -1 when the line has none.
int prefixEnd(const char *line)
{
    // A prefix opens with || when it spells colours out and with |@ when it holds colour codes.
    // The second character is looked at only after a first |, so an empty line is fine.
    if (line[0] != '|' || (line[1] != '|' && line[1] != '@'))
        return -1;
    // Prefix data has an even length, so the scan goes by pairs. In |@0112|@12,5 it passes 01 and
    // 12 and returns 6; textStart then skips the two marker characters and lands on 12,5. If the
    // line ends first, the offset reached is returned.
    for (int p = 2;; p += 2) {
        if (lineEnd(line[p]) || lineEnd(line[p + 1]))
            return p;
        if (line[p] == '|' || line[p + 1] == '|' || line[p + 1] == '@')
            return p;
    }
}

QString unescape(QString s)
{
    if (s == QLatin1String("\\\\"))
        return QStringLiteral("\\");
    QString out;
    out.reserve(s.size());
    for (int i = 0; i < s.size(); ++i) {
        // Drops the backslash before any character other than a backslash, so \" becomes a plain
        // quote. In a\\b the first backslash is kept, because another follows, and the second is
        // dropped before b.
        if (i < s.size() - 1 && s[i] == QLatin1Char('\\') && s[i + 1] != QLatin1Char('\\')) {
            out += s[i + 1];
            ++i;
            continue;
        }
        out += s[i];
    }
    // A pair at the very end passes the loop whole, as its second backslash has nothing after it,
    // and is reduced here.
    out.replace(QLatin1String("\\\\"), QLatin1String("\\"));
    if (out.endsWith(QLatin1String("\r\n")))
        out.chop(2);
    return out;
}

// Fixed English names keep the date text independent of the locale.
const char *const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

} // namespace

// Splits a picosecond offset into milliseconds, which are added to the start moment, and
// microseconds and nanoseconds, which are appended as text. 1,234,567,890 ps is 1 ms, 234 us and
// 567 ns, so a start at 10:00:00.000 gives 10:00:00.001.234.567.
void FormatReportTimestamp(const QDateTime &start, uint64_t t, uint64_t previous, bool first, QString *date,
                           QString *time)
{
    const uint64_t ms = uint64_t(double(t) / 1e9);
    const uint64_t previousMs = uint64_t(double(previous) / 1e9);
    // Rounding of a large t may put ms one past it: the rest never goes below 0.
    const double rest = std::max(0.0, double(t) - double(ms) * 1e9);
    const uint64_t us = uint64_t(rest / 1e6);
    const uint64_t ns = uint64_t((rest - double(us) * 1e6) / 1e3);
    const QDateTime moment = start.addMSecs(qint64(ms));
    const QDateTime previousMoment = start.addMSecs(qint64(previousMs));
    if (date) {
        // The date is shown only on the first row and where the day differs from that of the
        // previous row.
        if (first || moment.date() != previousMoment.date())
            *date = QStringLiteral(" (") + QLatin1String(kMonths[moment.date().month() - 1]) +
                    moment.toString(QStringLiteral("-dd-yyyy)"));
        else
            date->clear();
    }
    if (time)
        *time = moment.toString(QStringLiteral("hh:mm:ss.zzz")) +
                QString::asprintf(".%03d.%03d", int(us), int(ns));
}

LaDecodeReport::LaDecodeReport() = default;

int LaDecodeReport::rowCount(const QModelIndex &) const
{
    return m_iRows;
}

int LaDecodeReport::columnCount(const QModelIndex &) const
{
    return m_iColumns;
}

const char *LaDecodeReport::textStart(const char *line)
{
    const int p = prefixEnd(line);
    if (p < 0)
        return line;
    // If the line stops before or inside the closing marker, the result points at that end and
    // reads as empty text, instead of skipping beyond the line.
    return lineEnd(line[p]) ? line + p : (lineEnd(line[p + 1]) ? line + p + 1 : line + p + 2);
}

// Reads the first field as a decimal clock count. strtoll gives 0 for text that is not a number
// and holds at the 64-bit limits; a row outside the table also gives 0.
int64_t LaDecodeReport::RowClock(int row) const
{
    if (row < 0 || row >= m_iRows)
        return 0;
    const char *p = textStart(m_rows[size_t(row)]);
    char digits[32] = {};
    int k = 0;
    while (k < 31 && !lineEnd(p[k]) && p[k] != ',') {
        digits[k] = p[k];
        ++k;
    }
    return std::strtoll(digits, nullptr, 10);
}

int64_t LaDecodeReport::rowTime(int row) const
{
    // A plug-in's clock text may be any number: the product holds at the 64-bit range's ends.
    const int64_t clock = RowClock(row);
    int64_t t = 0;
    if (__builtin_mul_overflow(clock, m_i64PsPerClock, &t))
        t = (clock < 0) != (m_i64PsPerClock < 0) ? INT64_MIN : INT64_MAX;
    return t;
}

QString LaDecodeReport::CellText(int row, int column) const
{
    if (row < 0 || row >= m_iRows || column < 0)
        return QString();
    const int64_t t = rowTime(row);
    // Subtracting as doubles cannot overflow, even when rowTime has returned one of the 64-bit
    // limits.
    const double fromOrigin = double(t) - double(m_i64Origin);
    if (column == 0) {
        if (m_pfnTimeText)
            return m_pfnTimeText(fromOrigin);
        if (m_fTimeOfDay) {
            // The previous row's time lets the formatter see a change of day; row 0 has none and
            // is flagged as first instead.
            const uint64_t previous = row > 0 ? uint64_t(rowTime(row - 1)) : 0;
            QString date, time;
            FormatReportTimestamp(m_captureStart, uint64_t(t), previous, row == 0, &date, &time);
            return time + date;
        }
        if (m_fSampleMode) {
            // Picoseconds per sample: at 200,000,000 samples per second this is 5000, so 1,000,000
            // ps after the origin shows as sample 200. A rate of 0 counts as 1 to avoid dividing
            // by zero.
            const double perSample = 1e12 / double(m_i64SampleRate ? m_i64SampleRate : 1);
            // Converting a double outside the 64-bit range to an integer is undefined, so the
            // value is limited first.
            const double samples = std::max(-9.2e18, std::min(fromOrigin / perSample, 9.2e18));
            return QString::number(qint64(samples));
        }
        return FormatTimeValue(fromOrigin, 9, true);
    }
    const std::vector<Field> fields = splitFields(textStart(m_rows[size_t(row)]));
    // A row with fewer fields than the title line shows blank cells.
    if (size_t(column) >= fields.size())
        return QString();
    const Field &f = fields[size_t(column)];
    return unescape(QString::fromLatin1(f.start, int(f.end - f.start)));
}

// Changes the two colours only where the line's prefix gives usable ones; the caller presets the
// defaults.
void LaDecodeReport::cellColours(int row, int column, QColor *text, QColor *fill) const
{
    const char *line = m_rows[size_t(row)];
    const int p = prefixEnd(line);
    if (p < 0)
        return;
    if (line[1] == '|') {
        const char *pair = line + 2 + 12 * column;
        QColor a, b;
        // Each column takes twelve digits, text colour then fill. Column 1 occupies offsets 14 to
        // 25, so the prefix must reach at least 26 before the digits are read. Both colours have
        // to parse or neither is applied.
        if (2 + 12 * column + 12 <= p && ReadReportColour(pair, &a) && ReadReportColour(pair + 6, &b)) {
            *text = a;
            *fill = b;
        }
        return;
    }
    // Coded prefixes use two characters per column, the text code and then the fill code; an X in
    // either place leaves both defaults.
    const int at = 2 + 2 * column;
    if (at + 1 >= p)
        return;
    const char c0 = line[at], c1 = line[at + 1];
    if (c0 == '|' || c0 == 'X' || c1 == 'X')
        return;
    const int t = ReportCodeDigit(c0), f = ReportCodeDigit(c1);
    if (t < 0 || f < 0)
        return;
    // An entry the title line never filled is an invalid QColor, and the default stays.
    if (m_colours[t].isValid())
        *text = m_colours[t];
    if (m_colours[f].isValid())
        *fill = m_colours[f];
}

QVariant LaDecodeReport::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || index.row() >= m_iRows)
        return QVariant();
    const int row = index.row(), column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return CellText(row, column);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        QColor text(Qt::black), fill(Qt::white);
        cellColours(row, column, &text, &fill);
        return QBrush(role == Qt::BackgroundRole ? fill : text);
    }
    case ClockRole:
        // Clock and time belong to the row and are answered on column 0 only; other columns give
        // -1.
        return column == 0 ? QVariant(qlonglong(RowClock(row))) : QVariant(qlonglong(-1));
    case TimeRole:
        return column == 0 ? QVariant(qlonglong(rowTime(row))) : QVariant(qlonglong(-1));
    default:
        return QVariant();
    }
}

QVariant LaDecodeReport::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < 0 || section >= m_iColumns)
        return QVariant();
    if (section == 0 && m_fTimeOfDay)
        return QStringLiteral("Timestamp (hh:mm:ss.ms.us.ns)");
    if (section >= m_titles.size())
        return QString();
    // The ^: mark stands for a line break in a title. It must be replaced after simplified(),
    // which would turn the new line feed back into a space.
    return m_titles[section].simplified().replace(QLatin1String("^:"), QLatin1String("\n"));
}

void LaDecodeReport::SetReportData(const char *text, bool prefixed, int64_t psPerClock, int64_t origin, bool keep)
{
    // Only the in-place parse writes, and it is not asked for here.
    SetReportData(const_cast<char *>(text), prefixed, psPerClock, origin, keep || !text);
}

void LaDecodeReport::SetReportData(char *text, bool prefixed, int64_t psPerClock, int64_t origin, bool keep)
{
    // The row pointers are replaced inside the model reset, so views drop their indexes and do not
    // ask for lines of the earlier text.
    beginResetModel();
    m_titles.clear();
    m_rows.clear();
    m_iRows = m_iColumns = 0;
    m_i64PsPerClock = psPerClock;
    m_i64Origin = origin;
    parse(text, prefixed, keep);
    endResetModel();
}

// With keep the text is only read. Without it, the byte that ends the title line is overwritten
// with a terminator, so the text must be writable.
void LaDecodeReport::parse(char *text, bool prefixed, bool keep)
{
    if (!text || (keep && (!text[0] || !text[1]))) {
        m_titles.clear();
        return;
    }
    m_pText = text;
    // A title line with a || prefix also serves as the colour table for coded rows: pair j fills
    // entries 2j and 2j + 1. The pair at offset 14 sets entries 2 and 3, which a row selects with
    // the codes 2 and 3.
    if (text[0] == '|' && text[1] == '|') {
        for (int j = 0; j < 16; ++j) {
            const char *pair = text + 2 + 12 * j;
            QColor a, b;
            if (*pair == '|' || !ReadReportColour(pair, &a) || !ReadReportColour(pair + 6, &b))
                break;
            m_colours[2 * j] = a;
            m_colours[2 * j + 1] = b;
        }
    }
    char *p = text;
    char *titleEnd = nullptr;
    char *scan = nullptr;
    bool lineFeedBefore = false; // the byte the parse overwrote was the title's line feed
    if (!keep) {
        while (*p == '\r' || *p == '\n')
            ++p;
        if (prefixed)
            p = const_cast<char *>(textStart(p));
        titleEnd = p;
        while (*titleEnd && *titleEnd != '\r' && *titleEnd != '\n')
            ++titleEnd;
        // Must be noted before the write below, after which a real end of text and a cut title
        // look alike; scanning on from a real end would leave the text.
        const bool atEnd = !*titleEnd;
        lineFeedBefore = *titleEnd == '\n';
        *titleEnd = 0;
        scan = atEnd ? titleEnd : titleEnd + 1;
    } else {
        if (prefixed)
            p = const_cast<char *>(textStart(p));
        char *lf = std::strchr(p, '\n');
        titleEnd = lf ? lf : p + std::strlen(p);
        scan = lf ? lf + 1 : titleEnd;
        // The carriage return of a CR LF pair is not part of the title.
        if (lf && titleEnd > p && titleEnd[-1] == '\r')
            --titleEnd;
    }
    const QByteArray title(p, int(titleEnd - p));
    // A comma counts when another byte follows it and no comma comes just before it.
    const char *spanEnd = keep ? (std::strchr(p, '\n') ? std::strchr(p, '\n') : titleEnd) : titleEnd;
    // Adjacent commas count once, in line with SkipEmptyParts below: Time,A,,B has three columns
    // and three titles.
    int columns = 1;
    for (const char *c = p; c < spanEnd; ++c)
        if (*c == ',' && c + 1 < spanEnd && (c == p || c[-1] != ','))
            ++columns;
    m_iColumns = columns;
    if (title != m_titleLine)
        m_titles.clear();
    m_titleLine = title;
    for (const QString &part : QString::fromUtf8(title).split(QLatin1Char(','), Qt::SkipEmptyParts))
        m_titles << part;
    // The text's own first title is dropped, because the model names the time column itself.
    if (!m_titles.isEmpty())
        m_titles.removeFirst();
    m_titles.insert(0, m_fTimestampTitle ? QStringLiteral("Timestamp") : QStringLiteral("Sample"));
    // Rows: every line that follows a line feed and is not empty text.
    for (const char *q = scan; *q; ++q)
        if (q > text && q[-1] == '\n' && *q)
            m_rows.push_back(q);
    // When the title ended in a bare line feed, that byte is now a terminator and the loop above
    // could not recognise the first row. After CR LF only the carriage return was overwritten, so
    // the loop finds that row itself.
    if (lineFeedBefore && *scan)
        m_rows.insert(m_rows.begin(), scan);
    m_iRows = int32_t(m_rows.size());
}

// Lets go of the pointers into the report text, so call it before that text is released.
void LaDecodeReport::Clear()
{
    beginResetModel();
    m_titles.clear();
    m_rows.clear();
    m_iRows = m_iColumns = 0;
    endResetModel();
}

void LaDecodeReport::SetTimestampBase(const int64_t *start, int64_t rate)
{
    const bool oldTime = m_fTimeOfDay, oldSample = m_fSampleMode;
    const int m = EnvSettingValue(16).toInt();
    m_fTimeOfDay = m != 0 && m != 2;
    m_fSampleMode = m == 2;
    // A null or zero start, like a rate of 0 below, keeps the value from an earlier call.
    if (start && *start)
        m_captureStart = QDateTime::fromMSecsSinceEpoch(*start);
    if (rate)
        m_i64SampleRate = rate;
    // Time of day needs a capture start; without a valid one the column falls back to relative
    // time. The check has to follow the assignment above.
    if (!m_captureStart.isValid())
        m_fTimeOfDay = false;
    if ((oldTime != m_fTimeOfDay || oldSample != m_fSampleMode) && m_iRows > 0)
        emit dataChanged(index(0, 0), index(m_iRows - 1, 0));
    // The time column's title names the time-of-day form.
    if (oldTime != m_fTimeOfDay && m_iColumns > 0)
        emit headerDataChanged(Qt::Horizontal, 0, 0);
}

// Returns the row at or just before time t, assuming that clocks rise from row to row. Searches
// that run off either end give the first or the last row.
int32_t LaDecodeReport::FindRowByTime(uint64_t t) const
{
    const uint64_t target = t / uint64_t(m_i64PsPerClock > 0 ? m_i64PsPerClock : 1);
    auto clock = [this](int64_t row) { return uint64_t(row >= 0 && row < m_iRows ? RowClock(int(row)) : 0); };
    const int64_t last = int64_t(m_iRows) - 1;
    int64_t pos = m_iRows / 2;
    int64_t step = m_iRows / 2;
    // The limit ends the search even when clocks are out of order and the position would swing
    // back and forth.
    for (int64_t guard = 0; guard < int64_t(m_iRows) + 128; ++guard) {
        // The step halves down to 1 and the search then moves row by row. For clocks 0,10,...,70
        // and target 25 it starts at row 4 (40), goes back 2 to row 2 (20), and stops there
        // because 25 lies below row 3's 30.
        step = std::max<int64_t>(step / 2, 1);
        const uint64_t c = clock(pos);
        if (c == target)
            return int32_t(pos);
        if (step == 1 && c < target && target < clock(pos + 1))
            return int32_t(pos);
        pos = c < target ? pos + step : pos - step;
        if (pos <= 0)
            return 0;
        if (pos >= last)
            return int32_t(last);
    }
    return int32_t(pos);
}
