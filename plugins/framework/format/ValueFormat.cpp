/*
 * Supplies the character-name tables, the 32-bit value calls and the text helpers for report cells
 * and durations. The 32-bit calls all end in FormatValueWith under kValueRules32 and differ in the
 * name table they pass. FormatBinary and FormatDuration cut their text to the caller's size
 * through CopyText, while QuoteText and AsciiCellText take no size, so their caller must provide
 * the room.
 */
#include "plugins/framework/format/ValueFormat.h"

#include "plugins/framework/format/FormatValue64.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

struct NameTables {
    char defaults[128][kCharNameSize];
    char report[128][kCharNameSize];
    NameTables()
    {
        static const char *const control[32] = {
            "<NUL>", "<SOH>", "<STX>", "<ETX>", "<EOT>", "<ENQ>", "<ACK>", "<BEL>",
            "<BS>",  "<HT>",  "<LF>",  "<VT>",  "<FF>",  "<CR>",  "<SO>",  "<SI>",
            "<DLE>", "<DC1>", "<DC2>", "<DC3>", "<DC4>", "<NAK>", "<SYN>", "<ETB>",
            "<CAN>", "<EM>",  "<SUB>", "<ESC>", "<FS>",  "<GS>",  "<RS>",  "<US>"};
        // The quoted characters below are stored without a terminator; this fill provides it.
        std::memset(defaults, 0, sizeof defaults);
        for (int i = 0; i < 32; ++i)
            std::strcpy(defaults[i], control[i]);
        // Seven characters and the NUL fill the 8-byte entry exactly, so no longer name fits with
        // its terminator.
        std::strcpy(defaults[32], "<Space>");
        for (int i = 33; i < 127; ++i) {
            defaults[i][0] = '\'';
            defaults[i][1] = char(i);
            defaults[i][2] = '\'';
        }
        std::strcpy(defaults[127], "<DEL>");
        std::memcpy(report, defaults, sizeof report);
        std::strcpy(report[34], "'\\\"'");
        std::strcpy(report[44], "\"','\"");
    }
};

const NameTables &tables()
{
    // Built on the first call and kept until the program ends, so the table pointers handed out
    // stay valid.
    static const NameTables t;
    return t;
}

} // namespace

CharNameTable DefaultCharNames() { return tables().defaults; }
CharNameTable ReportCharNames() { return tables().report; }

size_t CopyText(char *dst, size_t size, const char *src)
{
    if (!dst || size == 0)
        return 0;
    size_t n = src ? std::strlen(src) : 0;
    if (n >= size)
        n = size - 1;
    if (n)
        std::memcpy(dst, src, n);
    dst[n] = 0;
    return n;
}

// For example 5 (101) xor 2 (010) gives 7 (111).
uint32_t BinaryToGray(uint32_t value) { return value ^ (value >> 1); }

uint32_t GrayToBinary(uint32_t value) { return uint32_t(GrayCodeToBinary(value, kValueRules32.grayBits)); }

void FormatBinary(char *text, size_t size, uint64_t value)
{
    if (!text || size == 0)
        return;
    // 64 digits at most, plus the terminator that to_chars does not write.
    char digits[65];
    char *end = std::to_chars(digits, digits + 64, value, 2).ptr;
    *end = 0;
    // Starts far enough from the end to keep the lowest digits: 0x12 is 10010, and a size of 4
    // leaves 010. CopyText alone would keep the highest ones.
    CopyText(text, size, end - std::min(size_t(end - digits), size - 1));
}

void ToUpperAscii(char *text)
{
    for (; text && *text; ++text)
        if (*text >= 'a' && *text <= 'z')
            *text = char(*text - 'a' + 'A');
}

int FormatValue(uint32_t flags, uint32_t value, uint32_t radix, int width, char *text, size_t size, CharNameTable names)
{
    return FormatValueWith(kValueRules32, flags, value, radix, width, text, size, names);
}

int FormatValueDefault(uint32_t flags, uint32_t value, uint32_t radix, int width, char *text, size_t size)
{
    return FormatValue(flags, value, radix, width, text, size, DefaultCharNames());
}

int FormatValueReport(uint32_t flags, uint32_t value, uint32_t radix, int width, char *text, size_t size)
{
    return FormatValue(flags, value, radix, width, text, size, ReportCharNames());
}

int QuoteText(char *out, const char *text, int length, bool quoted)
{
    // An empty cell is still a cell: the caller hands `out` to the report as it stands.
    if (out && (length <= 0 || !text))
        out[0] = 0;
    if (length <= 0 || !out || !text)
        return 0;
    // In the worst case each byte gets a backslash, so out needs 2 * length + 3 bytes with both
    // quotes and the NUL.
    int o = 0, added = 0;
    if (quoted)
        out[o++] = '"';
    for (int i = 0; i < length; ++i) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (b < 30 || b > 0x7F) {
            out[o++] = '.';
        } else if (b == '"' || b == '\\') {
            out[o++] = '\\';
            out[o++] = char(b);
            ++added;
        } else {
            out[o++] = char(b);
        }
    }
    if (quoted)
        out[o++] = '"';
    out[o] = 0;
    return length + added + 1 + (quoted ? 1 : 0);
}

int AsciiCellText(char *out, const char *text, int length)
{
    if (!out)
        return 0;
    int o = 0;
    for (int i = 0; text && i < length; ++i) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        out[o++] = b < 30 || b > 0x7F ? '.' : char(b);
    }
    out[o] = 0;
    return o;
}

void TrimTrailingZeros(std::string &text)
{
    // A text without a point must stay whole, or 120 would shrink to 12.
    const size_t dot = text.find('.');
    if (dot == std::string::npos)
        return;
    size_t end = text.size();
    // Stops behind the point: 12.500 becomes 12.5, while 3.000 is left as "3." and loses the point
    // in the next step.
    while (end > dot + 1 && text[end - 1] == '0')
        --end;
    if (end == dot + 1)
        end = dot;
    text.resize(end);
}

std::string FormatFixed(double value, int precision)
{
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, precision);
    // A value whose digits do not fit the 64 bytes gives an empty text.
    if (r.ec != std::errc())
        return std::string();
    return std::string(buf, r.ptr);
}

void FormatDuration(int64_t t, char *text, size_t size, bool trim)
{
    std::string s, unit;
    // Negative times also land here, whatever their size: -5000 shows as -5000 ns.
    if (t < 1000) {
        s = std::to_string(t);
        unit = " ns";
    } else if (t <= 999999) {
        s = FormatFixed(double(t) / 1000.0, 3);
        unit = " us";
    } else if (t <= 999999999) {
        s = FormatFixed(double(t) / 1e6, 3);
        unit = " ms";
    } else {
        s = FormatFixed(double(t) / 1e9, 3);
        unit = " S";
    }
    // Trimming has to come before the unit is added, since it only removes zeros at the very end:
    // 12500000 gives 12.500, then 12.5, then 12.5 ms.
    if (trim)
        TrimTrailingZeros(s);
    s += unit;
    CopyText(text, size, s.c_str());
}
