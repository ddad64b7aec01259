// The window's swap data: the capture lists with the trigger and capture times, written while
// another window is active and read back when this one is active again.
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"

#include "core/data/CaptureLists.h"
#include "apps/mixscope/data/CaptureSummary.h"
#include "core/data/StorageRule.h"
#include "apps/mixscope/files/loader/WaveFileLoader.h"
#include "apps/mixscope/widgets/cursormeas/LaCursorMeas.h"
#include "core/data/AnalogChannelData.h"
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/logicanalyser/window/Ui_LaSubWindow.h"
#include "apps/mixscope/logicanalyser/window/WindowLayoutRecord.h"
#include "apps/mixscope/reports/LaMeasReport.h"
#include "apps/mixscope/reports/custom/LaCustomizeRptHandler.h"
#include "apps/mixscope/reports/timingcheck/LaTimingMeasReport.h"
#include "apps/mixscope/subwindow/ProjectFileState.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "common/stream/jXDataStream.h"

#include <QFileInfo>
#include <QScopedValueRollback>
#include <QThread>
#include <QToolBar>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace {

constexpr qint32 kSwapMagic = 0x4C415357; // "LASW"
constexpr uint64_t kChunkEntries = 65536;
constexpr uint16_t kMaxSampleBytes = 4096;

constexpr qulonglong kOpenEnd = ~0ull;

void SetError(char *errorText, const char *text)
{
    if (errorText)
        qstrncpy(errorText, text, 256);
}

} // namespace

// The section without its data is also the settings snapshot: the view and the capture engine
// write their settings only, the timing report's block is left out and the layout is always the
// current one.
bool LaSubWindow::SaveSettings(jXDataStream *stream)
{
    bool viewOk = true;
    WriteSection(*stream, true, kOpenEnd, kOpenEnd, &viewOk, nullptr);
    return true;
}

void LaSubWindow::WriteSection(jXDataStream &stream, bool settingsOnly, qulonglong startTS, qulonglong endTS,
                               bool *viewOk, char *errorText)
{
    std::atomic<int> *progress = GetProgressPtr();
    stream << kSectionVersion << qint64(m_i32ZoomSel);
    // While the software glitch filter is active the view saves its output's size, else 0.
    const int filterSize = int(std::min<qint64>(m_pCapture->SWFilterOutputSize(), std::numeric_limits<int>::max()));
    *viewOk = m_pWaveArea->onSaveLAW(&stream, settingsOnly, progress, startTS, endTS, filterSize, &fCancelLoad);
    if (!*viewOk) {
        if (errorText && !*errorText)
            SetError(errorText, fCancelLoad ? "The save was cancelled" : "The waveform could not be written");
        return;
    }
    qint64 first = -1, last = -1;
    if (!settingsOnly && !m_pWaveArea->GetAnalogSaveRange(qint64(startTS), qint64(endTS), &first, &last))
        first = last = -1;
    m_pCapture->SaveCaptureState(&stream, progress, settingsOnly, first, last);

    m_pCursorMeas->WriteSettings(&stream);
    std::lock_guard<std::mutex> lock(m_StagedMutex);
    if (m_Staged.staged && !m_Staged.meas.isEmpty()) {
        stream.writeRawData(m_Staged.meas.constData(), m_Staged.meas.size());
    } else if (m_pMeasReport) {
        m_pMeasReport->SaveItems(stream, !m_fWritingSnapshot);
    } else {
        LaMeasReport empty;
        empty.SaveItems(stream);
    }
    m_pCustRpt->SaveColumns(stream);

    QByteArray timing;
    if (!settingsOnly) {
        if (m_Staged.staged && m_Staged.hasTiming) {
            timing = m_Staged.timing;
        } else {
            jXDataStream payload(&timing, QIODevice::WriteOnly);
            if (m_pTimingReport) {
                m_pTimingReport->SaveToStream(payload);
            } else {
                LaTimingMeasReport empty;
                empty.SaveToStream(payload);
            }
        }
    }
    const WindowLayoutRecord layout = !settingsOnly && m_pStoredLayout
                                          ? *m_pStoredLayout
                                          : CurrentLayout(window(), m_pUi->toolBar->isVisible(), m_pUi->splitter);
    WriteSectionTail(stream, m_iReportKind, settingsOnly ? nullptr : &timing, layout);
}

