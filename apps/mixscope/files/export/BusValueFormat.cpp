/*
 * Formats bus values and picosecond times as text. A bus value is held least significant byte
 * first, and the formatting reads it through ByteAt, which supplies zeros outside the buffer, so a
 * declared width larger than the data prints leading zeros. FormatBusValueLatin1 picks the
 * notation and falls back to hexadecimal for wide values, unknown radixes and unprintable
 * characters.
 */
#include "apps/mixscope/files/export/BusValueFormat.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace jx::files {
namespace {

// Indexed directly by character code 0 to 32, so the order must not change.
const char *const kAsciiNames[33] = {
    "<NUL>", "<SOH>", "<STX>", "<ETX>", "<EOT>", "<ENQ>", "<ACK>", "<BEL>", "<BS>",  "<HT>", "<LF>",
    "<VT>",  "<FF>",  "<CR>",  "<SO>",  "<SI>",  "<DLE>", "<DC1>", "<DC2>", "<DC3>", "<DC4>", "<NAK>",
    "<SYN>", "<ETB>", "<CAN>", "<EM>",  "<SUB>", "<ESC>", "<FS>",  "<GS>",  "<RS>",  "<US>", "<Space>"};

uint8_t ByteAt(const BusValueBuffer &v, int i)
{
    return (v.bytes && i >= 0 && i < v.size) ? v.bytes[i] : 0;
}

uint64_t Value64(const BusValueBuffer &v)
{
    uint64_t x = 0;
    for (int i = std::min(v.size, 8) - 1; i >= 0; --i)
        x = (x << 8) | ByteAt(v, i);
    return x;
}

// Widths of 64 and more are handled apart because shifting a 64-bit value by 64 is undefined.
uint64_t Masked(uint64_t x, int n)
{
    return n >= 64 ? x : (n <= 0 ? 0 : x & ((uint64_t(1) << n) - 1));
}

void AppendHexByte(QByteArray &out, uint8_t b, bool oneDigit)
{
    static const char digits[] = "0123456789ABCDEF";
    // "%01X" still writes two digits for values above 15.
    if (!oneDigit || b > 15)
        out.append(digits[b >> 4]);
    out.append(digits[b & 15]);
}

// An odd digit count shortens the top byte to one digit: 12 bits in bytes BC 0A give "ABC". Bits
// above n in that byte are not masked off.
QByteArray Hex(const BusValueBuffer &v, int n)
{
    const int d = v.bitCount == -1 ? 2 * v.size : (n + 3) / 4;
    QByteArray out;
    if (d <= 0)
        return out;
    const int top = (d - 1) / 2;
    AppendHexByte(out, ByteAt(v, top), d % 2 == 1);
    for (int i = top - 1; i >= 0; --i)
        AppendHexByte(out, ByteAt(v, i), false);
    return out;
}

} // namespace

QByteArray FormatBusValueLatin1(const BusValueBuffer &v, int iRadix)
{
    const int n = v.bitCount == -1 ? 8 * v.size : v.bitCount;
    // The numeric cases work in 64 bits, so anything wider is shown in hexadecimal whatever radix
    // was asked for.
    if (n > 64 || v.size > 8)
        iRadix = 0;
    char buf[80];
    switch (iRadix) {
    case 1: {
        auto r = std::to_chars(buf, buf + sizeof buf, Value64(v));
        return QByteArray(buf, int(r.ptr - buf));
    }
    case 2: {
        // Rounded up to whole octal digits with leading zeros kept: 8 bits holding 255 give "377".
        const int digits = (n + 2) / 3;
        const uint64_t x = Masked(Value64(v), n);
        QByteArray out(digits, '0');
        for (int i = 0; i < digits; ++i)
            out[digits - 1 - i] = char('0' + ((i * 3 < 64 ? x >> (i * 3) : 0) & 7));
        return out;
    }
    case 3: {
        QByteArray out;
        out.reserve(n);
        for (int j = n - 1; j >= 0; --j)
            out.append(((ByteAt(v, j / 8) >> (j % 8)) & 1) ? '1' : '0');
        return out;
    }
    case 4: {
        // Only a value of at most 127 counts as a character: bytes 41 00 give 'A' in quotes, 41 01
        // go to Hex.
        bool plain = ByteAt(v, 0) <= 127;
        for (int i = 1; i < v.size && plain; ++i)
            plain = ByteAt(v, i) == 0;
        if (!plain)
            return Hex(v, n);
        const uint8_t c = ByteAt(v, 0);
        if (c <= 32)
            return QByteArray(kAsciiNames[c]);
        if (c == 127)
            return QByteArray("<DEL>");
        return QByteArray("'") + char(c) + '\'';
    }
    case 8: {
        uint64_t x = Masked(Value64(v), n);
        int64_t s = int64_t(x);
        // Extends the sign from bit n - 1: with n = 4, binary 1010 becomes -6. At n = 64 the cast
        // alone is enough.
        if (n > 0 && n < 64 && ((x >> (n - 1)) & 1))
            s = int64_t(x | ~((uint64_t(1) << n) - 1));
        auto r = std::to_chars(buf, buf + sizeof buf, s);
        return QByteArray(buf, int(r.ptr - buf));
    }
    default:
        return Hex(v, n);
    }
}

QString FormatBusValue(const BusValueBuffer &value, int iRadix)
{
    return QString::fromLatin1(FormatBusValueLatin1(value, iRadix));
}

void AppendSecondsField(QByteArray &out, int64_t ps)
{
    uint64_t mag = uint64_t(ps);
    if (ps < 0) {
        out.append('-');
        // Negating as unsigned also works for the smallest int64_t, which has no positive
        // counterpart.
        mag = ~mag + 1;
    }
    char digits[24];
    auto r = std::to_chars(digits, digits + sizeof digits, mag);
    std::string text(digits, r.ptr);
    // The point goes twelve digits from the right: 1500000000000 ps ends as "1.5,", and 2500 ps is
    // padded to "0.0000000025,".
    if (mag >= 1000000000000ull)
        text.insert(text.size() - 12, 1, '.');
    else
        text = "0." + std::string(12 - text.size(), '0') + text;
    // The point stops the trimming, so whole seconds keep their zeros: 10 s gives "10.," and zero
    // gives "0.,".
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    out.append(text.data(), int(text.size()));
    out.append(',');
}

int FormatSecondsField(char *out, int cap, int64_t ps)
{
    if (!out || cap <= 0)
        return 0;
    QByteArray text;
    AppendSecondsField(text, ps);
    // Cuts the text to leave room for the terminator; the returned length includes the comma if it
    // fitted.
    const int len = std::min(text.size(), cap - 1);
    std::memcpy(out, text.constData(), size_t(len));
    out[len] = 0;
    return len;
}

} // namespace jx::files
