// Configuration changes as a whole: the memory button's change (the record the window's capture
// configuration dialog chose, or a refresh without it), the remote commands' channel count and
// storage choice, and the default logic rate for a channel count.
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"

#include "apps/mixscope/logicanalyser/capture/engine/LaCaptureWindow.h"
#include "common/labels/CHINFO.h"
#include "apps/mixscope/services/binding/AnalyserPort.h"
#include "common/triggers/RoundSampleRate.h"

namespace {

constexpr int64_t kMiB = int64_t(1) << 20;
constexpr int64_t kDefaultDepth = 262144000; // 250 MiB

// A folder that starts with a drive letter gets a capital one; other paths stay as typed.
void CapitalDriveLetter(QString &folder)
{
    if (folder.size() >= 2 && folder.at(1) == QLatin1Char(':') && folder.at(0).isLower())
        folder[0] = folder.at(0).toUpper();
}

} // namespace

LaCaptureConfig ZUV_LaCapture::BeginConfigChange()
{
    setLaMode(static_cast<int>(m_iUniqueID), false);
    LaCaptureConfig record;
    FillCaptureConfig(&record);
    return record;
}

void ZUV_LaCapture::onMemoryChanged(const ConfigDialogOutcome *chosen)
{
    LaCaptureConfig record;
    bool updateChInfo = false;
    if (chosen) {
        if (!chosen->accepted)
            return;
        record = chosen->config;
        updateChInfo = chosen->updateChInfo;
        m_Trig.triggerPosition = static_cast<uint64_t>(record.iTrigPos);
        m_Trig.captureFlags = (m_Trig.captureFlags & ~kCaptureFlagTransitional) |
                              (record.ui32CaptureFlags & kCaptureFlagTransitional);
        CapitalDriveLetter(record.strLoggerDir);
        ApplyCaptureConfig(record);
        m_i64MemoryDepth = record.iMemoryMB != 0 ? int64_t(record.iMemoryMB) * kMiB : kDefaultDepth;
    } else {
        record = BeginConfigChange();
        if (m_i64MemoryDepth == 0)
            m_i64MemoryDepth = kDefaultDepth;
    }
    // A series capture with analog channels takes the next power of two.
    if (m_fSeries && m_iDsoSel != 0 && m_i64MemoryDepth > 1) {
        for (int64_t b = int64_t(1) << 32; b >= 1; b >>= 1)
            if (b < m_i64MemoryDepth) {
                m_i64MemoryDepth = 2 * b;
                record.iMemoryMB = static_cast<uint32_t>(2 * b / kMiB);
                break;
            }
    }
    emit sig_UpdateCaptureInfoPic(CaptureInfoPicture(record));
    if (updateChInfo)
        emit sig_UpdateZuvChMask(static_cast<int>(m_iLASel), static_cast<int>(m_iDsoSel), m_iDevCnt);
    if (m_fSeries)
        emit sig_UpdateZD5TDsoChCfg(&m_ZD5TChCfg);
    // A synchronous or qualified clock takes only the channel triggers.
    const uint32_t type = m_Trig.trigType;
    if (m_i32ClockMode != 0 && type != 0 && type != 2 && type != 3 && type != 4)
        on_TriggerSetting(0);
    EmitGlitchFilterForSelection();
}

void ZUV_LaCapture::setLaChannelCount(int n)
{
    if (n < 0)
        return;
    m_iDsoSel = 0;
    // 32 channels or more fill the whole mask (a shift by 32 would be undefined).
    m_iLASel = n >= 32 ? 0xFFFFFFFFu : (1u << n) - 1u;
    const int64_t rounded = jx::triggers::RoundSampleRate(m_i64SampleRate);
    const uint32_t perClock = rounded > 0 ? static_cast<uint32_t>(m_i64SampleRate / rounded) : 1u;
    uint32_t w = static_cast<uint32_t>(n) * perClock;
    if (Transitional()) {
        w += 8;
        m_iDataWidth = static_cast<int32_t>(w < 32 ? 32 : (w > 32 && w < 64) ? 64 : w);
    } else {
        m_iDataWidth = static_cast<int32_t>(w);
    }
    onMemoryChanged(nullptr);
}

void ZUV_LaCapture::setTransitionalStorage(bool fOn)
{
    if (fOn)
        m_Trig.captureFlags |= kCaptureFlagTransitional;
    else
        m_Trig.captureFlags &= ~kCaptureFlagTransitional;
    if (m_iDsoSel != 0)
        setLaChannelCount(16);
    onMemoryChanged(nullptr);
}

int64_t ZUV_LaCapture::defaultLaSampleRate(int channels, bool fTransitional) const
{
    int32_t info[64] = {};
    int32_t W = 0;
    if (Present() && AnalyserPort::paGetInfo(m_uiSlot[0], 19, info))
        W = info[0];
    if (fTransitional)
        W -= 8;
    for (int d : {8, 4, 2})
        if (W / d > channels)
            return int64_t(d) * 250000000;
    return 200000000;
}

void ZUV_LaCapture::updateAnalogScalesFromLabels()
{
    if (!m_fSeries || !m_pWindow)
        return;
    for (const CHINFO *label : m_pWindow->ChannelLabels()) {
        if (!label || label->iType != kLabelScope || !(label->uiFlags & kChFlagSyncHw))
            continue;
        const int k = label->Channel(0) - kScopeChannelBase;
        if (k < 0 || k >= kLp4wDsoChannels)
            continue;
        const double probe = m_ZD5TChCfg.dbProbeFactor[k];
        m_ZD5TChCfg.i64VoltDiv[k] = NearestVoltDivStep(label->i64VoltDiv, probe);
        m_ZD5TChCfg.dbOffsetDiv[k] = ClampedOffsetDiv(m_ZD5TChCfg.i64VoltDiv[k], probe, label->iOffset / 10.0);
    }
}
