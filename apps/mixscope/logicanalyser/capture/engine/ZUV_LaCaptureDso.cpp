// The stacked bench oscilloscope: the stacking dialog, arming before a run, waiting for the
// armed scope, and reading its channels once both it and the logic analyser have captured.
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"

#include "apps/mixscope/records/capture/CaptureStateSection.h"
#include "apps/mixscope/logicanalyser/capture/engine/LaCaptureWindow.h"
#include "apps/mixscope/stacking/dso/StackDsoDialogDoor.h"

#include <QDialog>

#include <cstring>

namespace {

constexpr int kDsoReadyPollMs = 100;
constexpr int kStatusArmed = 0x4;
constexpr uint32_t kTrigTypeExternal = 7; // the scope's trigger input, not the analyser, starts it
// After a stop request, a scope that still reports no finished acquisition is waited for this
// long, then counted as done.
constexpr quint64 kStopGraceMs = 2000;
constexpr int kFlagScopeWait = 3;

} // namespace

// The driver is shared by the whole program, so it is looked up on each call instead of being kept
// as a pointer. When the recorded serial differs from the current one the result is null, and
// callers must test for that.
StackDso *ZUV_LaCapture::Dso() const
{
    return m_u64DsoSerial == CurrentStackDsoSerial() ? CurrentStackDso() : nullptr;
}

// Forgets the link but leaves the driver itself alone. The channel records stay until the next
// ArmDso, which clears them because the scope is no longer enabled.
void ZUV_LaCapture::DropDso()
{
    m_u64DsoSerial = 0;
    m_fDsoEnabled = false;
    m_iDsoChannels = 0;
    m_strDsoInfo.clear();
    m_DsoSettings.accepted = 0;
}

// The pointer leads into m_DsoData, so don't keep it across a new link, ArmDso or FetchDsoData,
// which refill or clear that array. With no records the result is null and the count 0.
AnalogChannelData *ZUV_LaCapture::GetDsoChannelData(int *piCount)
{
    if (piCount)
        *piCount = static_cast<int>(m_DsoData.size());
    return m_DsoData.empty() ? nullptr : m_DsoData.data();
}

void ZUV_LaCapture::on_ConnectDSO()
{
    // The dialog works on a copy, so cancelling leaves the stored settings as they were.
    StackDsoSettings settings = m_DsoSettings;
    const int result = RunStackDsoDialog(&settings, m_pWindow ? m_pWindow->DialogParent() : nullptr);
    if (result != QDialog::Accepted) {
        if (!CurrentStackDso() && m_strDsoInfo.isEmpty()) {
            DropDso();
            emit sig_UpdateDsoInfo(QString(), 0);
        }
    } else if (settings.brand == kStackBrandNone) {
        // Stacking switched off: the program's driver goes, for every window linked to it.
        DeleteCurrentStackDso();
        DropDso();
    } else if (StackDso *driver = CurrentStackDso()) {
        m_DsoSettings = settings;
        m_fDsoEnabled = settings.accepted != 0;
        m_u64DsoSerial = CurrentStackDsoSerial();
        // Makes the next ArmDso clear the old data and arm this scope instead of only asking for
        // its status.
        m_fScopeArmed = false;
        m_iDsoChannels = driver->analogChannelCount();
        emit sig_UpdateDsoInfo(settings.modelName, m_iDsoChannels);
        m_strDsoInfo = settings.modelName.toLocal8Bit();
        if (m_iDsoChannels > 0) {
            m_DsoData.assign(size_t(m_iDsoChannels), AnalogChannelData());
            m_fDsoEnabled = true;
        }
    } else {
        DropDso();
        emit sig_UpdateDsoInfo(QString(), 0);
    }
    if (!m_fDsoEnabled && m_iDsoChannels == 0)
        emit sig_UpdateDsoInfo(QString(), 0);
}

// Called repeatedly while waiting: the first call arms the scope, and later ones only refresh
// m_iDsoStatus until FetchDsoData resets m_fScopeArmed.
void ZUV_LaCapture::ArmDso()
{
    StackDso *driver = Dso();
    if (!driver) {
        m_iDsoHalf = 0;
        m_DsoData.clear();
        return;
    }
    // Zero counts keep the previous run's samples from passing as new ones.
    for (AnalogChannelData &r : m_DsoData)
        r.sampleCount = 0;
    if (!m_fDsoEnabled) {
        m_iDsoChannels = 0;
        m_DsoData.clear();
        return;
    }
    m_iDsoHalf = m_iDsoChannels / 2;
    m_i64StackSampleRate = driver->sampleRate();
    if (!m_fScopeArmed)
        driver->clearDataValid();
    if (m_Trig.trigType == kTrigTypeExternal)
        return;
    if (m_fScopeArmed) {
        m_iDsoStatus = driver->acquisitionStatus();
    } else {
        StackDsoArmRecord record;
        // A scope that cannot be armed stays out of captures until the dialog links it again.
        if (!driver->armSingle(&record))
            m_fDsoEnabled = false;
        m_fScopeArmed = true;
    }
}

