#include "plugins/framework/format/ValueFormat.h"

#include <charconv>
#include <cstring>

namespace {

struct NameTables {
    char defaults[128][8];
    char report[128][8];
    NameTables()
    {
        static const char *const control[32] = {
            "<NUL>", "<SOH>", "<STX>", "<ETX>", "<EOT>", "<ENQ>", "<ACK>", "<BEL>",
            "<BS>",  "<HT>",  "<LF>",  "<VT>",  "<FF>",  "<CR>",  "<SO>",  "<SI>",
            "<DLE>", "<DC1>", "<DC2>", "<DC3>", "<DC4>", "<NAK>", "<SYN>", "<ETB>",
            "<CAN>", "<EM>",  "<SUB>", "<ESC>", "<FS>",  "<GS>",  "<RS>",  "<US>"};
        std::memset(defaults, 0, sizeof defaults);
        for (int i = 0; i < 32; ++i)
            std::strcpy(defaults[i], control[i]);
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
    static const NameTables t;
    return t;
}

// Unsigned number in base 8, 10 or 16 (upper case), locale-free.
std::string toBase(uint64_t v, int base)
{
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v, base);
    std::string s(buf, r.ptr);
    for (char &c : s)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return s;
}

void padLeft(std::string &s, size_t digits)
{
    if (s.size() < digits)
        s.insert(0, digits - s.size(), '0');
}

std::string binaryOf(uint64_t value, size_t maxDigits)
{
    std::string s;
    if (value == 0)
        s = "0";
    while (value) {
        s.insert(s.begin(), char('0' + (value & 1)));
        value >>= 1;
    }
    if (s.size() > maxDigits)
        s.erase(0, s.size() - maxDigits);
    return s;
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

uint32_t BinaryToGray(uint32_t value) { return value ^ (value >> 1); }

uint32_t GrayToBinary(uint32_t value)
{
    uint32_t result = value & (1u << 29);
    for (int k = 28; k >= 0; --k) {
        uint32_t bit = ((value >> k) ^ (result >> (k + 1))) & 1u;
        result |= bit << k;
    }
    return result;
}

void FormatBinary(char *text, size_t size, uint64_t value)
{
    if (!text || size == 0)
        return;
    std::string s = binaryOf(value, size - 1);
    CopyText(text, size, s.c_str());
}

void ToUpperAscii(char *text)
{
    for (; text && *text; ++text)
        if (*text >= 'a' && *text <= 'z')
            *text = char(*text - 'a' + 'A');
}

int FormatValue(uint32_t flags, uint32_t v, uint32_t radix, int w, char *text, size_t size, CharNameTable names)
{
    if (flags & 0x1)
        v = BinaryToGray(v);
    else if (flags & 0x8)
        v = GrayToBinary(v);
    if (w < 1)
        w = 1;
    const int wm = w > 32 ? 32 : w;
    const uint32_t m = wm >= 32 ? v : (v & ((1u << wm) - 1u));
    std::string s;
    switch (radix) {
    case 0: {
        const int d = (wm + 3) / 4;
        if (4 * d < 32)
            s = toBase(uint64_t(m) + (uint64_t(1) << (4 * d)), 16).substr(1);
        else
            s = toBase(v, 16);
        padLeft(s, size_t(d));
        break;
    }
    case 1:
        s = toBase(v, 10);
        break;
    case 2: {
        const int d = (wm + 2) / 3;
        if (d < 11)
            s = toBase(uint64_t(m) + (uint64_t(1) << (3 * d)), 8).substr(1);
        else
            s = toBase(m, 8);
        break;
    }
    case 3:
        if (w > 31)
            s = binaryOf(m, 64);
        else
            s = binaryOf((uint64_t(1) << wm) + m, 64).substr(1);
        padLeft(s, size_t(wm));
        break;
    case 4: {
        const uint32_t b = v & 0xFF;
        if (b <= 0x7F) {
            s = names[b];
        } else {
            std::string hex = toBase(b, 16);
            s = "<" + hex + "h>";
        }
        break;
    }
    default:
        break;
    }
    return int(CopyText(text, size, s.c_str()));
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
    if (length <= 0 || !out || !text)
        return 0;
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

void TrimTrailingZeros(std::string &text)
{
    const size_t dot = text.find('.');
    if (dot == std::string::npos)
        return;
    size_t end = text.size();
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
    if (r.ec != std::errc())
        return std::string();
    return std::string(buf, r.ptr);
}

void FormatDuration(int64_t t, char *text, size_t size, bool trim)
{
    std::string s, unit;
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
    if (trim)
        TrimTrailingZeros(s);
    s += unit;
    CopyText(text, size, s.c_str());
}
