#pragma once
// Line and cell helpers the readers of foreign text files share.

#include <QByteArray>
#include <QFile>

#include <cstdint>

namespace jx::import {

// Header lines are read up to this many characters, data lines up to kDataLine.
constexpr qint64 kHeaderLine = 1023;
constexpr qint64 kDataLine = 999999;

// The next line with its line end, at most max characters; a null array at the end of the file.
QByteArray readLine(QFile &file, qint64 max);

// True when line starts with prefix, without regard to case.
bool startsWithNoCase(const QByteArray &line, const char *prefix);

// The leading decimal number of text, as atof reads it (0 when there is none).
double leadingNumber(const QByteArray &text);

// A time of x units of `unitScale`: the factor that turns the unit written at the end of a time
// cell ("ps", "ns", "us", "ms", a bare "s") into nanoseconds; `none` when the cell has no "s".
// Only the cell is looked at, and upper and lower case count alike when anyCase is set.
double nanosecondsPerUnit(const QByteArray &cell, bool anyCase, double none);

// The bits of a cell of the given width (0 to 64).
inline uint64_t widthMask(int width)
{
    return width >= 64 ? ~uint64_t(0) : (uint64_t(1) << width) - 1;
}

// A double step truncated to 64 bits; 0 for a negative step, one past the 64-bit range or NaN.
uint64_t stepOf(double step);

} // namespace jx::import
