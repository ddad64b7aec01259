#include "plugins/framework/format/DecimalText.h"

#include <cstring>

char TrimDecimal(char *text, int digits)
{
    if (!text || !*text)
        return 0;
    char *point = std::strchr(text, '.');
    size_t end = std::strlen(text);
    if (!point)
        return text[end - 1];
    const size_t dot = size_t(point - text);
    if (digits >= 0 && end > dot + 1 + size_t(digits))
        end = dot + 1 + size_t(digits);
    while (end > dot + 1 && text[end - 1] == '0')
        --end;
    if (end == dot + 1) {
        text[dot] = 0;
        return 0;
    }
    text[end] = 0;
    return text[end - 1];
}
