/*
 * Turns bus values and channel numbers into display text. FormatDataValue applies the optional
 * Gray conversion first and then picks the radix, while HexText builds its digits itself. Both
 * take their digit count from hexDigitCount but use it differently: for 0x1234 at 8 bits the first
 * pads only and gives 1234, the second cuts to 34. The functions share no changing state.
 */
#include "core/format/DataValueFormat.h"

#include <algorithm>

namespace {

// Display names of the byte values 0-31 (ASCII control codes).
const char *const kControlNames[32] = {
    "<NUL>", "<SOH>", "<STX>", "<ETX>", "<EOT>", "<ENQ>", "<ACK>", "<BEL>",
    "<BS>",  "<HT>",  "<LF>",  "<VT>",  "<FF>",  "<CR>",  "<SO>",  "<SI>",
    "<DLE>", "<DC1>", "<DC2>", "<DC3>", "<DC4>", "<NAK>", "<SYN>", "<ETB>",
    "<CAN>", "<EM>",  "<SUB>", "<ESC>", "<FS>",  "<GS>",  "<RS>",  "<US>"};

// The name of a byte value 0-127: control abbreviations, <Space>, <DEL>, else the quoted
// character itself ("'A'", "'''").
QString asciiName(unsigned byte)
{
    if (byte < 32)
        return QLatin1String(kControlNames[byte]);
    if (byte == 32)
        return QStringLiteral("<Space>");
    if (byte == 127)
        return QStringLiteral("<DEL>");
    return QStringLiteral("'%1'").arg(QChar(static_cast<char16_t>(byte)));
}

// Rounds up to whole digits: 9 bits need 3, 8 bits need 2. Widths outside 0-64 are clamped, so a
// negative one gives 0.
int hexDigitCount(int bitWidth)
{
    return (std::clamp(bitWidth, 0, 64) + 3) / 4;
}

} // namespace

QString FormatDataValue(bool gray, uint64_t value, int radixKind, int bitWidth)
{
    // Neighbouring values then differ in one bit; 5 (101) becomes 7 (111).
    if (gray)
        value ^= value >> 1;
    const int hexDigits = hexDigitCount(bitWidth);
    const auto v = static_cast<qulonglong>(value);
    switch (radixKind) {
    case DataValueHex:
        return QString::number(v, 16).toUpper().rightJustified(hexDigits, QLatin1Char('0'));
    case DataValueDecimal:
        return QString::number(v);
    case DataValueOctal:
        return QString::number(v, 8);
    case DataValueBinary:
        return QString::number(v, 2).rightJustified(std::clamp(bitWidth, 0, 64), QLatin1Char('0'));
    case DataValueAscii: {
        const unsigned low = static_cast<unsigned>(value & 0xFF);
        if (low < 128)
            return asciiName(low);
        return QStringLiteral("<%1h>").arg(low, hexDigits, 16, QLatin1Char('0'));
    }
    default:
        return QString();
    }
}

QString HexText(uint64_t value, int bitWidth)
{
    static const char kDigits[] = "0123456789ABCDEF";
    const int digits = hexDigitCount(bitWidth);
    QString text(digits, Qt::Uninitialized);
    for (int i = 0; i < digits; ++i) {
        // The highest digit comes first: two digits use shifts 4 and 0. With at most 16 digits the
        // shift stays at 60 or below, within the 64-bit value.
        const int shift = 4 * (digits - 1 - i);
        text[i] = QLatin1Char(kDigits[(value >> shift) & 0xF]);
    }
    return text;
}

QString HexTextH(uint64_t value, int bitWidth)
{
    return HexText(value, bitWidth) + QLatin1Char('h');
}

QString ChannelNumberText(int channel)
{
    // Must be tested before 4096, which these channels also exceed.
    if (channel >= 8192)
        return QStringLiteral("DSO CH%1").arg(channel - 8192);
    if (channel >= 4096)
        return QStringLiteral("EXT DSO CH%1").arg(channel - 4095);
    return QString::number(channel);
}

QString ChannelNumberTextFrom1(int channel)
{
    if (channel >= 8192)
        return QStringLiteral("DSO CH%1").arg(channel - 8191);
    return ChannelNumberText(channel);
}
