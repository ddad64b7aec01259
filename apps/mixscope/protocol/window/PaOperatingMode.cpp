// The window's operating mode: the mode dialog over the stored parameter block of the current
// protocol, and what an accepted dialog changes (the memory limit, the toolbar's mode button,
// the window's mode and the module's live block).
#include "apps/mixscope/protocol/window/PASubWindow.h"

#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "apps/mixscope/protocol/archive/PAProtocolSettingsSet.h"
#include "apps/mixscope/protocol/modes/PAConfigDlg.h"
#include "apps/mixscope/protocol/modes/PAModeSettings.h"
#include "apps/mixscope/protocol/modes/cPACfgCommon.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/subwindow/MainWindowDoor.h"
#include "apps/mixscope/subwindow/SubWindowHost.h"
#include "core/seams/ModalDialogs.h"

#include <vector>

namespace MS = PAModeSettings;

namespace {

constexpr int kFamilyItem = 22;       // the device family's name as text
constexpr int kFamilyWords = 64;
constexpr int kDeviceSetupPercent = 50;

} // namespace

void PASubWindow::onMemorySetting()
{
    // The mode of a running capture stays as it started (the toolbar's button is disabled then;
    // the main window's command comes here too).
    if (!m_pSettings || IsCaptureRunning())
        return;
    const uint32_t id = uint32_t(ProtocolId());
    const uint8_t *stored = m_pSettings->FindParamBlock(id);
    const int size = m_pSettings->ParamBlockSize(id);
    if (!stored || size < MS::kBytesNeeded)
        return;
    // The dialog edits a copy: Cancel leaves the stored block as it was.
    std::vector<uint8_t> block(stored, stored + size);
    MainWindowDoor *main = dynamic_cast<MainWindowDoor *>(MainWindow());
    PAConfigDlg dialog(block.data(), main ? main->UsableMemoryKB() : 0, this);
    int32_t family[kFamilyWords] = {};
    if (ReadInfo(0, kFamilyItem, family)) {
        reinterpret_cast<char *>(family)[sizeof family - 1] = '\0';
        for (int i = 0; i < PAConfigDlg::kPages; ++i)
            dialog.Page(i)->SetDeviceMemoryText(reinterpret_cast<const char *>(family));
    }
    if (modalDialogs().execDialog(dialog) != QDialog::Accepted)
        return;
    m_pSettings->StoreParamBlock(id, block.data(), size);
    if (main)
        main->SetMemoryLimitPercent(MS::Int(block.data(), MS::kPCRamLimitPercent));
    m_iOperatingMode = MS::OperatingMode(block.data());
    if (m_pToolBar)
        m_pToolBar->SetPaModeText(m_iOperatingMode);
    m_pSession->SetParamBlock(m_pSettings->FindParamBlock(id));
}

void PASubWindow::StoreCurrentParamBlock()
{
    if (!m_pSettings || !m_pSession->HasModule())
        return;
    std::vector<uint8_t> block(PAProtocolSettingsSet::kMaxBlockSize, 0);
    const int size = m_pSession->GetParamBlock(block.data(), int(block.size()));
    if (size < MS::kBytesNeeded)
        return;
    MS::SetFlag(block.data(), MS::kPCRamLimit, true);
    MS::SetInt(block.data(), MS::kPCRamLimitPercent, kDeviceSetupPercent);
    if (auto *main = dynamic_cast<MainWindowDoor *>(MainWindow()))
        main->SetMemoryLimitPercent(kDeviceSetupPercent);
    block[PAParamBlock::kLaSideCapture] = 0;
    m_pSettings->StoreParamBlock(uint32_t(ProtocolId()), block.data(), size);
}
