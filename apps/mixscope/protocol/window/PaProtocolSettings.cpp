// The window's side of the protocol settings dialog: saving and putting back what the dialog's
// browsing disturbs (the workers, statistics, trigger marks and mode settings), and the steps of
// making a protocol the window's own (module and table count, waveform kind, display kind).
#include "apps/mixscope/protocol/window/PASubWindow.h"

#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "apps/mixscope/protocol/archive/PAProtocolSettingsSet.h"
#include "apps/mixscope/protocol/bookmarks/PASideLists.h"
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/models/PADataModel.h"
#include "apps/mixscope/protocol/models/PAFilterModel.h"
#include "apps/mixscope/protocol/modes/PAModeSettings.h"
#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"
#include "apps/mixscope/protocol/search/PASearch.h"
#include "apps/mixscope/protocol/search/PASearchThreads.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/settings/RQT_PAProtocolDlg.h"
#include "apps/mixscope/protocol/window/Ui_PASubWindow.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "apps/mixscope/widgets/charts/JxGraphicContainer.h"
#include "core/data/CaptureLists.h"
#include "core/seams/ModalDialogs.h"
#include "core/settings/EnvProperties.h"
#include "platform/os/MemoryStatus.h"

#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QTextBrowser>
#include <QTreeWidget>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

// Named: the window's other files sit beside this one in a unity build.
namespace pa_protocol_settings {

// The mode settings a change of protocol carries over (the rest of them stay the protocol's).
constexpr int kModeSettingsOffset = PAModeSettings::kCarriedFirst;
constexpr int kModeSettingsBytes = PAModeSettings::kCarriedLength;
static_assert(kModeSettingsBytes == 80, "the window keeps 80 bytes of them");
constexpr int kProtocolField = 2;   // the status bar's protocol name
constexpr int kEnvViewSettings = 0;
constexpr int kEnvTimestampMode = 16;
constexpr int kEnvReportByteNumber = 20; // data bytes shown per cell: value x 8 + 8

bool NoWaveformSupport(uint32_t id)
{
    for (uint32_t n : {330u, 850u, 860u, 1890u, 2000u, 2530u, 2532u, 2533u, 2534u, 3030u})
        if (n == id)
            return true;
    return false;
}

} // namespace pa_protocol_settings

namespace ps = pa_protocol_settings;

void PASubWindow::AssignProtocolSettings(const PAProtocolSettingsSet &settings)
{
    if (m_pSettings)
        *m_pSettings = settings;
    else
        m_pSettings = std::make_unique<PAProtocolSettingsSet>(m_pSession.get(), settings);
}

bool PASubWindow::HasModifiedRecords() { return IsModified() && m_pModel[0] && m_pModel[0]->RecordCount() > 2; }

void PASubWindow::SaveModifiedRecords() { emit m_pToolBar->sig_bnSaveFile_clicked(); }

bool PASubWindow::SelectProtocol(PAProtocolSession *session, int id)
{
    const int tables = session->Create(uint32_t(id));
    if (tables == 0)
        return false;
    // One port shows the first store in both tables; two keep a store each.
    SetTableCount(tables);
    if (tables == 1) {
        emit sig_TableView_Show(1);
        emit sig_ChangeWindowMenu(QStringList());
    } else {
        emit sig_TableView_Show(0);
        QStringList texts;
        if (tables == 2)
            session->GetItemTexts(2, texts);
        emit sig_ChangeWindowMenu(texts);
    }
    return true;
}

void PASubWindow::SetFWID(uint32_t dwID, bool fSecondary)
{
    SetProtocolId(int(dwID));
    int kind = 0;
    if (ps::NoWaveformSupport(dwID) && !fSecondary)
        kind = 2;
    else if (dwID == 310 || dwID == 340 || dwID == 320)
        kind = fSecondary ? 1 : 0;
    m_pToolBar->SetFwId(kind, int(dwID));
}

void PASubWindow::ClearGraphicItem()
{
    delete m_pGraphicContainer;
    m_pGraphicContainer = nullptr;
}

void PASubWindow::RestoreGraphicItem() { m_pSession->AttachChart(m_pGraphicContainer); }

