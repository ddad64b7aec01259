// A logger part read back as a window: the settings and columns its capture wrote at its head,
// the logger header, then the device's raw stream decoded chunk by chunk as the capture's own
// decoding would have, in parts of the records the memory can hold.
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/protocol/window/PaWindowThread.h"

#include "apps/mixscope/protocol/capture/PACapture.h"
#include "apps/mixscope/protocol/capture/PACaptureUI.h"
#include "apps/mixscope/protocol/models/PADataModel.h"
#include "apps/mixscope/protocol/modes/PALoggerFileHeader.h"
#include "apps/mixscope/protocol/modes/cPALogger.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/archive/PAProtocolSettingsSet.h"
#include "apps/mixscope/protocol/session/PASettingsFolder.h"
#include "apps/mixscope/subwindow/MainWindowDoor.h"
#include "apps/mixscope/subwindow/SubWindowHost.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "common/stream/jXDataStream.h"
#include "core/data/CaptureLists.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <memory>

namespace {

constexpr int kProgressEnd = 9500;
constexpr uint64_t kRecordLimitWithWaveform = 250000;
constexpr uint64_t kRecordLimit = 17510400;
constexpr int64_t kLowMemoryMiB = 2000;

} // namespace

bool PASubWindow::LoadLoggerFile(jXDataStream *stream)
{
    jXDataStream &s = *stream;
    if (m_pSettings) {
        if (!m_pSettings->Load(s))
            return false;
        bool columns = false;
        OnThreadOf(this, [&] {
            ApplyLoadedSettings();
            columns = SaveColumns(s, false);
        });
        if (!columns)
            return false;
    }
    SetFileNameOnly(ProjectNameFromLogName(GetFileName()));

    uint8_t head[PALoggerFileHeader::kSize];
    if (s.readRawData(reinterpret_cast<char *>(head), int(sizeof head)) != int(sizeof head))
        return false;
    // The logger page is a widget of the window: made and read on the window's thread.
    bool accepted = false;
    PALoggerFileHeader header;
    OnThreadOf(this, [&] {
        accepted = LoggerPage()->LoadHeader(head, sizeof head);
        header = LoggerPage()->Header();
    });
    if (!accepted)
        return false;
    const int64_t dataSize = int64_t(std::min<uint64_t>(header.FileSize(), uint64_t(INT64_MAX)));

    MainWindowDoor *main = dynamic_cast<MainWindowDoor *>(MainWindow());
    auto usableMiB = [main] { return main ? int64_t(main->UsableMemoryKB()) / 1024 : INT64_MAX; };
    CaptureLists *lists = m_pWaveArea ? m_pWaveArea->GetCaptureLists() : nullptr;
    OnThreadOf(this, [&] {
        if (m_pWaveArea)
            m_pWaveArea->SelectSampleStorage(usableMiB() < 3 * (dataSize / 1048576));
        for (PADataModel *model : m_pModel)
            if (model)
                model->SetStartTime(header.Start());
    });

    PADataModel *second = (m_pModel[1] && !m_fSharedStore) ? m_pModel[1] : nullptr;
    auto capture = std::make_unique<PACapture>(m_pSession.get(), m_pModel[0], lists, second);
    const int step = kProgressEnd / PACapture::ChunkCount(dataSize);
    m_iWindowTag = kWindowTag;
    OnThreadOf(this, [&] {
        AddMarkerRow(QStringLiteral("Capture Started"));
        capture->BeginFileDecode();
        SetCurrProtocolFieldInfo();
    });
    const uint32_t id = uint32_t(ProtocolId());
    const bool withWaveform = m_pSettings && m_pSettings->HasParamBlock(id) &&
                              m_pSettings->ParamBlockSize(id) > PAParamBlock::kLaSideCapture &&
                              m_pSettings->FindParamBlock(id)[PAParamBlock::kLaSideCapture] != 0;
    const uint64_t limit = withWaveform ? kRecordLimitWithWaveform : kRecordLimit;
    if (m_pWaveArea)
        m_pWaveArea->WaitDataIdle();

    uint64_t total = 0;
    bool diskFull = false;
    for (int chunk = 1; capture->DecodeFileChunk(stream) && !fCancelLoad; ++chunk) {
        if (chunk % 10 == 0) {
            m_progress.store(std::min(kProgressEnd, m_progress.load() + 10 * step));
            ShowExportProgress(int(std::min<uint64_t>(total + m_pModel[0]->RecordCount(), INT32_MAX)), false);
            QCoreApplication::processEvents();
            if (!PAWorkingFolderHasSpace()) {
                diskFull = true;
                break;
            }
        }
        if (main)
            main->UpdateMemoryStatus();
        if (m_pModel[0]->RecordCount() > limit || usableMiB() < kLowMemoryMiB) {
            // The part so far becomes a project of its own; the next one starts empty.
            SetModified(true);
            total += m_pModel[0]->RecordCount();
            WaitCaptureDirectory(false);
            if (lists) {
                CaptureWriteHold hold = m_pWaveArea->HoldCaptureLists();
                lists->Clear();
            }
            ShowExportProgress(int(std::min<uint64_t>(total, INT32_MAX)), false);
            if (auto *window = dynamic_cast<QObject *>(MainWindow()))
                QMetaObject::invokeMethod(window, "sig_OnFileNameChange", Qt::QueuedConnection, Q_ARG(bool, true),
                                          Q_ARG(QString, GetFileName()));
            m_progress.store(std::min(kProgressEnd, m_progress.load() + step));
        }
    }

    SetModified(true);
    WaitCaptureDirectory(true);
    OnThreadOf(this, [&] {
        AddMarkerRow(fCancelLoad ? QStringLiteral("Break by User")
                                 : diskFull ? QStringLiteral("Disk space less then 100MB")
                                            : QStringLiteral("Capture Stopped"));
    });
    capture.reset();
    if (m_pWaveArea) {
        m_pWaveArea->WaitDataIdle();
        PACaptureUI::BuildSummaryLists(lists, m_pWaveArea->GetCaptureSummary());
        m_pWaveArea->ClearBusy();
    }
    m_progress.store(kProgressEnd);
    ShowExportProgress(int(std::min<uint64_t>(total + m_pModel[0]->RecordCount(), INT32_MAX)), false);
    return true;
}

void PASubWindow::WaitCaptureDirectory(bool fLastFile)
{
    if (CaptureLists *lists = m_pWaveArea ? m_pWaveArea->GetCaptureLists() : nullptr)
        lists->PrepareForRead();
    // The hand-over runs on the window's thread and returns once the part is saved, so the
    // busy flag is never read while the window still writes it.
    bool busy = true;
    OnThreadOf(this, [&] { DoDir_PauseCaptureRunning(&busy, fLastFile); });
    m_fLoaded = true;
}

void PASubWindow::DoDir_PauseCaptureRunning(bool *pBusyFlag, bool fLastFile)
{
    fCancelLoad = false;
    if (!fLastFile) {
        // A finished part is kept as a project before the tables make room for the next; the
        // last part stays in the window, marked modified, for the user to keep.
        if (MainWindowDoor *main = dynamic_cast<MainWindowDoor *>(MainWindow()))
            main->AutoSaveActiveWindow();
        for (int t = 0; t < 2; ++t)
            ResetTableRows(t);
        m_pSession->ResetDecode();
        ReapplyFilterState();
        RefreshTables();
        AddMarkerRow(QStringLiteral("Repetitive %1 times").arg(RepeatCounter() + 1));
        SetModified(true);
    }
    if (pBusyFlag)
        *pBusyFlag = false;
}
