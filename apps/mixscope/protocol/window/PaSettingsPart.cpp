// The window's side of the protocol settings dialog: saving and putting back what the dialog's
// browsing disturbs (the workers, statistics, trigger marks and mode settings), and the steps of
// making a protocol the window's own (module and table count, waveform kind, display kind).
#include "apps/mixscope/protocol/window/PaSettingsPart.h"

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
// SaveModeSettings copies this many bytes into and out of the window's buffer, so a changed
// carried length stops the build here instead of overrunning it.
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

// Once a settings set exists it is assigned in place, so its address stays the same for whoever
// holds a pointer to it. Only the first call constructs one, and that one is tied to the window's
// session.
void PaSettingsPart::AssignProtocolSettings(const PAProtocolSettingsSet &settings)
{
    if (win.m_pSettings)
        *win.m_pSettings = settings;
    else
        win.m_pSettings = std::make_unique<PAProtocolSettingsSet>(win.m_pSession.get(), settings);
}

// Two records or fewer do not count: a modified window with 2 records gives false, with 3 it gives
// true.
bool PaSettingsPart::HasModifiedRecords() { return win.IsModified() && win.m_pModel[0] && win.m_pModel[0]->RecordCount() > 2; }

// Emits the tool bar's own signal, so saving takes the route of the save button. No result comes
// back to the caller.
void PaSettingsPart::SaveModifiedRecords() { emit win.m_pToolBar->sig_bnSaveFile_clicked(); }

// Creates the module first and touches the window only if that gave at least one table, so on
// false the table count and menu stay as they were.
bool PaSettingsPart::SelectProtocol(PAProtocolSession *session, int id)
{
    const int tables = session->Create(uint32_t(id));
    if (tables == 0)
        return false;
    // One port shows the first store in both tables; two keep a store each.
    win.SetTableCount(tables);
    if (tables == 1) {
        emit win.sig_TableView_Show(1);
        emit win.sig_ChangeWindowMenu(QStringList());
    } else {
        emit win.sig_TableView_Show(0);
        QStringList texts;
        if (tables == 2)
            session->GetItemTexts(2, texts);
        emit win.sig_ChangeWindowMenu(texts);
    }
    return true;
}

// The id picks the kind handed to the tool bar: 330 gives 2 as primary but 0 as secondary, 310
// gives 0 as primary and 1 as secondary, and an id in neither group gives 0.
void PaSettingsPart::SetFWID(uint32_t dwID, bool fSecondary)
{
    win.SetProtocolId(int(dwID));
    int kind = 0;
    if (ps::NoWaveformSupport(dwID) && !fSecondary)
        kind = 2;
    else if (dwID == 310 || dwID == 340 || dwID == 320)
        kind = fSecondary ? 1 : 0;
    win.m_pToolBar->SetFwId(kind, int(dwID));
}

// The pointer is nulled after the delete, so a second call is harmless and RestoreGraphicItem
// hands the session null rather than a dangling pointer.
void PaSettingsPart::ClearGraphicItem()
{
    delete win.m_pGraphicContainer;
    win.m_pGraphicContainer = nullptr;
}

void PaSettingsPart::RestoreGraphicItem() { win.m_pSession->AttachChart(win.m_pGraphicContainer); }

// Called with true before the settings dialog and with false after it is accepted. The protocol id
// is read anew each time, so the saved range may land in another protocol's block. A missing
// block, or one too short to hold the whole range, is left alone.
void PaSettingsPart::SaveModeSettings(bool fSave)
{
    if (!win.m_pSettings)
        return;
    const uint32_t id = uint32_t(win.ProtocolId());
    const uint8_t *stored = win.m_pSettings->FindParamBlock(id);
    const int size = win.m_pSettings->ParamBlockSize(id);
    if (!stored || size < ps::kModeSettingsOffset + ps::kModeSettingsBytes)
        return;
    if (fSave) {
        std::memcpy(win.m_savedModeSettings, stored + ps::kModeSettingsOffset, ps::kModeSettingsBytes);
        win.m_fModeSettingsSaved = true;
        return;
    }
    if (!win.m_fModeSettingsSaved)
        return;
    // The whole block is copied and only the carried range replaced, so the other bytes stay those
    // of the current protocol. The copy also keeps StoreParamBlock from being fed a pointer
    // obtained from the set it writes to.
    std::vector<uint8_t> block(stored, stored + size);
    std::memcpy(block.data() + ps::kModeSettingsOffset, win.m_savedModeSettings, ps::kModeSettingsBytes);
    win.m_pSettings->StoreParamBlock(id, block.data(), size);
}

