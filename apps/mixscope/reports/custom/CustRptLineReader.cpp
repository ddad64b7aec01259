#include "apps/mixscope/reports/custom/CustRptLineReader.h"

#include "core/decode/DecodeReportFields.h"

#include <cstdlib>
#include <cstring>

using decode_report_detail::ReadReportColour;
using decode_report_detail::ReportCodeDigit;

namespace {

bool hasPrefix(const char *line)
{
    return line[0] == '|' && (line[1] == '|' || line[1] == '@');
}

// Colour pair j of a "||" line, read only where its twelve bytes lie before the prefix's end.
bool pairAt(const char *line, int j, QColor *text, QColor *fill)
{
    if (j < 0 || j >= 16)
        return false;
    for (int k = 0; k < 2 + 12 * j; ++k)
        if (line[k] == '\0' || (k >= 2 && line[k] == '|'))
            return false;
    const char *pair = line + 2 + 12 * j;
    if (std::memchr(pair, '\0', 12) || pair[0] == '|')
        return false;
    QColor a, b;
    if (!ReadReportColour(pair, &a) || !ReadReportColour(pair + 6, &b))
        return false;
    *text = a;
    *fill = b;
    return true;
}

} // namespace

const char *CustRptLineReader::SkipPrefix(const char *line)
{
    if (!hasPrefix(line))
        return line;
    for (int p = 2;; p += 2) {
        if (line[p] == '\0')
            return line + p;
        if (line[p + 1] == '\0')
            return line + p + 1;
        if (line[p] == '|' || line[p + 1] == '|' || line[p + 1] == '@')
            return line + p + 2;
    }
}

void CustRptLineReader::Attach(const char *text)
{
    m_pText = text;
    m_i64Position = 0;
    m_i64Clock = -1;
    m_names.clear();
    if (!text)
        return;
    if (hasPrefix(text))
        for (int j = 0; j < 16; ++j)
            if (!pairAt(text, j, &m_colours[2 * j], &m_colours[2 * j + 1]))
                break;
    const char *lf = std::strchr(text, '\n');
    const char *end = lf ? lf : text + std::strlen(text);
    // Every comma separates two titles, empty ones included, so that name k is field k of the
    // rows (decoders such as the I2C one leave a title empty before their last).
    const char *start = text;
    for (const char *p = text;; ++p) {
        if (p == end || *p == ',') {
            m_names << QString::fromLatin1(start, int(p - start)).trimmed();
            start = p + 1;
        }
        if (p == end)
            break;
    }
    m_i64Position = lf ? (lf - text) + 1 : int64_t(std::strlen(text));
}

bool CustRptLineReader::LineColours(const char *line, int field, QColor *text, QColor *fill) const
{
    if (!line || field < 0 || line[0] != '|')
        return false;
    if (line[1] == '|')
        return pairAt(line, field, text, fill);
    if (line[1] != '@')
        return false;
    // Codes stand before the prefix's closing marker; never read past the line.
    const char *p = line + 2;
    for (int k = 0; k < 2 * field; ++k, ++p)
        if (*p == '\0' || *p == '\r' || *p == '\n')
            return false;
    if (p[0] == '\0' || p[1] == '\0' || p[0] == '|' || p[0] == 'X' || p[1] == 'X')
        return false;
    const int t = ReportCodeDigit(p[0]), f = ReportCodeDigit(p[1]);
    if (t < 0 || f < 0)
        return false;
    *text = m_colours[t];
    *fill = m_colours[f];
    return true;
}

QString CustRptLineReader::FieldText(int field) const
{
    QByteArray cell;
    AppendFieldText(field, &cell);
    return QString::fromLatin1(cell);
}

void CustRptLineReader::AppendFieldText(int field, QByteArray *cell) const
{
    if (!HasLine() || field <= 0)
        return;
    const char *line = Line();
    const char *text = SkipPrefix(line);
    // The line ends at its CR or LF (never in a later line).
    const char *end = line;
    while (*end && *end != '\r' && *end != '\n')
        ++end;
    if (text > end)
        return;

    const char *p = text;
    const char *start = p, *stop = p;
    for (int k = 0; k <= field; ++k) {
        if (p >= end && k > 0)
            return;
        start = p;
        if (p < end && *p == '"') {
            ++p;
            while (p < end && *p != '"') {
                if (*p == '\\' && p + 1 < end)
                    ++p;
                ++p;
            }
            stop = p < end ? p + 1 : end; // the closing quote ends the field
            p = stop;
            if (p < end && *p == ',')
                ++p;
            else if (p >= end)
                p = end + 1; // no field after this one
        } else {
            while (p < end && *p != ',')
                ++p;
            stop = p;
            p = p < end ? p + 1 : end + 1;
        }
    }
    if (stop > start && *start == '"') {
        ++start;
        if (stop > start && stop[-1] == '"' && stop <= end)
            --stop;
    }
    const int n = int(stop - start);

    // The decoder's escapes removed: two backslashes alone are one; a backslash before another
    // byte goes; the pairs that remain become one.
    QByteArray out;
    if (n == 2 && start[0] == '\\' && start[1] == '\\') {
        out = "\\";
    } else {
        out.reserve(n);
        for (int i = 0; i < n; ++i) {
            if (i < n - 1 && start[i] == '\\' && start[i + 1] != '\\') {
                out += start[i + 1];
                ++i;
                continue;
            }
            out += start[i];
        }
        out.replace("\\\\", "\\");
    }
    // Escaped again for the merged line: the report model (and the savers) take a backslash
    // before any byte as that byte, so nothing the decoder wrote is lost or split.
    const bool quoted = out.contains(',');
    cell->reserve(cell->size() + out.size() + 4);
    if (quoted)
        *cell += '"';
    for (const char c : out) {
        if (c == '\\' || c == '"')
            *cell += '\\';
        *cell += c;
    }
    if (quoted)
        *cell += '"';
}

void CustRptLineReader::Advance()
{
    m_i64Clock = -1;
    if (!HasLine())
        return;
    const char *line = Line();
    const char *lf = std::strchr(line, '\n');
    m_i64Position += lf ? (lf - line) + 1 : int64_t(std::strlen(line));
}

int64_t CustRptLineReader::Clock()
{
    if (m_i64Clock != -1 || !HasLine())
        return m_i64Clock;
    const char *text = SkipPrefix(Line());
    if (*text && *text != '\r' && *text != '\n')
        m_i64Clock = std::strtoll(text, nullptr, 10);
    return m_i64Clock;
}