bool LaSubWindow::SaveToStream(jXDataStream *stream, bool fSwap, bool, int startCursor, int endCursor,
                               char *errorText)
{
    if (!fSwap) {
        SetProgress(0);
        const CURSOR_INFO &cursors = m_pWaveArea->CursorInfo();
        qulonglong startTS = CursorTimeStamp(cursors, startCursor);
        qulonglong endTS = CursorTimeStamp(cursors, endCursor);
        if (startTS != kOpenEnd && endTS != kOpenEnd && endTS < startTS)
            std::swap(startTS, endTS);
        // Without the caller's buffer a failure still has somewhere to say why.
        char ownText[256] = {};
        char *text = errorText ? errorText : ownText;
        bool viewOk = true;
        WriteSection(*stream, false, startTS, endTS, &viewOk, text);
        if (!viewOk || stream->status() != jXDataStream::Ok)
            return false;
        QByteArray snapshot;
        jXDataStream settings(&snapshot, QIODevice::WriteOnly);
        const QScopedValueRollback<bool> writing(m_fWritingSnapshot, true);
        if (SaveSettings(&settings)) {
            settings.finish();
            m_SettingsSnapshot = snapshot;
        }
        SetProgress(9500);
        return true;
    }
    SetProgress(0);
    ResetTransitionReport();
    CaptureLists *lists = m_pWaveArea->GetCaptureLists();
    const uint16_t bytes = lists->m_u16SampleBytes;
    const uint64_t count = lists->EntryCount();
    *stream << kSwapMagic << bytes << static_cast<quint64>(count) << static_cast<qint64>(m_pWaveArea->GetTriggerTimeStamp())
            << static_cast<qint64>(m_pWaveArea->GetCaptureTime());
    std::vector<char> chunk;
    for (uint64_t first = 0; first < count && stream->status() == jXDataStream::Ok; first += kChunkEntries) {
        const uint64_t n = std::min<uint64_t>(kChunkEntries, count - first);
        chunk.resize(n * (8 + bytes));
        char *p = chunk.data();
        for (uint64_t i = first; i < first + n; ++i) {
            qToLittleEndian<quint64>(lists->TimeStamp(i), p);
            std::memcpy(p + 8, lists->Sample(i), bytes);
            p += 8 + bytes;
        }
        stream->writeRawData(chunk.data(), static_cast<int>(chunk.size()));
    }
    // The analog records go with the samples; they are let go (ReleaseCaptureData) only once the
    // caller knows the file holds them.
    if (stream->status() == jXDataStream::Ok)
        m_pCapture->SaveAnalogData(stream, false, GetProgressPtr());
    // A write that did not reach the file keeps the data: the caller frees them only on success.
    if (stream->status() != jXDataStream::Ok) {
        SetError(errorText, "The capture could not be written to the swap file");
        return false;
    }
    // An identity not remembered yet is the attached device's, so that a window swapped out
    // while its device is away takes back only that device.
    for (int i = 0; i < DeviceCount(); ++i)
        if (SavedSerial(i).isEmpty() && !SerialNumber(i).isEmpty())
            SetSavedSerial(i, SerialNumber(i));
    SetProgress(9500);
    return true;
}

