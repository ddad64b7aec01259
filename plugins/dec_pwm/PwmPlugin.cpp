// The PWM decoder plug-in: its descriptor, labels, channel names, its own curve row and the
// exports made from them.
#include "plugins/dec_pwm/PWMDlg.h"
#include "plugins/dec_pwm/PwmCurves.h"
#include "plugins/dec_pwm/PwmSettings.h"
#include "plugins/dec_pwm/VoPWM.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/export/RecordList.h"
#include "plugins/framework/format/ChannelNames.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/graphics/CurveRow.h"

#include <QPainter>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string labelText(const char *format, double v)
{
    char t[64];
    std::snprintf(t, sizeof t, format, v);
    return t;
}

// Turns one record into a label and a palette colour. The value leads to two codes: the first
// carries the frequency, the second the duty in thousandths of a percent, and the curve settings
// choose which is shown. Without the record-list flag the label stays empty and the colour is 0.
int32_t pwmDataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    int colour = 0;
    std::string label;
    if (cfg->dwFlags & kCfgRecordList) {
        const LabelCode listed = LabelCodeOf(cfg, value);
        if (!listed.valid || listed.count != 2)
            return 0;
        const uint32_t *list = RecordListOf<uint32_t>(cfg, value);
        const uint32_t first = list[1], second = list[2];
        // Placeholder records, such as the pair that opens a duty decode, get no label.
        if (first == VoPWM::kNoValue)
            return 0;
        const uint32_t w0 = Pwm::Word(cfg, 0);
        const bool curve = w0 & Pwm::kDrawCurve;
        if (curve && (w0 & Pwm::kFreqCurve)) {
            const double f = double(Pwm::SpeedMode(cfg) ? VoPWM::SpeedFrequency(first) : VoPWM::DutyFrequency(first));
            // Pulses per second times 60, divided by the pulses of one turn, give revolutions per
            // minute: 1000 Hz with 255 lines is 235.294. The zero test keeps the division defined.
            if ((Pwm::Word(cfg, 2) & Pwm::kEncoder) && Pwm::Word(cfg, 4) != 0)
                label = labelText("%0.3f", f * 60.0 / double(Pwm::Word(cfg, 4)));
            else if (f >= 1000000.0)
                label = labelText("Freq.: %0.3f MHz", f / 1000000.0);
            else if (f >= 1000.0)
                label = labelText("Freq.: %0.3f KHz", f / 1000.0);
            else
                label = labelText("Freq.: %0.3f Hz", f);
            colour = Pwm::DecileColour(cfg, 0);
        } else if (curve && (w0 & Pwm::kRpmCurve)) {
            const double f = double(VoPWM::DutyFrequency(first));
            // Adding 5 to ten times the value rounds to the nearest whole: 25 Hz gives 1500, then
            // 15005, then 1500. At 0 Hz the inner quotient is infinite and the result is 0.
            const int64_t rpm = VoPWM::WholeSigned(60.0 / (1.0 / f) * 10.0 + 5.0) / 10;
            char t[48];
            std::snprintf(t, sizeof t, "RPM: %" PRId64, rpm);
            label = t;
            colour = Pwm::DecileColour(cfg, 0);
        } else {
            char t[48];
            std::snprintf(t, sizeof t, "Duty: %u.%03u%%", second / 1000, second % 1000);
            label.assign(t, std::min<size_t>(std::strlen(t), 15)); // a duty label is at most 15 characters
            // A duty of 33333 falls in decile 3; 100000 would give 10 and is held at 9, the last
            // colour.
            colour = Pwm::DecileColour(cfg, int(std::min<uint32_t>(second / 1000 / 10, 9)));
        }
    }
    SetPaletteLabel(cfg, colour);
    return PutLabel(text, size, label);
}

bool pwmChannelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    // The order must follow iChannelMap, where speedPass reads the pulse of curve k at 2k and its
    // direction at 2k + 1.
    static const char *const speed[Pwm::kInputs] = {"Pulse1", "Direction1", "Pulse2", "Direction2", "Pulse3", "Direction3"};
    static const char *const pwm[1] = {"PWM"};
    if (Pwm::SpeedMode(cfg))
        return FormatChannelName(cfg->iChannelMap, speed, Pwm::kInputs, index, text, size);
    return FormatChannelName(cfg->iChannelMap, pwm, 1, index, text, size);
}

int32_t pwmDrawItQ(_PLUGINCFG *cfg, GraphicsList *list, const PluginRect *rect, uint64_t first, uint64_t last,
                   int32_t records)
{
    // The lambda captures nothing: it draws from the settings copy and the record count it is
    // handed, not from the decoder.
    return CurveRowDrawItQ(cfg, list, rect, first, last, records,
                           [](const _PLUGINCFG *copy, GraphicsList *l, const PluginRect &r, int64_t f, int64_t e,
                              int32_t n) { DrawPwmCurves(copy, l, r, f, e, n); });
}

// DrawIt draws the records of the last decode, which the decoder still holds (DrawItQ's copy
// carries the host's instead).
int32_t pwmDrawIt(_PLUGINCFG *cfg, void *painter, const PluginRect *rect, uint64_t first, uint64_t last)
{
    if (!cfg || !painter || !rect)
        return 1;
    VoPWM &decoder = *PluginObject<VoPWM>();
    // Only this local copy gets the decoder's pointers, so the caller's block keeps its own.
    _PLUGINCFG block = *cfg;
    block.pHostCodes = decoder.Codes().View();
    block.pHostPositions = decoder.Positions().View();
    // Positions give the count because a duty decode ends with one code more than it has
    // positions.
    const int64_t count = decoder.Positions().Count();
    return DrawIntoPainter(static_cast<QPainter *>(painter), rect->left, rect->right - rect->left, int64_t(first),
                           int64_t(last), [&](GraphicsList &list) {
                               DrawPwmCurves(&block, &list, *rect, int64_t(first), int64_t(last), count);
                           });
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting;
    d.inputs = 1;
    d.secondary = 64;
    d.name = "PWM";
    d.columnTitles = &Pwm::ColumnTitles;
    d.columnWidths = &Pwm::ColumnWidths;
    // Pwm::ColumnWidths returns the same six widths, so a change belongs in both places.
    d.widths = ColumnWidthList{180, 180, 180, 180, 200, 200};
    d.writeDefaults = &Pwm::WriteDefaults;
    d.configDialog = &RunCheckingConfigDialog<CPWMDlg, NoDisplayRule::kCancelOwnLayout>;
    d.dataConv = &pwmDataConv;
    d.channelName = &pwmChannelName;
    d.drawItQ = &pwmDrawItQ;
    d.drawIt = &pwmDrawIt;
    return d;
}

PluginDescriptor kPwmPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kPwmPlugin, VoPWM, STREAMS, DRAWING, SEARCH_PATTERN)
