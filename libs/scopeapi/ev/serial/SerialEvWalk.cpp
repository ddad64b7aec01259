#include "libs/scopeapi/ev/serial/SerialEvWalk.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ev/EvSettings.h"
#include "common/scope/wave/WaveRecords.h"

#include <QDebug>

#include <algorithm>

namespace serial_ev {

bool OpenLineWaves(const EV_SETTINGS &settings, WAVE_DATA *wave, const CtrlPanelParam &param, const char *className,
                   std::vector<LineWave> &out)
{
    out.clear();
    if (!wave)
        return false;
    const int channels = param.iChannelCount;
    for (int l = 0; l < channels && l < EV_SETTINGS::kLines; ++l) {
        const int ch = settings.lines[l].sSource;
        if (ch < 0 || ch >= channels)
            continue;
        if (ch >= kWalkChannels) {
            qWarning() << "[EV]" << className << "line" << l << "source" << ch
                       << "is beyond the 64 measured channels; skipped";
            continue;
        }
        // A channel is one set of edges however many lines name it.
        if (std::any_of(out.begin(), out.end(), [ch](const LineWave &w) { return w.channel == ch; }))
            continue;
        LineWave line;
        line.line = l;
        line.channel = ch;
        line.wave.reset(wave->CreateWave(ch));
        // A wave without samples is no wave: the acquisition holds nothing of that channel.
        if (line.wave && line.wave->GetLength() <= 0)
            line.wave.reset();
        if (!line.wave) {
            if (out.empty())
                return false;
            continue;
        }
        line.length = line.wave->GetLength();
        if (ch < wave->scaleRecords.size()) {
            const WaveScaleRecord &cal = wave->scaleRecords[ch];
            line.gain = 1000.0 * cal.probeFactor * cal.voltsPerCode;
            line.offset = 1000.0 * cal.probeFactor * (cal.voltsPerCode * cal.zeroCode - cal.offset);
        }
        out.push_back(std::move(line));
    }
    return !out.empty();
}

int LevelIndex(const QList<int32_t> &levels, int count, int32_t mv)
{
    int found = -1;
    for (int k = 0; k < count && k < levels.size(); ++k)
        if (levels[k] == mv)
            found = k;
    return found;
}

} // namespace serial_ev
