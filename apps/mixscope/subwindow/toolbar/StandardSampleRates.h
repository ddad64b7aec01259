#pragma once
// The sample rates the toolbar offers and recognises, fastest first; a rate index is a position
// in this table.

#include <QString>
#include <QtGlobal>

constexpr int kStandardSampleRateCount = 21;
extern const qint64 StandardSampleRates[kStandardSampleRateCount + 1];   // ends with 0

// Position of rate in the table; -1 when it is not a standard rate.
int StandardSampleRateIndex(qint64 rate);

// The two texts of a rate in the sample-rate menu and on its button: "500MHz" and "(2ns)".
QString SampleRateEntryFirst(qint64 rate);
QString SampleRateEntrySecond(qint64 rate);
