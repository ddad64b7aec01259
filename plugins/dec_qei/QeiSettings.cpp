/*
 * Turns record codes into speeds and angles and holds the plug-in's defaults, range rule and
 * column layout. SpeedOf and AngleOf do the arithmetic and report failure by their result; the
 * text functions build on them and turn that failure into an empty text. Pulses and sample rate
 * are read from the configuration at each call, so a text follows the current settings without a
 * new decode.
 */
#include "plugins/dec_qei/QeiSettings.h"

#include "plugins/framework/export/DialogResult.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace Qei {

namespace {

int32_t g_widths[4] = {150, 150, 150, 0};

} // namespace

bool SpeedOf(int64_t samples, uint32_t pulses, uint64_t rate, int64_t *rpm)
{
    if (pulses == 0 || rate == 0 || samples <= 0)
        return false;
    // The product of period and pulses in 64 bits, or in 128 when a long period times many
    // pulses needs them: it stays exact either way.
    const double product = samples < (int64_t(1) << 31) && pulses < (1u << 20)
                               ? double(samples * int64_t(pulses) * 4)
                               : double(__int128(samples) * pulses * 4);
    const double seconds = product / double(rate);
    const double v = 60.0 / seconds;
    // Converting a double beyond the int64 range is undefined, so such speeds are refused just
    // below that limit.
    if (!std::isfinite(v) || v >= 9.2e18)
        return false;
    *rpm = int64_t(v);
    return true;
}

// The angle isn't wrapped at a full turn: with 400 pulses, count 1601 gives 360.225.
bool AngleOf(uint32_t count, uint32_t pulses, double *degrees)
{
    if (pulses == 0)
        return false;
    *degrees = 360.0 / (double(pulses) * 4.0) * double(count);
    return true;
}

int SpeedDigits(int64_t samples, uint32_t pulses, uint64_t rate, char *out)
{
    int64_t rpm = 0;
    if (!SpeedOf(samples, pulses, rate, &rpm))
        return 0;
    // to_chars writes no terminating zero, so callers must go by the returned length.
    return int(std::to_chars(out, out + 24, rpm).ptr - out);
}

std::string SpeedText(int64_t samples, const _PLUGINCFG *cfg)
{
    char t[24];
    return std::string(t, size_t(SpeedDigits(samples, Pulses(cfg), cfg->u64SampleRate, t)));
}

std::string AngleText(uint32_t count, const _PLUGINCFG *cfg)
{
    double degrees = 0;
    if (!AngleOf(count, Pulses(cfg), &degrees))
        return std::string();
    char t[48];
    std::snprintf(t, sizeof t, "%.3f", degrees);
    return t;
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    DecodeRangeRule rule;
    rule.end0 = DecodeRangeRule::End0::kCaptureEndLess1;
    return ResolveDecodeRange(cfg, kRangeFrom, kRangeTo, rule);
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 3;
    cfg->wDecoderFlags = 0;
    for (int i = 0; i < 3; ++i)
        cfg->iChannelMap[i] = i;
    // The whole words are set before the table's fields: the speed colour's 1 then turns
    // 0x76543200 into 0x76543210, and the flags gain their default bits.
    cfg->dwSettings[1] = kColoursUnread;
    cfg->dwSettings[0] = cfg->dwSettings[2] = 0;
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = kDlgResultOk;
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg)
{
    // The order is shared with the report, which writes the angle to column 0 and moves the speed
    // to column 1 in index mode.
    if (IndexMode(cfg))
        return {"Angle(Degree)", "Speed(RPM)"};
    return {"Speed(RPM)"};
}

const int32_t *ColumnWidthTable()
{
    return g_widths;
}

} // namespace Qei