void PASubWindow::SaveModeSettings(bool fSave)
{
    if (!m_pSettings)
        return;
    const uint32_t id = uint32_t(ProtocolId());
    const uint8_t *stored = m_pSettings->FindParamBlock(id);
    const int size = m_pSettings->ParamBlockSize(id);
    if (!stored || size < ps::kModeSettingsOffset + ps::kModeSettingsBytes)
        return;
    if (fSave) {
        std::memcpy(m_savedModeSettings, stored + ps::kModeSettingsOffset, ps::kModeSettingsBytes);
        m_fModeSettingsSaved = true;
        return;
    }
    if (!m_fModeSettingsSaved)
        return;
    std::vector<uint8_t> block(stored, stored + size);
    std::memcpy(block.data() + ps::kModeSettingsOffset, m_savedModeSettings, ps::kModeSettingsBytes);
    m_pSettings->StoreParamBlock(id, block.data(), size);
}

qint64 PASubWindow::GetSampleRate()
{
    std::vector<uint8_t> block(size_t(PAProtocolSettingsSet::kMaxBlockSize), 0);
    if (m_pSession->GetParamBlock(block.data(), int(block.size())) < 24)
        return 0;
    qint64 rate = 0;
    std::memcpy(&rate, block.data() + 16, sizeof rate);
    return rate;
}

void PASubWindow::ApplyEnvSettings(QList<int> ids)
{
    for (const int id : ids) {
        switch (id) {
        case ps::kEnvViewSettings:
            if (m_pWaveArea)
                m_pWaveArea->ApplyEnvSettings();
            break;
        case ps::kEnvTimestampMode:
            for (PADataModel *m : m_pModel)
                m->RefreshTimeMode();
            break;
        case ps::kEnvReportByteNumber: {
            const int bytes = EnvSettingValue(ps::kEnvReportByteNumber).toInt() * 8 + 8;
            for (PADataModel *m : m_pModel)
                m->SetBytesPerCell(bytes);
            break;
        }
        default:
            break;
        }
    }
}

void PASubWindow::SelectDataStorage(int depth)
{
    if (!m_pWaveArea || !m_pWaveArea->GetCaptureLists())
        return;
    const qint64 needMiB = (qint64(depth) * (m_pWaveArea->GetCaptureLists()->m_u16SampleBytes + 8)) >> 20;
    const qint64 usableMiB = qint64(QueryMemoryStatus().availablePhysicalBytes / 1024 * 8 / 10 / 1024);
    m_pWaveArea->SelectSampleStorage(needMiB > usableMiB);
}

void PASubWindow::ClearWaveform()
{
    if (!m_pWaveArea)
        return;
    m_pWaveArea->WaitDataIdle();
    m_pWaveArea->onClearWaveformEx();
    m_pWaveArea->ClearBusy();
}

void PASubWindow::onProtocolSetting()
{
    for (int t = 0; t < m_iTableCount; ++t) {
        if (m_search[size_t(t)])
            m_search[size_t(t)]->Search()->Abort();
        m_pFilter[size_t(t)]->RequestStop();
    }
    if (m_pWaveArea)
        m_pWaveArea->SetDecodeRunning(0);
    m_fSettingDlg = true;
    for (QTimer &t : m_HintTimer)
        t.stop();
    for (int t = 0; t < 2; ++t) {
        PAClearStatTree(m_savedStat[size_t(t)]);
        if (const PAStatList *stat = m_pSession->GetStatData(t))
            PACopyStatTree(m_savedStat[size_t(t)], *stat);
    }
    m_fModeSettingsSaved = false;
    SaveModeSettings(true);
    if (cPAFWData *fw = m_pSession->GetFwData())
        fw->ExchangeMarks(m_savedMarks, true);

    auto dialog = std::make_unique<RQT_PAProtocolDlg>(this);
    // A window without device has no protocols to offer: nothing is shown and nothing changes.
    if (DeviceSlot(0) >= kNoDevice) {
        dialog.reset();
        m_fSettingDlg = false;
        return;
    }
    const int answer = modalDialogs().execDialog(*dialog);
    dialog.reset();
    if (answer != QDialog::Accepted) {
        ResetFilterSettings();
        ReapplyFilterState();
        // The dialog re-created the module of the window's protocol: its statistics and marks
        // come back from the copies.
        for (int t = 0; t < 2; ++t) {
            if (PAStatList *stat = m_pSession->GetStatData(t)) {
                PAClearStatTree(*stat);
                PACopyStatTree(*stat, m_savedStat[size_t(t)]);
            }
            PAClearStatTree(m_savedStat[size_t(t)]);
        }
        if (cPAFWData *fw = m_pSession->GetFwData())
            fw->ExchangeMarks(m_savedMarks, false);
        m_fSettingDlg = false;
        return;
    }

    SaveModeSettings(false);
    const int index = m_pSettings ? m_pSettings->IndexOf(uint32_t(ProtocolId())) : -1;
    if (auto *field = qobject_cast<QLabel *>(m_statusFields.value(ps::kProtocolField)); field && index >= 0)
        field->setText(m_pSettings->Name(index));
    m_pUi->detialEdit->clear();
    m_pUi->detailEdit2->clear();
    if (index >= 0)
        m_pSettings->FreeStatTrees(index);
    for (int t = 0; t < 2; ++t)
        PAClearStatTree(m_savedStat[size_t(t)]);
    for (int kind = 0; kind < PASideLists::kKinds; ++kind)
        m_pSideLists->ResetRecordLists(kind);
    m_pUi->navTreeWidget->clear();
    m_pUi->statTreeWidget->clear();
    On_DataChange();
    On_LargeDataChange();
    ApplyWaveformMode();
    const auto *field = m_pToolBar->findChild<QComboBox *>(QStringLiteral("bnPaSearchSelect"));
    emit m_pToolBar->sig_bnSearchChange(QString(), nullptr, field ? std::max(0, field->currentIndex()) : 0);
    SetTableCount(m_iTableCount);
    m_fSettingDlg = false;
}

