/*
 * Reads rate texts into numbers and writes a stored rate back as text. Parse is the strict reader
 * and reports failure; Stored builds on it and turns failure into its lower limit. LineRate and
 * LeadingInteger are lenient instead: they ignore what follows the number and give 0 where none is
 * found. No state is kept between calls.
 */
#include "plugins/framework/dialog/DataRateText.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>

namespace DataRateText {

namespace {

std::string_view trimmed(std::string_view t)
{
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t'))
        t.remove_suffix(1);
    return t;
}

} // namespace

bool Parse(std::string_view text, double scale, double *bitsPerSecond)
{
    text = trimmed(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1); // from_chars takes no plus sign
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc())
        return false;
    // The number ends at `end`, so "2.5 M" leaves " M" here, and the trim brings the unit letter
    // to the front.
    std::string_view rest = trimmed(text.substr(size_t(end - text.data())));
    double unit = scale;
    if (!rest.empty()) {
        const char letter = rest.front();
        if (letter == 'M' || letter == 'm')
            unit = 1e6;
        else if (letter == 'K' || letter == 'k')
            unit = 1e3;
        else
            return false;
        if (!trimmed(rest.substr(1)).empty())
            return false;
    }
    // from_chars also accepts "inf" and "nan", and a large number can overflow when scaled. The
    // check turns both away, and the caller's variable is written only on success.
    const double value = number * unit;
    if (!std::isfinite(value))
        return false;
    *bitsPerSecond = value;
    return true;
}

int64_t Stored(std::string_view text, double scale, int64_t least, int64_t most)
{
    double value = 0;
    if (!Parse(text, scale, &value))
        return least;
    // The sign is dropped before the limits apply, so "-9600" is stored as 9600.
    value = std::trunc(std::fabs(value));
    // The limits are compared as doubles before the cast, because converting a double outside the
    // int64_t range is undefined.
    if (value <= double(least))
        return least;
    if (value >= double(most))
        return most;
    return int64_t(value);
}

int32_t LineRate(std::string_view text)
{
    std::string_view t = text;
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t' || t.front() == '\n' || t.front() == '\r' ||
                          t.front() == '\f' || t.front() == '\v'))
        t.remove_prefix(1);
    bool negative = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    double number = 0;
    const auto result = std::from_chars(t.data(), t.data() + t.size(), number, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range)
        number = HUGE_VAL;
    else if (result.ec != std::errc())
        number = 0;
    if (negative)
        number = -number;
    double scale = 1;
    // The whole text is searched, so the letter is found in "44.10 KHz" even after a blank. An M
    // anywhere wins over a K.
    if (text.find_first_of("Mm") != std::string_view::npos)
        scale = 1e6;
    else if (text.find_first_of("Kk") != std::string_view::npos)
        scale = 1e3;
    const double value = std::trunc(number * scale);
    // Only NaN differs from itself. The text "nan" produces it, and it would pass both limit
    // checks below and reach the integer cast.
    if (!(value == value))
        return 0;
    if (value >= double(INT32_MAX))
        return INT32_MAX;
    if (value <= double(INT32_MIN))
        return INT32_MIN;
    return int32_t(value);
}

uint32_t LeadingInteger(std::string_view text, size_t maxChars)
{
    // Blanks and the sign count towards `maxChars`: with a limit of 4, " 9600" is read as 960.
    std::string_view t = text.substr(0, maxChars);
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t' || t.front() == '\n' || t.front() == '\r' ||
                          t.front() == '\f' || t.front() == '\v'))
        t.remove_prefix(1);
    bool negative = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    int64_t value = 0;
    for (const char ch : t) {
        if (ch < '0' || ch > '9')
            break;
        // Capping at each digit keeps the 64-bit value from overflowing however long the text is.
        // The cap is one above INT32_MAX so that "-2147483648" can still reach INT32_MIN.
        value = std::min<int64_t>(value * 10 + (ch - '0'), int64_t(INT32_MAX) + 1);
    }
    if (negative)
        value = -value;
    value = std::clamp<int64_t>(value, INT32_MIN, INT32_MAX);
    // "-1" comes out as 4294967295.
    return uint32_t(int32_t(value));
}

std::string LineRateText(int32_t rate)
{
    char text[48];
    if (rate <= 0)
        std::snprintf(text, sizeof text, "1 MHz");
    else if (rate >= 1000000) {
        // Two decimals are used only where they show the rate exactly: 2500000 gives "2.50 MHz",
        // while 1234567 stays "1234567 Hz".
        if (rate % 1000000 == 0)
            std::snprintf(text, sizeof text, "%d MHz", rate / 1000000);
        else if (rate % 10000 == 0)
            std::snprintf(text, sizeof text, "%.2f MHz", double(rate) / 1e6);
        else
            std::snprintf(text, sizeof text, "%d Hz", rate);
    } else if (rate >= 1000) {
        if (rate % 1000 == 0)
            std::snprintf(text, sizeof text, "%d KHz", rate / 1000);
        else if (rate % 10 == 0)
            std::snprintf(text, sizeof text, "%.2f KHz", double(rate) / 1e3);
        else
            std::snprintf(text, sizeof text, "%d Hz", rate);
    } else
        std::snprintf(text, sizeof text, "%d Hz", rate);
    return text;
}

} // namespace DataRateText