// Tests the status left by the previous ArmDso, then polls again. If ArmDso has just armed the
// scope, one tick reads the status and the tick after it, 100 ms later, acts on it.
void ZUV_LaCapture::CheckDsoReady()
{
    m_DsoReadyTimer.stop();
    StackDso *driver = Dso();
    if (!driver || !m_fDsoEnabled) {
        RunCapture();
        return;
    }
    if ((m_iDsoStatus & kStatusArmed) != 0 || m_Trig.trigType == kTrigTypeExternal) {
        // Cleared so that the next run cannot start on this run's armed bit.
        m_iDsoStatus = 0;
        RunCapture();
        if (m_fStopRequested)
            driver->stop();
        return;
    }
    ArmDso();
    emit UpdateCaptureProgress(0.0, kFlagScopeWait);
    m_DsoReadyTimer.start(kDsoReadyPollMs);
}

bool ZUV_LaCapture::IsDsoDone()
{
    StackDso *driver = Dso();
    if (!driver)
        return false;
    m_fScopeDone = driver->isAcquisitionDone();
    if (m_fScopeDone)
        return true;
    // With a stop at 5000 ms, 7000 still waits and 7001 counts as done.
    if (m_fStopRequested && NowMs() - m_u64StopTime > kStopGraceMs) {
        m_fScopeDone = true;
        return true;
    }
    return false;
}

// Without a usable scope, p and f keep the caller's values and the wait ends at once.
void ZUV_LaCapture::WaitForScope(double *p, int *f)
{
    if (!Dso() || !m_fDsoEnabled) {
        m_fScopeDone = true;
        return;
    }
    *f = kFlagScopeWait;
    *p = 1.0;
    if (IsDsoDone()) {
        m_StatusTimer.stop();
        FetchDsoData();
        m_StatusTimer.start();
        m_fScopeDone = true;
    }
}

void ZUV_LaCapture::FetchDsoData()
{
    StackDso *driver = Dso();
    if (!driver || !m_fDsoEnabled)
        return;
    m_fScopeArmed = false; // the next run arms the scope afresh
    driver->readWaveforms();
    const int64_t n = driver->recordLength(1);
    const double t = driver->triggerPosition();
    // Fractions of a picosecond are cut off, so the result can be 0; the trigger calculation below
    // checks for that before dividing.
    const int64_t periodPs = static_cast<int64_t>(driver->samplePeriod() * 1e12);
    const int32_t brand = m_DsoSettings.brand;
    m_DsoData.assign(size_t(std::max(0, m_iDsoChannels)), AnalogChannelData());
    for (int ch = 0; ch < m_iDsoChannels; ++ch) {
        AnalogChannelData &r = m_DsoData[size_t(ch)];
        r.zeroLevel = driver->yOffset(ch);
        r.offset = driver->yPostOffset(ch) / 1000.0;
        r.scale = driver->yMultiplier(ch) / 1000.0;
        const uint32_t p = static_cast<uint32_t>(driver->probeFactor(ch, false));
        // For a current probe the factor is inverted: a low part of 100 gives 1000 / 100 = 10, and
        // 0 is treated as 1, giving 1000.
        if (p & StackDso::kCurrentProbe) {
            const uint32_t low = p & ~StackDso::kCurrentProbe;
            r.probeFactor = static_cast<int32_t>(1000 / (low ? low : 1));
            r.channelByte = 1;
        } else {
            r.probeFactor = static_cast<int32_t>(p);
        }
        // Bit 0 means limited bandwidth, bit 1 full bandwidth, and coupling sits above them:
        // coupling 1 with the limit gives 5, without it 6.
        r.inputFlags = static_cast<int16_t>((driver->coupling(ch) << 2) | (driver->bandwidthLimit(ch) ? 1 : 2));
        r.sampleCount = brand == kStackBrandMirel ? n * 2 : n;
        // Here t is a percentage of the record: n = 1000 and t = 50 give sample 500. For other
        // brands t is a time in seconds from the middle, so t = 0 gives n / 2.
        if (brand == kStackBrandMirel)
            r.triggerSample = static_cast<int32_t>(static_cast<double>(n) * t / 100.0);
        else
            r.triggerSample = static_cast<int32_t>((periodPs > 0 ? t * 1e12 / static_cast<double>(periodPs) : 0.0) + static_cast<double>(n / 2));
        r.samplePeriodPs = periodPs;
        r.sourceValue = brand;
        r.flags = 0;
        // Brand 3 counts 16-bit samples: its array holds twice the count in bytes, as files do.
        const int64_t bytes = capstate::StackedSampleBytes(r);
        // Rounded up so an odd byte count still fits: 5 bytes take 3 elements. A channel without
        // samples keeps the zeros.
        r.samples.assign(size_t((bytes + 1) / 2), 0);
        if (const uint8_t *from = driver->channelSamples(ch))
            std::memcpy(r.samples.data(), from, size_t(bytes));
    }
}
