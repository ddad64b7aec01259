// The quick environment of a decoder: its quick-set answer proposes a sample rate, thresholds
// and channels, the user confirms what to take over, and the capture engine and the waveform
// view are set up for the decoder.
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"

#include "apps/mixscope/decode/QuickEnvLabels.h"
#include "apps/mixscope/records/capture/LaQuickEnvSetting.h"
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "apps/mixscope/subwindow/toolbar/QuickSetConfirmDialog.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "common/plugin/PluginContract.h"
#include "core/decode/DecoderCatalogue.h"
#include "core/seams/ModalDialogs.h"

#include <QDialog>

#include <algorithm>
#include <cstring>

namespace {

// Applies when more than one device is connected: a rate of 250000000 is then lowered to
// 200000000.
constexpr int64_t kMultiDeviceRateLimit = 200000000;

bool IsSeriesModel(int id)
{
    return id >= 500 && id <= 554;
}

} // namespace

// Puts the proposal beside the engine's current settings in a dialog and merges the user's choices
// into it. Returns 0 on cancel, when the proposal may already be changed and must be dropped.
// Otherwise bit 0x1 is set, with 0x2 for overwriting labels or 0x4 for not, 0x80 for transitional
// and 0x100 for analog. The engine must exist; on_QuickEnvSelLA checks that first.
int LaSubWindow::ConfirmQuickEnv(const QString &decoder, QuickSetCaptureParam &proposal, int decoderChannels)
{
    const int64_t maxRate = IsSeriesModel(GetModelId(0)) ? 250000000 : 200000000;
    proposal.i64AnalogMaxRate = maxRate;
    // A rate of 0 means the decoder asks for none, so the fastest rate for its channel count
    // stands in.
    if (proposal.i64SampleRate == 0)
        proposal.i64SampleRate = m_pCapture ? m_pCapture->MaxSampleRate(decoderChannels) : maxRate;
    if (DeviceCount() > 1)
        proposal.i64SampleRate = std::min(proposal.i64SampleRate, kMultiDeviceRateLimit);

    QuickSetCaptureParam current{};
    current.i64AnalogMaxRate = maxRate;
    m_pCapture->QuickEnvValues(&current.i64SampleRate, current.i64Threshold);
    current.iSlot = 0;
    current.iTrigType = int(m_pCapture->CurrentTrigger().trigType);

    QuickSetConfirmDialog dialog(decoder, &proposal, &current, GetPortCount(0), this);
    if (modalDialogs().execDialog(dialog) != QDialog::Accepted)
        return 0;
    const int flags = dialog.GetResultFlags();
    // A choice left clear keeps the current setting.
    if (!(flags & QuickSetConfirmDialog::kFlagSampleRate))
        proposal.i64SampleRate = current.i64SampleRate;
    if (!(flags & QuickSetConfirmDialog::kFlagThreshold))
        std::copy(std::begin(current.i64Threshold), std::end(current.i64Threshold), proposal.i64Threshold);
    // Slot 0 is also the current value set above, so a clear choice falls back to it.
    if (!(flags & QuickSetConfirmDialog::kFlagSlot))
        proposal.iSlot = 0;
    if (!(flags & QuickSetConfirmDialog::kFlagTrigger))
        proposal.iTrigType = current.iTrigType;
    int result = 1;
    result |= (flags & QuickSetConfirmDialog::kFlagOverwriteLabels) ? 0x2 : 0x4;
    if (flags & QuickSetConfirmDialog::kFlagTransitional)
        result |= 0x80;
    if (flags & QuickSetConfirmDialog::kFlagAnalog) {
        result |= 0x100;
        // The analog limit can only be applied now, because the user chooses analog in the dialog.
        proposal.i64SampleRate = std::min(proposal.i64SampleRate, maxRate);
    }
    // The cap is needed a second time: a clear rate choice has put back the engine's current rate,
    // which the first cap did not touch.
    if (DeviceCount() > 1)
        proposal.i64SampleRate = std::min(proposal.i64SampleRate, kMultiDeviceRateLimit);
    return result;
}

void LaSubWindow::on_QuickEnvSelLA(QString strDecodeName)
{
    if (!m_pCapture || !m_pWaveArea)
        return;
    DECODE_QUICKSET quick;
    // Fields that the decoder's answer leaves alone then read as 0.
    std::memset(&quick, 0, sizeof quick);
    const bool answered = !strDecodeName.isEmpty() && GetDecodeQuickSet(strDecodeName, &quick);
    // The unsigned minimum comes before the cast, so a huge count becomes 128 and not a negative
    // int.
    const int channels = answered ? int(std::min<uint32_t>(quick.dwChannels, 128)) : 0;

    QuickSetCaptureParam proposal{};
    proposal.i64SampleRate = answered ? int64_t(quick.u64SampleRate) : 200000000;
    std::fill(std::begin(proposal.i64Threshold), std::end(proposal.i64Threshold),
              answered ? int64_t(quick.dwThreshold) : 1600);
    proposal.iSlot = 0;
    proposal.iTrigType = 2;
    const int result = ConfirmQuickEnv(strDecodeName, proposal, channels);
    if (result == 0)
        return;

    LaQuickEnvSetting setting;
    setting.i64SampleRate = proposal.i64SampleRate;
    std::copy(std::begin(proposal.i64Threshold), std::end(proposal.i64Threshold), setting.i64Threshold);
    setting.iTrigType = proposal.iTrigType;
    setting.fTransitional = (result & 0x80) != 0;
    // Widened to 64 bits before the multiplication, so a large 32-bit value times 1000 does not
    // overflow.
    setting.i64DecoderValue = answered ? int64_t(quick.dwAnalogValue) * 1000 : 0;
    setting.fAnalog = (result & 0x100) != 0;
    setting.fOverwriteLabels = (result & 0x2) != 0;
    for (int i = 0; i < channels; ++i)
        setting.channels << i;
    const int rails = answered ? std::clamp(quick.iRailCount, 0, 7) : 0;
    const bool series = IsSeriesModel(GetModelId(0));
    for (int i = 0; i < rails; ++i) {
        // Series models number the rails from 0; others place them after the decoder's channels.
        // With 4 channels and 2 rails that gives 0 and 1, or 4 and 5.
        setting.labelChannels << (series ? i : channels + i);
        // A rail name may fill all 8 bytes without a terminator, so its length is bounded.
        setting.labelNames << QString::fromLatin1(quick.szRails[i], int(qstrnlen(quick.szRails[i], 8)));
    }
    m_pCapture->ApplyQuickEnv(setting);
    // The chosen trigger type becomes the engine's, its dialog taken as accepted unseen; the
    // toolbar follows the engine's capture information.
    if (setting.iTrigType != int(m_pCapture->CurrentTrigger().trigType))
        m_pCapture->on_TriggerSetting(setting.iTrigType);
    ApplyQuickEnv(*m_pWaveArea, strDecodeName.toLocal8Bit(), setting);
}

// Without a decoder name no quick-set query is made, so the dialog starts from the fixed defaults
// and no channels or rails are set.
void LaSubWindow::on_QuickEnvSelQNP(int, int)
{
    on_QuickEnvSelLA(QString());
}