// The rate is the 8 bytes at offset 16 of the module's parameter block, hence the minimum length
// of 24; a shorter block gives 0. The memcpy avoids an unaligned read.
qint64 PaSettingsPart::GetSampleRate()
{
    std::vector<uint8_t> block(size_t(PAProtocolSettingsSet::kMaxBlockSize), 0);
    if (win.m_pSession->GetParamBlock(block.data(), int(block.size())) < 24)
        return 0;
    qint64 rate = 0;
    std::memcpy(&rate, block.data() + 16, sizeof rate);
    return rate;
}

void PaSettingsPart::ApplyEnvSettings(QList<int> ids)
{
    for (const int id : ids) {
        switch (id) {
        case ps::kEnvViewSettings:
            if (win.m_pWaveArea)
                win.m_pWaveArea->ApplyEnvSettings();
            break;
        case ps::kEnvTimestampMode:
            for (PADataModel *m : win.m_pModel)
                m->RefreshTimeMode();
            break;
        case ps::kEnvReportByteNumber: {
            // A stored value of 0 gives 8 bytes per cell, 3 gives 32.
            const int bytes = EnvSettingValue(ps::kEnvReportByteNumber).toInt() * 8 + 8;
            for (PADataModel *m : win.m_pModel)
                m->SetBytesPerCell(bytes);
            break;
        }
        default:
            break;
        }
    }
}

// Compares the capture's estimated size with 80 % of the free physical memory. For 104857600
// samples of 2 bytes the need is 104857600 x 10 bytes = 1000 MiB; with 1 GiB free, 819 MiB are
// usable, so true is passed on. Depth is widened before multiplying because the product can exceed
// an int.
void PaSettingsPart::SelectDataStorage(int depth)
{
    if (!win.m_pWaveArea || !win.m_pWaveArea->GetCaptureLists())
        return;
    const qint64 needMiB = (qint64(depth) * (win.m_pWaveArea->GetCaptureLists()->m_u16SampleBytes + 8)) >> 20;
    const qint64 usableMiB = qint64(QueryMemoryStatus().availablePhysicalBytes / 1024 * 8 / 10 / 1024);
    win.m_pWaveArea->SelectSampleStorage(needMiB > usableMiB);
}

void PaSettingsPart::ClearWaveform()
{
    if (!win.m_pWaveArea)
        return;
    // The wait comes first so that clearing does not start while the waveform area is still busy
    // with its data.
    win.m_pWaveArea->WaitDataIdle();
    win.m_pWaveArea->onClearWaveformEx();
    win.m_pWaveArea->ClearBusy();
}

