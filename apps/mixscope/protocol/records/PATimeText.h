#pragma once
// Texts of record times (picoseconds since the start of the capture), durations, date-times and
// the mark characters of number cells. Numbers are written locale-free.

#include <QDateTime>
#include <QString>

#include <cstdint>

// h:mm:ss.ms.us.ns, leading fields only when not 0: 12.345.678.901, 1:15.000.000.000.
QString PAFormatRelativeTime(uint64_t ps);
// " 005.000ns", " 012.345us", " 1500.00s"; " 0" for a start without time, empty for an end
// before the start.
QString PAFormatDuration(uint64_t start, uint64_t end);
// Time text "hh:mm:ss.zzz.us.ns" of start + time; the date text " (Mon-dd-yyyy)" only when
// forced, when previous is 0 or when the date differs from the previous record's.
void PAFormatDateTime(const QDateTime &start, uint64_t time, uint64_t previous, bool forceDate, QString &date,
                      QString &timeText);
// "[" before for bit 1, "*" after for bit 0, "]" after that for bit 2.
QString PADecorateMarks(const QString &text, uint32_t marks);
// Every duration in ns (the record export's choice); process-wide.
void PASetFixedDurationUnit(bool on);
