#include "plugins/dec_pmbus/PMBusSettings.h"

#include <cmath>

namespace PMBus {

int ColourIndex(const _PLUGINCFG *cfg, Colour c)
{
    const int n = int(c);
    if (n < 4)
        return int((cfg->dwSettings[1] >> (4 * n)) & 0xF);
    return int((cfg->dwSettings[2] >> (4 * (n - 4))) & 0xF);
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 2;
    cfg->wDecoderFlags = uint16_t(cfg->wDecoderFlags & 0xFF00);
    cfg->iChannelMap[0] = 0;
    cfg->iChannelMap[1] = 1;
    cfg->dwSettings[1] = kDefaultColours1;
    cfg->dwSettings[2] = kDefaultColours2;
    cfg->iDlgResult = 1;
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    return ResolveDecodeRange(cfg, cfg->dwSettings[0], 0, 4, DecodeRangeRule{});
}

int64_t GlitchWidth(const _PLUGINCFG *cfg)
{
    const int64_t field = int64_t(cfg->dwSettings[2] >> 28) + 1;
    return field * int64_t((cfg->dwSettings[1] >> 16) & 0xF);
}

double TimeoutSamples(const _PLUGINCFG *cfg)
{
    const double fraction = double(int32_t(cfg->dwSettings[4])) / std::pow(10.0, double(int32_t(cfg->dwSettings[5])));
    const double microseconds = fraction + double(int32_t(cfg->dwSettings[3]));
    return microseconds * double(cfg->u64SampleRate) / 1000000.0;
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg)
{
    std::vector<std::string> t = {"Status", EightBit(cfg) ? "Address(8b)" : "Address(7b)", "Read/Write", "Ack",
                                  "Command/Status Mask", "CMD Ack", "D0", "D0 Ack", "D1", "D1 Ack", "D2", "D2 Ack",
                                  "D3", "D3 Ack"};
    if (WithPec(cfg))
        t.insert(t.end(), {"PEC", "PEC Ack", "Stop", "ASCII", "Information"});
    else
        t.insert(t.end(), {"Stop", "ASCII", "Information"});
    return t;
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg)
{
    if (WithPec(cfg))
        return {70, 90, 90, 40, 180, 50, 50, 50, 50, 50, 50, 50, 50, 50, 70, 50, 50, 70, 200};
    return {70, 90, 90, 40, 180, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 70, 200};
}

} // namespace PMBus
