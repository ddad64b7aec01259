// The instrument's own analog channels of the view as comma-separated text: which channels hold
// samples, and the export over the landed writer.
#include "apps/mixscope/waveform/view/WaveformArea.h"

#include "core/data/CaptureLists.h"
#include "apps/mixscope/files/export/AnalogExport.h"
#include "core/data/AnalogChannelData.h"

#include <algorithm>

namespace {

bool HoldsSamples(const AnalogChannelData &r)
{
    return r.sampleCount > 0 && !r.samples.empty();
}

// The writer's terms from the capture's record: volts = ((code - zero) x scale + offset +
// additive / factor) x factor, the conversion the measurements and the trace use.
jx::files::AnalogExportChannel ExportChannel(const AnalogChannelData &r)
{
    jx::files::AnalogExportChannel ch;
    if (!HoldsSamples(r))
        return ch;
    // Never more than the array holds, whatever the record's count says.
    ch.count = std::min<uint64_t>(uint64_t(r.sampleCount), r.samples.size());
    ch.codes = reinterpret_cast<const uint16_t *>(r.samples.data());
    ch.interval = r.samplePeriodPs;
    ch.trigIndex = r.triggerSample;
    ch.zeroCode = r.zeroLevel;
    ch.scale = r.scale;
    ch.offset1 = r.offset;
    ch.offset2 = r.probeFactor != 0 ? r.reserved / r.probeFactor : 0.0;
    ch.factor = r.probeFactor;
    return ch;
}

} // namespace

void WaveformAnalogExport::GetAnalogChannelLists(QList<int> *pOwn, QList<int> *pStacked) const
{
    auto fill = [](QList<int> *list, const AnalogChannelData *records, int count) {
        if (!list)
            return;
        list->clear();
        for (int k = 0; records && k < count; ++k)
            if (HoldsSamples(records[k]))
                *list << k;
    };
    fill(pOwn, m_view.m_pZuvAnalog, m_view.m_iZuvAnalogCount);
    fill(pStacked, m_view.m_pDsoAnalog, m_view.m_iDsoAnalogCount);
}

bool WaveformAnalogExport::onSaveAnalog(const jx::files::SaveAnalogSetting &cSetting,
                                        std::atomic<int> *pFileLoadProgress,
                                const bool *pfForceStop)
{
    jx::files::AnalogExportSource src;
    src.hasDsoArray = m_view.m_pZuvAnalog && m_view.m_iZuvAnalogCount > 0;
    for (int k = 0; src.hasDsoArray && k < m_view.m_iZuvAnalogCount; ++k)
        src.dso.push_back(ExportChannel(m_view.m_pZuvAnalog[k]));
    src.analogOffset = m_view.m_i64ZuvAnalogDelay;
    src.firstLogicTimeStamp = m_view.m_pCaptureLists->EntryCount() > 0 ? m_view.m_pCaptureLists->TimeStamp(0) : 0;
    for (int c = 0; c < kCursorCount; ++c)
        src.cursorTime[c] = uint64_t(m_view.m_CursorInfo.i64Position[c]);
    return jx::files::SaveAnalog(src, cSetting, pFileLoadProgress, pfForceStop);
}
