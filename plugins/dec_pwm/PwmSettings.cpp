/*
 * Supplies the default settings, input names, decile colours and report column layout that the
 * decoder's other parts read from the host's block.
 */
#include "plugins/dec_pwm/PwmSettings.h"

namespace Pwm {

int DecileColour(const _PLUGINCFG *cfg, int k)
{
    return k >= 0 && k < 10 ? int(kDecileColours[k].Get(cfg)) : 0;
}

const char *InputName(const _PLUGINCFG *cfg, int index)
{
    static const char *const speed[kInputs] = {"Pulse1", "Direction1", "Pulse2", "Direction2", "Pulse3", "Direction3"};
    if (index < 0 || index >= kInputs)
        return nullptr;
    if (SpeedMode(cfg))
        return speed[index];
    return index == 0 ? "PWM" : nullptr;
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    for (int k = 0; k < kInputs; ++k)
        cfg->iChannelMap[k] = k;
    // Clearing the words first leaves bits that no field covers at 0, apart from the mark set
    // next; the field table then supplies the defaults.
    for (int k = 0; k < 6; ++k)
        Word(cfg, k) = 0;
    Word(cfg, 2) = kWord2DefaultsMark;
    cfg->wDecoderFlags = 0;
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->dwInputCount = 1;
    cfg->iDlgResult = 1;
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *) { return {"Frequency", "Duty Cycle", "Period", "RPM"}; }

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *) { return {180, 180, 180, 180, 200, 200}; }

} // namespace Pwm
