// The window's thresholds: detected from the signal levels on the inputs, and sent to the
// instruments when they changed since this controller last sent them.
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"

#include "apps/mixscope/logicanalyser/capture/dialogs/ZUV_AutoThresDlg.h"
#include "apps/mixscope/logicanalyser/capture/engine/LaCaptureWindow.h"
#include "apps/mixscope/services/binding/AnalyserPort.h"
#include "core/format/UnitFormat.h"
#include "core/seams/ModalDialogs.h"

#include <algorithm>

// Works in microvolts and adds half a step before the integer division, so a positive value goes
// to the nearest multiple: 1234 mV with a 20000 uV step becomes 1244000 / 20000 = 62 steps, which
// is 1240 mV.
int32_t RoundThresholdToStep(int32_t millivolts, int32_t stepUv)
{
    // A zero step would divide by zero below, so the value is handed back unrounded.
    if (stepUv <= 0)
        return millivolts;
    const int64_t uv = int64_t(millivolts) * 1000;
    return static_cast<int32_t>((uv + stepUv / 2) / stepUv * stepUv / 1000);
}

// Tries a detection without showing the dialog first, and opens it when no channel is active or no
// group has a threshold. The results go into m_i32Threshold but are not sent from here;
// resendChangedThresholds does that. An empty string means no threshold was set.
QString ZUV_LaCapture::autoDetectThresholds(QWidget *pWindow)
{
    const int n = std::max(0, WindowChannels());
    const int groups = n / 8;
    const int32_t model = m_pWindow ? m_pWindow->GetModelId(0) : 0;
    const int32_t step = model == 443 ? 20000 : 10000;
    ZUV_AutoThresDlg dialog(static_cast<int32_t>(m_uiSlot[0]), n, m_iLASel & 0xFFFFu, pWindow);
    dialog.DetectNow();
    auto anyActive = [&] {
        for (int i = 0; i < n; ++i)
            if (dialog.IsChannelActive(i))
                return true;
        return false;
    };
    auto anyFound = [&] {
        int32_t mv = 0;
        for (int k = 0; k < groups; ++k)
            if (dialog.GetGroupThreshold(k, mv))
                return true;
        return false;
    };
    bool active = anyActive();
    if (!active || !anyFound()) {
        dialog.StartDetection();
        // Activity seen in the first pass still counts when the dialog is cancelled, so the group
        // values are then read all the same.
        if (modalDialogs().execDialog(dialog) == QDialog::Accepted)
            active = active || anyActive();
    }
    bool set = false;
    if (active) {
        for (int k = 0; k < groups && k < 16; ++k) {
            int32_t mv = 0;
            // A group without a detected value keeps its earlier threshold.
            if (dialog.GetGroupThreshold(k, mv)) {
                m_i32Threshold[k] = RoundThresholdToStep(mv, step);
                set = true;
            }
        }
    }
    updateCaptureInfoPic();
    if (!set)
        return QString();
    auto volts = [](int32_t mv) { return FormatMicroVoltsAsVolts(double(mv) * 1000.0, 1000); };
    return tr("Threshold detected successful") + "\r\n\t" + tr("Group 1") + " : " + volts(m_i32Threshold[0]) +
           "\r\n\t" + tr("Group 2") + " : " + volts(m_i32Threshold[1]);
}

void ZUV_LaCapture::resendChangedThresholds()
{
    // Per controller: two windows with equal thresholds each send to their own instruments.
    bool changed = false;
    // The whole array is compared before anything is sent, because one changed entry makes both
    // thresholds go out again to each instrument that has a slot.
    for (int i = 0; i < 16; ++i)
        if (m_i32LastSentThreshold[i] != m_i32Threshold[i]) {
            m_i32LastSentThreshold[i] = m_i32Threshold[i];
            changed = true;
        }
    if (!changed)
        return;
    for (int d = 0; d < m_iDevCnt; ++d) {
        const uint32_t slot = m_uiSlot[d];
        if (slot == kNoSlot)
            continue;
        // Two thresholds belong to an instrument: the one at index 1 gets entries 2 and 3.
        AnalyserPort::paSetLAThresholdEx(slot, m_i32Threshold[2 * d], 2 * d);
        AnalyserPort::paSetLAThresholdEx(slot, m_i32Threshold[2 * d + 1], 2 * d + 1);
        AnalyserPort::paSendCmd(slot, 6, nullptr, 0);
    }
}
