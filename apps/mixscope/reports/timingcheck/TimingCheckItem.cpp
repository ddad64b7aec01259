/*
 * Turns the type number of a timing-check row into display text and lets the same number decide
 * how a limit is written. Both name lookups subtract the base of their range and index a table, so
 * 267 picks entry 11 and 515 picks entry 3; a number outside the range gives an empty string,
 * never null. The functions keep no state between calls, and the names come back untranslated for
 * the caller to pass through tr().
 */
#include "apps/mixscope/reports/timingcheck/TimingCheckItem.h"

#include "core/format/TimeFormat.h"
#include "core/format/UnitFormat.h"

#include <QDateTime>

namespace {

// The position is the type number less 256, so entries cannot be reordered without changing what
// stored rows mean. The number ranges in IsOneLabelType and FormatLimitText rely on this order
// too.
const char *const kTimingTypeNames[kTimingTypeCount] = {
    "CH A Rise to CH B Rise", "CH A Rise to CH B Fall", "CH A Fall to CH B Rise", "CH A Fall to CH B Fall",
    "CH A High Time", "CH A Low Time", "CH A High Pulse Count", "CH A Low Pulse Count", "CH A Rise Edge Count",
    "CH A Fall Edge Count", "CH A Edge Count", "CH A Slew Rate", "CH A V Max", "CH A V Min", "CH A V PP",
    "CH A V High", "CH A V Low", "CH A V Amplitude", "CH A V Mean", "CH A Rise Time", "CH A Fall Time",
    "CH A Rise to Next CH B Rise", "CH A Rise to Next CH B Fall", "CH A Fall to Next CH B Rise",
    "CH A Fall to Next CH B Fall", "CH A Rise to Prev CH B Rise", "CH A Rise to Prev CH B Fall",
    "CH A Fall to Prev CH B Rise", "CH A Fall to Prev CH B Fall", "CH A Rise to Farest CH B Rise",
    "CH A Rise to Farest CH B Fall", "CH A Fall to Farest CH B Rise", "CH A Fall to Farest CH B Fall",
};

const char *const kSampleEdgeNames[kSampleEdgeCount] = {"Channel Low",     "Channel High",    "Channel Any",
                                                        "Channel Rising", "Channel Falling", "Channel Changing"};

} // namespace

const char *TimingTypeDisplayName(int type)
{
    const int n = type - kTimingTypeBase;
    return n >= 0 && n < kTimingTypeCount ? kTimingTypeNames[n] : "";
}

const char *SampleEdgeDisplayName(int type)
{
    const int e = type - kSampleEdgeBase;
    return e >= 0 && e < kSampleEdgeCount ? kSampleEdgeNames[e] : "";
}

bool IsOneLabelType(int type)
{
    return type >= 260 && type <= 276;
}

QString FormatLimitText(int type, double value)
{
    // The counts, types 262 to 266, lose any fraction: 3.9 shows as 3. Types that match none of
    // the tests, unknown ones included, are formatted as times.
    if (type >= 262 && type <= 266)
        return QString::number(qint64(value));
    if (type == 267) {
        char buffer[64] = {};
        FormatSlewRate(value, buffer, int(sizeof buffer));
        return QString::fromLatin1(buffer);
    }
    if (type >= 268 && type <= 274)
        return FormatVoltage(value, 1000);
    return FormatTimeValue(value, 3, false);
}

QString ReportCaptureTimeText(int64_t ms)
{
    // A table of its own keeps the month names English in every locale; month() counts from 1, so
    // March, 3, takes entry 2.
    static const char *const months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(ms);
    return QLatin1String(months[t.date().month() - 1]) + t.toString(QStringLiteral("-dd-yyyy hh:mm:ss"));
}