bool PASubWindow::RebuildProtocolModule()
{
    // Nothing may be inside the old module while it goes: the searches are halted and the filter
    // workers, which ask its filter of every record, ended.
    for (int t = 0; t < 2; ++t) {
        if (m_search[size_t(t)])
            m_search[size_t(t)]->Search()->Abort();
        m_pFilter[size_t(t)]->StopFilter();
    }
    constexpr int kFilterBlockMax = 32768;
    std::vector<uint8_t> block(size_t(PAProtocolSettingsSet::kMaxBlockSize), 0);
    const int size = m_pSession->HasModule() ? m_pSession->GetParamBlock(block.data(), int(block.size())) : 0;
    std::vector<uint8_t> filters[2];
    std::array<PAStatList, 2> stats;
    QList<uint32_t> marks[2];
    if (m_pSession->HasModule()) {
        for (int t = 0; t < 2; ++t) {
            filters[t].assign(size_t(kFilterBlockMax), 0);
            filters[t].resize(size_t(std::max(0, m_pSession->GetFilterBlock(filters[t].data(), kFilterBlockMax, t))));
            if (const PAStatList *stat = m_pSession->GetStatData(t))
                PACopyStatTree(stats[size_t(t)], *stat);
        }
        if (cPAFWData *fw = m_pSession->GetFwData())
            fw->ExchangeMarks(marks, true);
    }
    const int tables = m_pSession->Create(uint32_t(ProtocolId()));
    if (tables > 0) {
        // What the user set and what the last capture counted stay with the window.
        if (size > 0)
            m_pSession->SetParamBlock(block.data());
        for (int t = 0; t < 2; ++t) {
            if (!filters[t].empty())
                m_pSession->SetFilterBlock(filters[t].data(), t);
            if (PAStatList *stat = m_pSession->GetStatData(t)) {
                PAClearStatTree(*stat);
                PACopyStatTree(*stat, stats[size_t(t)]);
            }
        }
        if (cPAFWData *fw = m_pSession->GetFwData())
            fw->ExchangeMarks(marks, false);
    }
    for (PAStatList &s : stats)
        PAClearStatTree(s);
    return tables > 0;
}

void PASubWindow::AdoptRebuiltModule()
{
    if (!m_pSession->HasModule())
        return;
    // As SetModel, without emptying the stores: the last capture's records stay in view.
    if (m_iDisplayKind == 1) {
        ShowGraphicItem();
    } else {
        SetCurrProtocolFieldInfo();
        ResetFilterModel();
        SetModelConnect();   // also makes the filter pane's widgets on the new module
    }
    ReapplyFilterState();
    SetPcapButton();
}

void PASubWindow::ReapplyFilterState()
{
    if (m_pModel[0])
        m_pSession->PrepareDecode(m_pModel[0]->Store(), m_pWaveArea ? m_pWaveArea->GetCaptureLists() : nullptr,
                                  nullptr, m_pModel[1] ? m_pModel[1]->Store() : nullptr);
    if (!m_pSettings)
        return;
    const int table = m_fSharedStore ? 0 : m_iCurrentTable;
    if (const uint8_t *stored = m_pSettings->FindExtraBlock(uint32_t(ProtocolId()), table))
        m_pSession->SetFilterBlock(stored, table);
    emit sig_FilterUpdate2UI();
}
