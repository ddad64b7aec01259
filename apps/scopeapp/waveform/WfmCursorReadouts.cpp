/*
 * Turns the cursor positions in the paint settings into text lines for each zone. For every cursor
 * set the source channel is found first, and the set is skipped in zones where that channel is not
 * shown. Groups, colours and texts are parallel lists, so each step must add the same number of
 * entries to all three.
 */
#include "apps/scopeapp/waveform/WfmCursorReadouts.h"

#include "common/format/ScopeFormat.h"
#include "common/format/ScopeNames.h"

#include <cmath>

namespace {

// The channel a cursor set reads: its source, else the selected channel when it is on, else
// the first channel that is on; -1 with no channel selected (a row handle was dragged).
int SourceOf(const CtrlPanelParam &s, int set)
{
    const int src = s.cCursorSource[set];
    if (src >= 0)
        return src;
    if (s.iCurChannel < 0)
        return -1;
    return s.ActiveChannel();
}

// Inverts a time in picoseconds: 2,000,000 ps is 2e-6 s and gives 500 kHz. Zero has no frequency
// and shows as dashes.
QString FrequencyOf(double ps)
{
    const double x = std::fabs(ps) / 1e12;
    return x == 0.0 ? QStringLiteral("---") : dso::FormatFreqValue(1.0 / x, 3, 1.0);
}

} // namespace

void WfmFillCursorReadouts(PAINT_SETTING *setting, int zones)
{
    const CtrlPanelParam &s = setting->param;
    const QString delta = QStringLiteral("%1:").arg(QChar(0x0394));
    for (int z = 0; z < zones && z < kPaintPanes; ++z) {
        QList<int> &groups = setting->cursorLineGroups[z];
        QList<QColor> &colors = setting->cursorLineColors[z];
        QList<QString> &texts = setting->cursorLineTexts[z];
        groups.clear();
        colors.clear();
        texts.clear();
        for (int set = 0; set < CtrlPanelParam::kPanels; ++set) {
            const int c = SourceOf(s, set);
            // Bit z of the channel's panel mask says whether it appears in zone z; a mask of 0b101
            // puts it in zones 0 and 2.
            if (c < 0 || c >= CtrlPanelParam::kChannels || !((uint32_t(s.iPanelMask[c]) >> z) & 1u))
                continue;
            // Three 4-bit fields: the cursor kind, the time unit and the voltage unit. A word of
            // 0x013 means kind 3, time unit 1 and voltage unit 0, which gives two level lines
            // followed by two frequency lines.
            const int word = s.wCursorFlags[set];
            const int kind = word & 0xF;
            const int timeUnit = (word >> 4) & 0xF;
            const int voltUnit = (word >> 8) & 0xF;
            // Kind 2 has levels only, kind 1 times only and kind 3 both; a unit of 0xF suppresses
            // that part.
            if ((kind == 2 || kind == 3) && voltUnit != 0xF) {
                const double vd = double(s.i64VoltDiv[c]);
                const float active = s.bCursorByteA[set] ? s.fHBar2[set] : s.fHBar1[set];
                // Bars and position are in divisions: a bar at 2.5 with position 0.5 and 1,000,000
                // uV per division reads 2,000,000 uV.
                const double v = (double(active) - s.dbPosition[c]) * vd;
                const float dv = float(std::fabs(double(s.fHBar1[set]) - double(s.fHBar2[set])) * vd);
                const bool current = s.iProbeType[c] == 1;
                auto value = [current](double x) {
                    return current ? dso::FormatCurrent(x, 0, true) : dso::FormatVoltage(x, 1000, true);
                };
                groups << set << set;
                texts << QStringLiteral("@:") + value(v) << delta + value(double(dv));
                colors << dso::ChannelColor(c) << dso::ChannelColor(c);
            }
            if ((kind == 1 || kind == 3) && timeUnit != 0xF) {
                const int64_t a = s.i64VBar1[set];
                const int64_t b = s.i64VBar2[set];
                const double t = double(s.bCursorByteB[set] ? b : a);
                const double dt = std::fabs(double(a) - double(b));
                // Unit 0 prints times; any other value that gets here prints the same two
                // quantities as frequencies.
                if (timeUnit == 0) {
                    texts << QStringLiteral("@:") + dso::FormatTimeValue(t, 3, false)
                          << delta + dso::FormatTimeValue(dt, 3, false);
                } else {
                    texts << QStringLiteral("@:") + FrequencyOf(t) << delta + FrequencyOf(dt);
                }
                groups << set << set;
                colors << QColor(Qt::lightGray) << QColor(Qt::lightGray);
            }
        }
    }
}