// Halts the background work, copies aside what browsing in the dialog disturbs, runs the dialog,
// then either puts the copies back (cancelled) or drops them and resets the views (accepted).
// m_fSettingDlg is set for that whole span, so each way out has to clear it, including any return
// added later.
void PaSettingsPart::onProtocolSetting()
{
    for (int t = 0; t < win.m_iTableCount; ++t) {
        if (win.m_search[size_t(t)])
            win.m_search[size_t(t)]->Search()->Abort();
        win.m_pFilter[size_t(t)]->RequestStop();
    }
    if (win.m_pWaveArea)
        win.m_pWaveArea->SetDecodeRunning(0);
    win.m_fSettingDlg = true;
    for (QTimer &t : win.m_HintTimer)
        t.stop();
    for (int t = 0; t < 2; ++t) {
        // Emptied even when the session has no statistics for this table, so a tree left from an
        // earlier dialog cannot be restored later.
        PAClearStatTree(win.m_savedStat[size_t(t)]);
        if (const PAStatList *stat = win.m_pSession->GetStatData(t))
            PACopyStatTree(win.m_savedStat[size_t(t)], *stat);
    }
    // SaveModeSettings(true) can return without saving. Clearing the flag first keeps the bytes of
    // an earlier dialog from being written back after this one.
    win.m_fModeSettingsSaved = false;
    win.SaveModeSettings(true);
    if (cPAFWData *fw = win.m_pSession->GetFwData())
        fw->ExchangeMarks(win.m_savedMarks, true);

    auto dialog = std::make_unique<RQT_PAProtocolDlg>(&win);
    // A window without device has no protocols to offer: nothing is shown and nothing changes.
    if (win.DeviceSlot(0) >= PASubWindow::kNoDevice) {
        dialog.reset();
        win.m_fSettingDlg = false;
        return;
    }
    const int answer = modalDialogs().execDialog(*dialog);
    // The dialog is destroyed before either branch goes on to work with the session and the
    // window.
    dialog.reset();
    if (answer != QDialog::Accepted) {
        win.ResetFilterSettings();
        win.ReapplyFilterState();
        // The dialog re-created the module of the window's protocol: its statistics and marks
        // come back from the copies.
        for (int t = 0; t < 2; ++t) {
            if (PAStatList *stat = win.m_pSession->GetStatData(t)) {
                PAClearStatTree(*stat);
                PACopyStatTree(*stat, win.m_savedStat[size_t(t)]);
            }
            PAClearStatTree(win.m_savedStat[size_t(t)]);
        }
        if (cPAFWData *fw = win.m_pSession->GetFwData())
            fw->ExchangeMarks(win.m_savedMarks, false);
        win.m_fSettingDlg = false;
        return;
    }

    // By now ProtocolId() may name a newly chosen protocol. An index of -1, for no settings or an
    // unknown id, leaves the status bar name and the stored statistics trees alone.
    win.SaveModeSettings(false);
    const int index = win.m_pSettings ? win.m_pSettings->IndexOf(uint32_t(win.ProtocolId())) : -1;
    if (auto *field = qobject_cast<QLabel *>(win.m_statusFields.value(ps::kProtocolField)); field && index >= 0)
        field->setText(win.m_pSettings->Name(index));
    win.m_pUi->detialEdit->clear();
    win.m_pUi->detailEdit2->clear();
    if (index >= 0)
        win.m_pSettings->FreeStatTrees(index);
    for (int t = 0; t < 2; ++t)
        PAClearStatTree(win.m_savedStat[size_t(t)]);
    for (int kind = 0; kind < PASideLists::kKinds; ++kind)
        win.m_pSideLists->ResetRecordLists(kind);
    win.m_pUi->navTreeWidget->clear();
    win.m_pUi->statTreeWidget->clear();
    win.On_DataChange();
    win.On_LargeDataChange();
    win.ApplyWaveformMode();
    // The search is reset with an empty text. A missing combo box, or one with nothing selected
    // (index -1), counts as entry 0.
    const auto *field = win.m_pToolBar->findChild<QComboBox *>(QStringLiteral("bnPaSearchSelect"));
    emit win.m_pToolBar->sig_bnSearchChange(QString(), nullptr, field ? std::max(0, field->currentIndex()) : 0);
    win.SetTableCount(win.m_iTableCount);
    win.m_fSettingDlg = false;
}

