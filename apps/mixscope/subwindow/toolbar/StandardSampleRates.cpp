/*
 * Keeps the table of standard rates and turns a rate in Hz into its table position or its two menu
 * texts.
 */
#include "apps/mixscope/subwindow/toolbar/StandardSampleRates.h"

#include "core/format/TimeFormat.h"
#include "core/format/UnitFormat.h"

const qint64 StandardSampleRates[kStandardSampleRateCount + 1] = {
    4800000000LL, 4000000000LL, 2400000000LL, 2000000000LL, 1000000000LL, 500000000, 250000000, 200000000,
    100000000,    50000000,     20000000,     10000000,     5000000,      2000000,    1000000,   500000,
    200000,       100000,       50000,        20000,        10000,        0,
};

int StandardSampleRateIndex(qint64 rate)
{
    for (int i = 0; StandardSampleRates[i] != 0; ++i)
        if (StandardSampleRates[i] == rate)
            return i;
    return -1;
}

QString SampleRateEntryFirst(qint64 rate)
{
    return FormatFrequency(double(rate), 1);
}

QString SampleRateEntrySecond(qint64 rate)
{
    // 1e12 / rate is the period in picoseconds: 500000000 gives 2000, shown as (2ns). The rate
    // must not be 0.
    return QStringLiteral("(") + FormatTimeValue(1e12 / double(rate), 3, true) + QStringLiteral(")");
}
