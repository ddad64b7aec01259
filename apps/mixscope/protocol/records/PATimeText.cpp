/*
 * Formats picosecond counts with integer division, so digits below the last one shown are cut off,
 * not rounded. Durations take their unit from a table by size, unless the process-wide flag holds
 * them to ns. Date-times add whole milliseconds to the start and print the finer digits
 * separately.
 */
#include "apps/mixscope/protocol/records/PATimeText.h"

#include <atomic>

namespace {

// Relaxed access is enough, as no other data is published through this flag.
std::atomic<bool> g_fixedUnit{false};

QString digits(uint64_t v, int width)
{
    return QStringLiteral("%1").arg(qulonglong(v), width, 10, QLatin1Char('0'));
}

struct DurationUnit
{
    const char *name;
    // Both in picoseconds: the first duration too long for the unit, and the unit itself. Rows
    // must stay in rising order, because the first that fits is used.
    uint64_t below, size;
};
constexpr DurationUnit kUnits[] = {{"ns", 1000000ull, 1000ull},
                                   {"us", 1000000000ull, 1000000ull},
                                   {"ms", 1000000000000ull, 1000000000ull},
                                   {"s", 1000000000000000ull, 1000000000000ull}};

const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

} // namespace

QString PAFormatRelativeTime(uint64_t t)
{
    const uint64_t h = t / 3600000000000000ull;
    const uint64_t m = (t / 60000000000000ull) % 60;
    const uint64_t s = (t / 1000000000000ull) % 60;
    const uint64_t sub = (t / 1000) % 1000000000ull;
    QString text;
    if (h != 0)
        text += QString::number(qulonglong(h)) + QLatin1Char(':');
    // After an hour the minutes are written even when 0, with two digits: 3605 s gives
    // 1:00:05.000.000.000.
    if (!text.isEmpty())
        text += digits(m, 2) + QLatin1Char(':');
    else if (m != 0)
        text += QString::number(qulonglong(m)) + QLatin1Char(':');
    text += text.isEmpty() ? QString::number(qulonglong(s)) : digits(s, 2);
    text += QLatin1Char('.') + digits(sub / 1000000, 3) + QLatin1Char('.') + digits((sub % 1000000) / 1000, 3) +
            QLatin1Char('.') + digits(sub % 1000, 3);
    return text;
}

QString PAFormatDuration(uint64_t start, uint64_t end)
{
    if (start == ~uint64_t(0))
        return QStringLiteral(" 0");
    if (end < start)
        return QString();
    const uint64_t d = end - start;
    const bool fixed = g_fixedUnit.load(std::memory_order_relaxed);
    for (size_t k = 0; k < sizeof kUnits / sizeof kUnits[0]; ++k) {
        const DurationUnit &u = kUnits[k];
        // With the fixed unit the first row takes every duration, so 2000000 ps gives "
        // 2000.000ns" instead of " 002.000us".
        if (!(fixed && k == 0) && d >= u.below)
            continue;
        if (k == 0)
            return QLatin1Char(' ') + digits(d / 1000, 3) + QStringLiteral(".000") + QLatin1String(u.name);
        // For 12345678 ps the us row gives 12, padded to 012, and the remainder 345678 divided by
        // 1000 gives 345.
        return QLatin1Char(' ') + digits(d / u.size, 3) + QLatin1Char('.') + digits((d % u.size) / (u.size / 1000), 3) +
               QLatin1String(u.name);
    }
    // From 1000 s on, whole seconds with hundredths.
    return QLatin1Char(' ') + QString::number(qulonglong(d / 1000000000000ull)) + QLatin1Char('.') +
           digits((d % 1000000000000ull) / 10000000000ull, 2) + QLatin1Char('s');
}

void PAFormatDateTime(const QDateTime &start, uint64_t time, uint64_t previous, bool forceDate, QString &date,
                      QString &timeText)
{
    // QDateTime resolves milliseconds, so the rest is split by hand: 1234567890 ps adds 1 ms and
    // leaves the digits 234 and 567.
    const uint64_t ms = time / 1000000000ull;
    const uint64_t rest = time % 1000000000ull;
    const QDateTime at = start.addMSecs(qint64(ms));
    const QDateTime before = start.addMSecs(qint64(previous / 1000000000ull));
    timeText = at.toString(QStringLiteral("hh:mm:ss.zzz")) + QLatin1Char('.') + digits(rest / 1000000, 3) +
               QLatin1Char('.') + digits((rest / 1000) % 1000, 3);
    date.clear();
    if (at.date() != before.date() || previous == 0 || forceDate) {
        const int month = at.date().month();
        // The month name comes from the table above so that it does not follow the locale.
        date = QStringLiteral(" (") + QLatin1String(month >= 1 && month <= 12 ? kMonths[month - 1] : "") +
               at.toString(QStringLiteral("-dd-yyyy)"));
    }
}

QString PADecorateMarks(const QString &text, uint32_t marks)
{
    // All three marks turn "12" into "[12*]".
    QString out = (marks & 0x02) ? QStringLiteral("[") + text : text;
    if (marks & 0x01)
        out += QLatin1Char('*');
    if (marks & 0x04)
        out += QLatin1Char(']');
    return out;
}

void PASetFixedDurationUnit(bool on) { g_fixedUnit.store(on, std::memory_order_relaxed); }
