/*
 * Splits comma-separated lines and turns their fields into numbers or bounded C strings. The
 * number readers stop at the first character that does not fit and give 0 when there are no
 * digits.
 */
#include "common/usbpd/UsbPdVdmSyntax.h"

#include <algorithm>
#include <cstring>

namespace usbpdvdm {

std::vector<std::string> Fields(const std::string &line)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= line.size()) {
        const size_t comma = line.find(',', start);
        const size_t end = comma == std::string::npos ? line.size() : comma;
        // Empty fields are dropped, so "a,,b" gives two entries and b moves to index 1.
        if (end > start)
            out.push_back(line.substr(start, end - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return out;
}

int32_t HexValue(const std::string &s)
{
    // Exactly one blank means any value; two blanks read as 0.
    if (s == " ")
        return kAnyValue;
    uint32_t v = 0;
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        const int d = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
        if (d < 0)
            break;
        // Beyond eight digits the upper ones shift out.
        v = (v << 4) | uint32_t(d);
    }
    return int32_t(v);
}

int32_t Decimal(const std::string &s)
{
    int64_t v = 0;
    size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        negative = s[i++] == '-';
    // The limit stops after seven significant digits, so the result fits: 12345678 gives 1234567.
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9' && v < 1000000; ++i)
        v = v * 10 + (s[i] - '0');
    return int32_t(negative ? -v : v);
}

void CopyCut(char *out, size_t size, const std::string &text)
{
    if (size == 0)
        return;
    size_t n = std::min(text.size(), size - 1);
    // Steps back over UTF-8 continuation bytes so that a character is not cut in half.
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    std::memcpy(out, text.data(), n);
    out[n] = 0;
}

} // namespace usbpdvdm
