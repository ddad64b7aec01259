#pragma once
// Bus values as text (exports, painted bus rows, reports) and the seconds form of the time
// column.

#include <QString>

#include <cstdint>

namespace jx::files {

// A value held little-endian in size bytes, of bitCount bits (-1: size x 8).
struct BusValueBuffer {
    const uint8_t *bytes = nullptr;
    int size = 0;
    int bitCount = -1;
};

// Radix codes: 1 unsigned decimal, 2 octal, 3 binary, 4 ASCII, 8 signed decimal, any other
// hexadecimal. Values wider than 64 bits or 8 bytes are always hexadecimal.
QString FormatBusValue(const BusValueBuffer &value, int iRadix);
QByteArray FormatBusValueLatin1(const BusValueBuffer &value, int iRadix);

// The seconds text of a picosecond time with its comma ("0.000000005," "1.5," "2." ","),
// written into out; returns its length (at most cap - 1, NUL-terminated).
int FormatSecondsField(char *out, int cap, int64_t ps);
void AppendSecondsField(QByteArray &out, int64_t ps);

} // namespace jx::files
