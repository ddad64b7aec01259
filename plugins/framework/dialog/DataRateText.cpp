#include "plugins/framework/dialog/DataRateText.h"

#include <charconv>
#include <cmath>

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
    value = std::trunc(std::fabs(value));
    if (value <= double(least))
        return least;
    if (value >= double(most))
        return most;
    return int64_t(value);
}

} // namespace DataRateText