bool LaSubWindow::LoadFromStream(jXDataStream *stream, bool fSwap)
{
    if (!fSwap)
        return LoadSection(*stream);
    m_LoadResult[0] = 0;
    m_fTakeSnapshot = true;
    ResetTransitionReport();
    SetProgress(1000);
    m_fSwappedIn = true;
    qint32 magic = 0;
    uint16_t bytes = 0;
    quint64 count = 0;
    qint64 trigger = 0, captureTime = 0;
    *stream >> magic >> bytes >> count >> trigger >> captureTime;
    if (stream->status() != jXDataStream::Ok || magic != kSwapMagic || bytes == 0 || bytes > kMaxSampleBytes)
        return false;
    CaptureLists *lists = m_pWaveArea->GetCaptureLists();
    {
        // The swap-in refills the lists on the busy dialog's worker while the GUI thread may draw.
        const CaptureWriteHold hold = m_pWaveArea->HoldCaptureLists();
        lists->Clear();
        lists->SetChannelBits(static_cast<uint16_t>(bytes * 8));
        if (lists->m_u16SampleBytes != bytes)
            return false;
        // The entries arrive chunk by chunk, so a count larger than the file holds allocates no
        // more than the file's bytes.
        std::vector<char> chunk;
        for (uint64_t first = 0; first < count; first += kChunkEntries) {
            const uint64_t n = std::min<uint64_t>(kChunkEntries, count - first);
            chunk.resize(n * (8 + bytes));
            if (stream->readRawData(chunk.data(), static_cast<int>(chunk.size())) != static_cast<int>(chunk.size())) {
                lists->Clear();
                return false;
            }
            const char *p = chunk.data();
            for (uint64_t i = 0; i < n; ++i, p += 8 + bytes)
                lists->AppendEntry(qFromLittleEndian<quint64>(p), reinterpret_cast<const uint8_t *>(p + 8));
        }
        lists->PrepareForRead();
        if (!m_pCapture->LoadAnalogData(stream, GetProgressPtr())) {
            lists->Clear();
            return false;
        }
        m_pWaveArea->GetCaptureSummary()->Build(*lists);
    }
    m_pCapture->SetCaptureLists(lists);
    m_pCapture->AfterLoad();
    HandAnalogListsToView();
    m_pWaveArea->onUpdateCaptureTime(static_cast<qulonglong>(captureTime));
    m_pWaveArea->onTrigCursorPosChanged(static_cast<qulonglong>(trigger), trigger >= 0);
    m_pWaveArea->ReloadDisplay(true);
    SetProgress(9500);
    // The samples came back as they were swapped out, filtered already: the filter's settings are
    // applied again for its display, and the samples are not new to it.
    m_pCapture->SetCaptureDataPresent(lists->EntryCount() > 0);
    m_pCapture->SetNewCaptureData(false);
    m_pCapture->onSWFilterUpdate(m_pCapture->SWFilterSetting(), m_pCapture->SWFilterType(),
                                 m_pCapture->SWFilterParameter());
    return true;
}

// ---- The project section ---------------------------------------------------------------------

void LaSubWindow::MakeReportsForLoad()
{
    if (!m_pMeasReport) {
        m_pMeasReport = new LaMeasReport(this);
        connect(m_pWaveArea, &WaveformArea::sig_CursorUpdate, m_pMeasReport, &LaMeasReport::OnCursorsMoved);
    }
    if (!m_pTimingReport)
        m_pTimingReport = new LaTimingMeasReport(this);
}

void LaSubWindow::StageLoadedReports(QByteArray measBlock, bool hasTiming, QByteArray timingSettings)
{
    {
        std::lock_guard<std::mutex> lock(m_StagedMutex);
        m_Staged.staged = true;
        m_Staged.meas = std::move(measBlock);
        m_Staged.hasTiming = hasTiming;
        m_Staged.timing = std::move(timingSettings);
    }
    if (QThread::currentThread() == thread())
        AdoptLoadedReports();
    else
        QMetaObject::invokeMethod(this, [this] { AdoptLoadedReports(); }, Qt::QueuedConnection);
}

void LaSubWindow::AdoptLoadedReports()
{
    // Held while the reports change, so that a section the worker writes meanwhile reads either
    // the staged blocks or the reports that took them.
    std::lock_guard<std::mutex> lock(m_StagedMutex);
    if (!m_Staged.staged)
        return;
    MakeReportsForLoad();
    if (!m_Staged.meas.isEmpty()) {
        jXDataStream in(&m_Staged.meas, QIODevice::ReadOnly);
        m_pMeasReport->LoadItems(in);
        if (m_pMeasReport->LastLoadedTag() == LaMeasReport::kTagCurrent)
            m_pMeasReport->LoadUserInfo(in);
    }
    if (m_Staged.hasTiming) {
        jXDataStream payload(&m_Staged.timing, QIODevice::ReadOnly);
        m_pTimingReport->LoadFromStream(payload);
    }
    m_Staged = StagedReports();
}

