// Argument readers of the remote commands. Conversions go through QString/QByteArray, which read
// numbers in the C locale; strtod would follow LC_NUMERIC, which QApplication takes from the desktop.
#include "apps/mixscope/remote/RemoteArguments.h"

#include <QByteArray>

#include <cmath>
#include <limits>

namespace RemoteArgs {
namespace {

// The units in the order they are tried, each with its factor to picoseconds at the same index.
// "s" must stay last because the other four end in it too: tried first, it would cut "5ms" to
// "5m", which is no number.
const char *const kTimeUnits[] = {"ps", "ns", "us", "ms", "s"};
const double kTimeFactors[] = {1.0, 1000.0, 1000000.0, 1e9, 1e12};
constexpr int kTimeUnitCount = 5;

// The length of the decimal floating-point number at the start of `s` (after `from`), as the
// standard text-to-double conversion would take it: sign, digits with an optional point,
// then an exponent only when it has digits. 0 when there is no number.
int leadingNumberEnd(const QByteArray &s, int from)
{
    int i = from;
    const int n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-'))
        ++i;
    // Digits on both sides of the point go into one count, so "5." and ".5" are numbers while "-"
    // and "." are not.
    int digits = 0;
    while (i < n && s[i] >= '0' && s[i] <= '9') {
        ++i;
        ++digits;
    }
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && s[i] >= '0' && s[i] <= '9') {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return from;
    // An exponent letter without digits stays outside the number: "2e3ns" ends after "2e3", but
    // "2em" ends after "2".
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        int j = i + 1;
        if (j < n && (s[j] == '+' || s[j] == '-'))
            ++j;
        const int expStart = j;
        while (j < n && s[j] >= '0' && s[j] <= '9')
            ++j;
        if (j > expStart)
            i = j;
    }
    return i;
}

} // namespace

int LookupKeyword(const QString &text, const int *values, const char *const *names, int count)
{
    for (int i = 0; i < count; ++i)
        if (text.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0)
            return values[i];
    return -1;
}

int ParseCursorIndex(const QString &text)
{
    // One character is examined and what follows it is ignored: "CURSORB" and "b" both give 1.
    // "CURSOR" alone leaves no character and gives -1.
    static const QLatin1String prefix("CURSOR");
    const int at = text.startsWith(prefix, Qt::CaseInsensitive) ? prefix.size() : 0;
    if (at >= text.size())
        return -1;
    const QChar c = text.at(at).toUpper();
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z') ? c.unicode() - 'A' : -1;
}

int ParseCursorCode(const QString &text)
{
    static const QLatin1String prefix("Cursor");
    if (!text.startsWith(prefix, Qt::CaseInsensitive))
        return -1;
    // Blanks are trimmed after the prefix is cut, so "cursor b" gives 66, the letter's code rather
    // than its index.
    const QString rest = text.mid(prefix.size()).toUpper().trimmed();
    if (rest.isEmpty())
        return -1;
    const QChar c = rest.at(0);
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z') ? c.unicode() : -1;
}

bool ParseNumberWithUnits(const QString &text, double &value, const char *const *units, const double *factors,
                          int count, Qt::CaseSensitivity cs)
{
    const QString t = text.trimmed();
    for (int i = 0; i < count; ++i) {
        const QLatin1String unit(units[i]);
        if (!t.endsWith(unit, cs))
            continue;
        bool ok = false;
        const double x = t.left(t.size() - unit.size()).trimmed().toDouble(&ok);
        value = x * factors[i];
        return ok;
    }
    bool ok = false;
    value = t.toDouble(&ok);
    return ok;
}

bool ParseTimeWithUnits(const QString &text, double &picoseconds)
{
    return ParseNumberWithUnits(text, picoseconds, kTimeUnits, kTimeFactors, kTimeUnitCount, Qt::CaseInsensitive);
}

int64_t ParseDurationPs(const QString &text, bool &ok)
{
    // Number and unit are found separately, from the two ends of the text, and what stands between
    // them is ignored: "10 x ms" gives 10000000000.
    const QByteArray s = text.toUtf8();
    int from = 0;
    while (from < s.size() && (s[from] == ' ' || (s[from] >= '\t' && s[from] <= '\r')))
        ++from;
    const int end = leadingNumberEnd(s, from);
    const double number = end > from ? s.mid(from, end - from).toDouble() : 0.0;
    double factor = 1.0;
    ok = false;
    for (int i = 0; i < kTimeUnitCount; ++i) {
        if (text.endsWith(QLatin1String(kTimeUnits[i]), Qt::CaseSensitive)) {
            factor = kTimeFactors[i];
            ok = true;
            break;
        }
    }
    const double ps = std::trunc(number * factor);
    // Out of range (or not a number) has no meaningful duration: clamp rather than overflow.
    if (!(ps == ps))
        return 0;
    // The bound is 2^63, one above the largest int64_t, which a double cannot hold exactly; hence
    // >=, since converting 2^63 itself would be undefined.
    if (ps >= 9.2233720368547758e18)
        return std::numeric_limits<int64_t>::max();
    if (ps <= -9.2233720368547758e18)
        return std::numeric_limits<int64_t>::min();
    return int64_t(ps);
}

bool ParseOptionValues(const QStringList &args, int first, const QStringList &keywords, QStringList &values,
                       int &code)
{
    values.clear();
    for (int j = 0; j < keywords.size(); ++j)
        values << QString();
    QVector<bool> used(keywords.size(), false);
    // A negative first reads nothing and succeeds with empty values. code is written on failure
    // alone.
    for (int k = first; k >= 0 && k < args.size(); k += 2) {
        int j = 0;
        // A slot already filled is passed over, so a repeated keyword finds no match and ends in
        // code 13 like an unknown one.
        while (j < keywords.size() && (used[j] || keywords.at(j).compare(args.at(k), Qt::CaseInsensitive) != 0))
            ++j;
        if (j == keywords.size()) {
            code = 13;
            return false;
        }
        // Checked after the keyword, so a lone last word gives 14 only when it names a keyword not
        // yet used.
        if (k + 1 >= args.size()) {
            code = 14;
            return false;
        }
        values[j] = args.at(k + 1);
        used[j] = true;
    }
    return true;
}

} // namespace RemoteArgs
