/*
 * Resolves the decode range from the stored choices and writes the plug-in's default settings.
 */
#include "plugins/dec_rffe/RffeSettings.h"

#include <algorithm>

namespace rffe {

void ResolveRange(const PluginSettingsV2 &s, int64_t *first, int64_t *last)
{
    const int64_t captureEnd = std::max<int64_t>(s.i64Marks[0], 0);
    const auto mark = [&](uint32_t choice, int64_t fallback) {
        return choice == 0 || choice > 6 ? fallback : std::clamp<int64_t>(s.i64Marks[choice], 0, captureEnd);
    };
    int64_t a = mark(RangeStartChoice(s), 0), b = mark(RangeEndChoice(s), captureEnd);
    if (a > b)
        std::swap(a, b);
    *first = a;
    *last = b;
}

void ApplyDefaults(PluginSettingsV2 &s)
{
    s.iChannelMap[0] = 0;
    s.iChannelMap[1] = 1;
    s.dwSettings[0] = s.dwSettings[1] = 0;
    s.wDecoderFlags = 0;
    // The words are zeroed before the field defaults go in, so bits that belong to no field end up
    // as 0.
    WriteFieldDefaults(&s, kFieldTable);
    s.dwAccepted = 1;
}

} // namespace rffe
