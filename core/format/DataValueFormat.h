#pragma once

#include <QString>

#include <cstdint>

// Texts of bus and data values and of channel numbers.

// Radix kinds of FormatDataValue.
enum DataValueRadix {
    DataValueHex = 0,     // upper-case, zero-padded to (bitWidth + 3) / 4 digits
    DataValueDecimal = 1, // unsigned
    DataValueOctal = 2,   // no padding
    DataValueBinary = 3,  // zero-padded to bitWidth digits
    DataValueAscii = 4    // the low byte: 'A', <LF>, <Space>, <DEL>, or <8fh> above 127
};

// The value in the radix kind; with gray set, the value is first converted from binary to Gray
// code. Any other kind gives an empty text. Padding is limited to 64 bits.
QString FormatDataValue(bool gray, uint64_t value, int radixKind, int bitWidth);

// The low (bitWidth + 3) / 4 hexadecimal digits of the value, upper-case, no prefix
// (bitWidth 1-64; 34 for 0x1234 at 8 bits).
QString HexText(uint64_t value, int bitWidth);

// HexText followed by "h".
QString HexTextH(uint64_t value, int bitWidth);

// A logic-analyser channel's number, "EXT DSO CH1" from 4096 for a stacked external scope, and
// "DSO CH0" from 8192 for the scope built into the instrument.
QString ChannelNumberText(int channel);

// As ChannelNumberText, with the built-in scope's channels counted from 1 ("DSO CH1").
QString ChannelNumberTextFrom1(int channel);
