// A configuration change from the toolbar's memory button: the capture configuration dialog
// edits the controller's record, which is applied, and the window's summary picture follows.
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"

#include "apps/mixscope/logicanalyser/capture/dialogs/CaptureConfigDialogDoor.h"

#include <QFont>

namespace {

constexpr int64_t kMiB = int64_t(1) << 20;
constexpr int64_t kDefaultDepth = 262144000; // 250 MiB

} // namespace

void ZUV_LaCapture::onMemoryChanged(QWidget *pWidget)
{
    setLaMode(static_cast<int>(m_iUniqueID), false);
    LaCaptureConfig record;
    FillCaptureConfig(&record);
    if (pWidget) {
        const ConfigDialogOutcome outcome =
            RunCaptureConfigDialog(record, static_cast<int>(m_Trig.trigType), pWidget, m_fSeries);
        if (!outcome.accepted)
            return;
        record = outcome.config;
        m_Trig.triggerPosition = static_cast<uint64_t>(record.iTrigPos);
        m_Trig.captureFlags = (m_Trig.captureFlags & ~kCaptureFlagTransitional) |
                              (record.ui32CaptureFlags & kCaptureFlagTransitional);
        // The logger folder starts with a capital drive-like letter, as the record keeps it.
        if (!record.strLoggerDir.isEmpty() && record.strLoggerDir.at(0).isLower())
            record.strLoggerDir[0] = record.strLoggerDir.at(0).toUpper();
        ApplyCaptureConfig(record);
        m_i64MemoryDepth = record.iMemoryMB != 0 ? int64_t(record.iMemoryMB) * kMiB : kDefaultDepth;
    } else if (m_i64MemoryDepth == 0) {
        m_i64MemoryDepth = kDefaultDepth;
    }
    // A series capture with analog channels takes the next power of two.
    if (m_fSeries && record.iDsoSel != 0 && m_i64MemoryDepth > 1) {
        for (int64_t b = int64_t(1) << 32; b >= 1; b >>= 1)
            if (b < m_i64MemoryDepth) {
                m_i64MemoryDepth = 2 * b;
                record.iMemoryMB = static_cast<uint32_t>(2 * b / kMiB);
                break;
            }
    }
    emit sig_UpdateCaptureInfoPic(CaptureInfoPicture(record));
}
