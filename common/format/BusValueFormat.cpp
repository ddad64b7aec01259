/*
 * Turns the bytes of one bus value into text. FormatBusValue packs up to eight bytes into a 64-bit
 * number, settles the width in bits and branches on the radix; MaskTo trims that number for octal
 * and the two decimal radixes. Hex reads the bytes directly, so it can go past 64 bits, and it
 * also takes unknown radixes and ASCII values that aren't one 7-bit character.
 */
#include "common/format/BusValueFormat.h"

#include <cstdio>

namespace dso {

namespace {

const char *const kControlNames[32] = {"<NUL>", "<SOH>", "<STX>", "<ETX>", "<EOT>", "<ENQ>", "<ACK>", "<BEL>",
                                       "<BS>",  "<HT>",  "<LF>",  "<VT>",  "<FF>",  "<CR>",  "<SO>",  "<SI>",
                                       "<DLE>", "<DC1>", "<DC2>", "<DC3>", "<DC4>", "<NAK>", "<SYN>", "<ETB>",
                                       "<CAN>", "<EM>",  "<SUB>", "<ESC>", "<FS>",  "<GS>",  "<RS>",  "<US>"};

uint64_t MaskTo(uint64_t value, int bits)
{
    // Shifting a 64-bit 1 by 64 is undefined, so full width returns before the mask is built.
    if (bits >= 64)
        return value;
    return bits <= 0 ? 0 : value & ((uint64_t(1) << bits) - 1);
}

QString Hex(const uint8_t *bytes, int count, int bits)
{
    const int digits = bits < 0 ? 2 * count : (bits + 3) / 4;
    QString text;
    char part[4];
    // Runs from the highest byte down: 12 bits of {0x34, 0x12} need 3 digits, so byte 1 gives "2"
    // and byte 0 gives "34". Positions past count print as zero.
    for (int i = (digits - 1) / 2; i >= 0 && text.size() < 64; --i) {
        const uint8_t byte = i < count ? bytes[i] : 0;
        const bool first = i == (digits - 1) / 2;
        // An odd digit count starts with the upper byte's low nibble alone.
        if (first && digits % 2 == 1)
            std::snprintf(part, sizeof part, "%01X", unsigned(byte & 0x0F));
        else
            std::snprintf(part, sizeof part, "%02X", unsigned(byte));
        text += QLatin1String(part);
    }
    return text.left(64);
}

} // namespace

QString FormatBusValue(const uint8_t *bytes, int count, int bits, int radix)
{
    if (!bytes || count <= 0)
        return QString();
    if (bits > 64 || count > 8)
        radix = BusRadix::kHex;
    uint64_t value = 0;
    // Counts above 8 still reach this loop, and a shift of 64 or more would be undefined.
    for (int i = 0; i < count && i < 8; ++i)
        value |= uint64_t(bytes[i]) << (8 * i);
    const int width = bits < 0 ? 8 * count : bits;

    switch (radix) {
    case BusRadix::kBinary: {
        QString text;
        for (int k = width - 1; k >= 0; --k)
            text += QLatin1Char((value >> k) & 1 ? '1' : '0');
        return text;
    }
    case BusRadix::kOctal:
        return QString::number(MaskTo(value, width), 8).rightJustified((width + 2) / 3, QLatin1Char('0'));
    case BusRadix::kUnsigned:
        return QString::number(MaskTo(value, 8 * count));
    case BusRadix::kAscii: {
        bool single = bytes[0] < 128;
        for (int i = 1; i < count; ++i)
            single = single && bytes[i] == 0;
        if (!single)
            return Hex(bytes, count, bits);
        const int c = bytes[0];
        if (c < 32)
            return QLatin1String(kControlNames[c]);
        if (c == 32)
            return QStringLiteral("<Space>");
        if (c == 127)
            return QStringLiteral("<DEL>");
        return QStringLiteral("'%1'").arg(QLatin1Char(char(c)));
    }
    case BusRadix::kSigned: {
        const uint64_t masked = MaskTo(value, width);
        if (width <= 0)
            return QStringLiteral("0");
        // Sign extension: 4 bits of 1110 are 14, and setting all higher bits makes that -2. A
        // 64-bit value needs only the cast.
        if (width < 64 && (masked >> (width - 1)) & 1)
            return QString::number(int64_t(masked | ~((uint64_t(1) << width) - 1)));
        return QString::number(int64_t(masked));
    }
    default:
        return Hex(bytes, count, bits);
    }
}

} // namespace dso