// Carries the parameter block, both filter blocks, the statistics and the marks across in local
// copies, since Create replaces the module they are read from. Returns false when Create yields no
// table; nothing is put back then.
bool PaSettingsPart::RebuildProtocolModule()
{
    // Nothing may be inside the old module while it goes: the searches are halted and the filter
    // workers, which ask its filter of every record, ended.
    for (int t = 0; t < 2; ++t) {
        if (win.m_search[size_t(t)])
            win.m_search[size_t(t)]->Search()->Abort();
        win.m_pFilter[size_t(t)]->StopFilter();
    }
    constexpr int kFilterBlockMax = 32768;
    std::vector<uint8_t> block(size_t(PAProtocolSettingsSet::kMaxBlockSize), 0);
    // Without an old module the size stays 0, and the new module keeps the parameters it was
    // created with.
    const int size = win.m_pSession->HasModule() ? win.m_pSession->GetParamBlock(block.data(), int(block.size())) : 0;
    std::vector<uint8_t> filters[2];
    std::array<PAStatList, 2> stats;
    QList<uint32_t> marks[2];
    if (win.m_pSession->HasModule()) {
        for (int t = 0; t < 2; ++t) {
            filters[t].assign(size_t(kFilterBlockMax), 0);
            // A result of 0 or less leaves an empty vector, which later means that SetFilterBlock
            // is skipped for this table.
            filters[t].resize(size_t(std::max(0, win.m_pSession->GetFilterBlock(filters[t].data(), kFilterBlockMax, t))));
            if (const PAStatList *stat = win.m_pSession->GetStatData(t))
                PACopyStatTree(stats[size_t(t)], *stat);
        }
        if (cPAFWData *fw = win.m_pSession->GetFwData())
            fw->ExchangeMarks(marks, true);
    }
    const int tables = win.m_pSession->Create(uint32_t(win.ProtocolId()));
    if (tables > 0) {
        // What the user set and what the last capture counted stay with the window.
        if (size > 0)
            win.m_pSession->SetParamBlock(block.data());
        for (int t = 0; t < 2; ++t) {
            if (!filters[t].empty())
                win.m_pSession->SetFilterBlock(filters[t].data(), t);
            if (PAStatList *stat = win.m_pSession->GetStatData(t)) {
                PAClearStatTree(*stat);
                PACopyStatTree(*stat, stats[size_t(t)]);
            }
        }
        if (cPAFWData *fw = win.m_pSession->GetFwData())
            fw->ExchangeMarks(marks, false);
    }
    // Runs after a failed Create too, so the local trees are emptied on both outcomes.
    for (PAStatList &s : stats)
        PAClearStatTree(s);
    return tables > 0;
}

// Follows a successful RebuildProtocolModule and does nothing without a module. The field info,
// filter model and connections are renewed before ReapplyFilterState, whose closing signal tells
// the filter interface to update.
void PaSettingsPart::AdoptRebuiltModule()
{
    if (!win.m_pSession->HasModule())
        return;
    // As SetModel, without emptying the stores: the last capture's records stay in view.
    if (win.m_iDisplayKind == 1) {
        win.ShowGraphicItem();
    } else {
        win.SetCurrProtocolFieldInfo();
        win.ResetFilterModel();
        win.SetModelConnect();   // also makes the filter pane's widgets on the new module
    }
    win.ReapplyFilterState();
    win.SetPcapButton();
}

// Prepares the session with the current stores, then loads the stored filter block into the
// module. Without settings it returns before the signal; without a stored block the module's
// filter is left as it is, but the signal still goes out.
void PaSettingsPart::ReapplyFilterState()
{
    if (win.m_pModel[0])
        win.m_pSession->PrepareDecode(win.m_pModel[0]->Store(), win.m_pWaveArea ? win.m_pWaveArea->GetCaptureLists() : nullptr,
                                  nullptr, win.m_pModel[1] ? win.m_pModel[1]->Store() : nullptr);
    if (!win.m_pSettings)
        return;
    // With a shared store, table 0's filter is used whichever table is current.
    const int table = win.m_fSharedStore ? 0 : win.m_iCurrentTable;
    if (const uint8_t *stored = win.m_pSettings->FindExtraBlock(uint32_t(win.ProtocolId()), table))
        win.m_pSession->SetFilterBlock(stored, table);
    emit win.sig_FilterUpdate2UI();
}