bool LaSubWindow::LoadSection(jXDataStream &s)
{
    m_LoadResult[0] = 0;
    m_fTakeSnapshot = true;
    std::atomic<int> *progress = GetProgressPtr();
    SetProgress(1000);

    qint64 version = 0;
    s >> version;
    if (s.status() != jXDataStream::Ok || version < kOldestSection)
        return false;
    if (version > 20150922) {
        qint64 zoom = m_i32ZoomSel;
        if (version == 20150923) {
            qint32 z32 = 0;
            s >> z32;
            zoom = z32;
        } else {
            s >> zoom;
        }
        if (s.status() != jXDataStream::Ok)
            return false;
        m_i32ZoomSel = int(std::clamp<qint64>(zoom, -1, INT32_MAX));
    }

    if (m_fForeignFile) {
        if (!LoadForeignFile())
            return false;
    } else {
        if (!m_pWaveArea->onLoadLAW(&s, progress, &fCancelLoad)) {
            m_LoadResult[0] = 1;
            return false;
        }
        if (!m_pCapture->LoadCaptureState(&s, progress))
            return false;
        int zuvCount = 0, dsoCount = 0;
        const AnalogChannelData *zuv = m_pCapture->GetSeriesAnalogData(&zuvCount);
        const AnalogChannelData *dso = m_pCapture->GetDsoChannelData(&dsoCount);
        m_pWaveArea->SetAnalogData(zuv, zuvCount, nullptr, dso, dsoCount);
        if (version < 20160420 || version == 20171123) {
            m_LoadResult[2] = 1;
            ProjectFileState::of(this).formatChanged = true;
        }

        m_pCursorMeas->ReadSettings(&s);
        // The measurement block is read into a report of the load's own, and handed to the
        // window's report as bytes.
        QByteArray measBlock;
        if (version > 20160418) {
            LaMeasReport loaded;
            loaded.LoadItems(s);
            if (loaded.LastLoadedTag() == LaMeasReport::kTagCurrent)
                loaded.LoadUserInfo(s);
            jXDataStream out(&measBlock, QIODevice::WriteOnly);
            loaded.SaveItems(out);
        }
        if (version > 20180408 && !m_pCustRpt->LoadColumns(s, int32_t(version)))
            return false;
        SectionTail tail;
        if (version > 20180715) {
            if (!ReadSectionTail(s, &tail))
                return false;
            m_iReportKind = tail.reportKind;
            if (tail.layout)
                m_pStoredLayout = std::move(tail.layout);
        }
        if (s.status() != jXDataStream::Ok)
            return false;
        StageLoadedReports(std::move(measBlock), tail.hasTimingSettings, std::move(tail.timingSettings));
        if (s.status() != jXDataStream::Ok)
            return false;
        const uint64_t before = m_pWaveArea->GetCaptureLists()->EntryCount();
        m_pCapture->SetCaptureLists(m_pWaveArea->GetCaptureLists());
        SetProgress(9500);
        m_pCapture->AfterLoad();
        HandAnalogListsToView();
        m_LoadResult[3] = m_pWaveArea->GetCaptureLists()->EntryCount() != before ? 1 : 0;
    }
    m_pCapture->SetCaptureLists(m_pWaveArea->GetCaptureLists());
    // Loaded samples are new to the software filter, which runs on them when it is active.
    m_pCapture->SetCaptureDataPresent(m_pWaveArea->GetCaptureLists()->EntryCount() > 0);
    m_pCapture->SetNewCaptureData(true);
    m_fFileLoaded = true;
    return true;
}

bool LaSubWindow::LoadLoggerPart(const QString &partFile, int32_t, const QByteArray &extra, qint64 usableMemory,
                                 const QString &)
{
    const qint64 bytes = std::max<qint64>(QFileInfo(partFile).size(), 0);
    CaptureLists *lists = m_pWaveArea->GetCaptureLists();
    lists->Clear();
    const uint64_t usableKiB = uint64_t(std::max<qint64>(usableMemory, 0)) / 1024;
    m_pWaveArea->SelectSampleStorage(jx::data::LoggerNeedsMappedStorage(uint64_t(bytes), usableKiB));
    m_pCapture->SetCaptureLists(lists);
    const bool taken = m_pCapture->ConvertLoggerFile(partFile, lists, quint64(bytes), extra, 0) && lists->EntryCount() > 0;
    if (taken && lists->PrepareForRead())
        m_pWaveArea->GetCaptureSummary()->Build(*lists);
    SetModified(true);
    if (QThread::currentThread() == thread())
        m_pWaveArea->ReloadDisplay(true);
    else
        QMetaObject::invokeMethod(this, [this] { m_pWaveArea->ReloadDisplay(true); }, Qt::QueuedConnection);
    return taken;
}

bool LaSubWindow::LoadForeignFile()
{
    WaveFileLoader loader;
    if (!loader.LoadProjectSettings(GetFileName()))
        return false;
    // Only the loader's logic-analyser kinds carry what this window can take.
    if (!loader.IsTakenOver())
        return false;
    SetModelIdOverride(loader.m_iModelId);
    const int devices = std::clamp<int>(loader.m_iDeviceCount, 1, WaveFileLoader::kMaxDevices);
    SetDeviceCount(devices);
    for (int i = 0; i < devices; ++i)
        SetSavedSerial(i, loader.m_strDeviceName[i]);
    m_pCapture->TakeForeignSettings(loader);
    return m_pWaveArea->onLoadForeignLAW(&loader);
}
