#pragma once
// The small conversions of the remote commands: numbers with units read from parameter texts
// ("1.5us", "200 mV", "1GS/s", "40%") and written into replies ("1.500 us"), the numbers inside
// pattern words, keyword look-ups, the measurement names, and the report tables' CSV writer.
// Free functions without state; numbers are read and written with "." whatever the locale.

#include <QString>
#include <QStringList>

#include <cstdint>

class QAbstractItemModel;

namespace scopeapp {

struct RemoteNumber
{
    bool ok = false;
    int value = 0;
};

struct RemoteValue
{
    bool ok = false;
    double value = 0.0;
};

// The decimal number from the word's first digit on (POSITION12 gives 12, MEAS3X 3); not ok
// without a digit, and not ok for a number beyond the int range, which no channel, bar or item has.
RemoteNumber NumberInWord(const QString &word);
RemoteNumber NumberInListItem(const QStringList &list, int index);

RemoteValue ParseTimeText(const QString &text);   // picoseconds
RemoteValue ParseVoltText(const QString &text);   // microvolts
RemoteValue ParseRateText(const QString &text);   // hertz, samples per second
RemoteValue ParsePercentText(const QString &text);  // always ok: "50%" 0.5, "50" 50, "x%" 0
RemoteValue ParseChannelText(const QString &text);  // "CH3", "ch3", "3"

QString FormatTimeText(double ps);
QString FormatVoltText(double microvolts);
QString FormatRateText(double hz);
QString FormatPlainValue(double value);  // three decimals

// The name at the first position holding value; fallback when none.
QString NameOfValue(int value, const int *values, const char *const *names, int count, const QString &fallback);
// The value at the first position whose name equals text without regard to case; -1 when none.
int ValueOfName(const QString &text, const int *values, const char *const *names, int count);

// The measurement names of the measurement commands and their type ids.
QString RemoteMeasNameOf(int type);
struct RemoteMeasType
{
    bool ok = false;
    int type = 0;
};
RemoteMeasType RemoteMeasTypeOf(const QString &text);

// A report table as CSV: the header line as it stands, then each row's cells quoted, with a
// backslash before each inner quote and the Greek mu written "u". False when it cannot be written
// (an existing file is then left whole).
bool ExportModelCsv(const QString &path, const QAbstractItemModel *model);

} // namespace scopeapp
