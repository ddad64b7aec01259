/*
 * Gives the waveform file jobs their view of the main window: what a save writes is read through
 * it, and what a load finds is handed back through it. The constructor takes a snapshot of the
 * settings, device names and layout, while counts, marks and results are read from the window at
 * each call. A loaded layout and renderer state are only held here until applyLoadedState puts
 * them on the window, so a caller that skips that step keeps its present layout. Worker, renderer
 * and automation may each be absent; reads then give zero or empty and writes are dropped.
 */
#include "apps/scopeapp/shell/mainwindow/MainWindowFileHost.h"

#include "apps/scopeapp/acquisition/AcqPorts.h"
#include "apps/scopeapp/acquisition/DsoAcquisition.h"
#include "apps/scopeapp/files/jobs/WaveformFileJobs.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/shell/mainwindow/MainWindow.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "common/tables/ScopeTables.h"
#include "libs/scopedraw/scopedraw.h"
#include "libs/scopehw/scopehw.h"

#include <QDir>
#include <QFileInfo>
#include <QSplitter>
#include <QThread>

#include <algorithm>
#include <cstdint>

namespace {

// A missing splitter gives an empty list, which applyLoadedState takes as a sign to leave that
// splitter alone.
QList<int32_t> Sizes(const QSplitter *splitter)
{
    QList<int32_t> sizes;
    if (splitter)
        for (int v : splitter->sizes())
            sizes.append(v);
    return sizes;
}

QList<int> IntSizes(const QList<int32_t> &sizes)
{
    QList<int> out;
    for (int32_t v : sizes)
        out.append(v);
    return out;
}

} // namespace

// Reads widgets directly, so the host has to be built on the window's thread. Later changes to the
// settings or splitters do not reach the snapshot.
MainWindowFileHost::MainWindowFileHost(MainWindow &window)
    : m_window(window), m_current(window.activeSubWindow()), m_settings(window.ctrlParam()),
      m_marksEnabled(window.reportModified())
{
    for (const _DEV_INFO &info : window.deviceList())
        m_serials.append(info.name);
    const QRect r = window.rect();
    // QRect::right is one less than left plus width, hence the added 1: a window 1280 wide has
    // right 1279 and gives 1280 again.
    m_layout.width = r.right() - r.left() + 1;
    m_layout.height = r.bottom() - r.top() + 1;
    if (Ui_MainWindow *ui = window.form()) {
        m_layout.mainSplitter1 = Sizes(ui->splitterHorz);
        m_layout.mainSplitter2 = Sizes(ui->splitterVert);
    }
    if (m_current) {
        for (int v : m_current->splitterSizes())
            m_layout.windowSplitter.append(v);
        m_layout.measPanelVisible = m_current->isMeasPanelVisible();
    }
}

int MainWindowFileHost::headerDeviceCount() const
{
    DsoHwCtrl *hw = m_window.hardware();
    return hw ? ScopeHwPort(hw).GetDeviceCount() : 0;
}

QString MainWindowFileHost::headerDeviceSerial(int device) const
{
    return device >= 0 && device < m_serials.size() ? m_serials[device] : QStringLiteral("N/A");
}

int64_t MainWindowFileHost::headerDeviceParam(int device) const
{
    DsoHwCtrl *hw = m_window.hardware();
    int64_t value = 0;
    // No hardware and a failed read both return 0, so a caller cannot tell them from a stored
    // value of 0.
    if (!hw || !ScopeHwPort(hw).GetDeviceParam(device, wavefile::kDeviceParamId, &value))
        return 0;
    return value;
}

QList<WfmSubWnd *> MainWindowFileHost::fileWindows() const { return m_window.waveformWindows(); }

QByteArray MainWindowFileHost::rendererState() const
{
    DsoDisplay *display = m_window.renderer();
    return display ? display->Save() : QByteArray();
}

bool MainWindowFileHost::hasAcquisitionWorker() const { return m_window.acquisitionWorker() != nullptr; }

uint64_t MainWindowFileHost::testCount() const
{
    DsoAcquisition *worker = m_window.acquisitionWorker();
    return worker ? worker->testCount() : 0;
}

void MainWindowFileHost::setTestCount(uint64_t count)
{
    if (DsoAcquisition *worker = m_window.acquisitionWorker())
        worker->setTestCount(count);
}

void MainWindowFileHost::setLoadedLayout(const WindowLayoutRecord &layout)
{
    m_loadedLayout = layout;
    m_hasLayout = true;
}

void MainWindowFileHost::setLoadedRendererState(const QByteArray &state)
{
    m_loadedRenderer = state;
    // The flag, not the content, says that a state arrived, so an empty one still counts as
    // loaded.
    m_hasRenderer = true;
}

// Applies only what the load delivered, so it can also follow a load that failed part way. It must
// run after the load, since the panel and inner splitter settings go to the last window in the
// list at that moment.
void MainWindowFileHost::applyLoadedState()
{
    if (m_hasLayout) {
        // A size without a positive width and height leaves the window as it is.
        if (m_loadedLayout.width > 0 && m_loadedLayout.height > 0)
            m_window.resize(m_loadedLayout.width, m_loadedLayout.height);
        if (Ui_MainWindow *ui = m_window.form()) {
            if (ui->splitterHorz && !m_loadedLayout.mainSplitter1.isEmpty())
                ui->splitterHorz->setSizes(IntSizes(m_loadedLayout.mainSplitter1));
            if (ui->splitterVert && !m_loadedLayout.mainSplitter2.isEmpty())
                ui->splitterVert->setSizes(IntSizes(m_loadedLayout.mainSplitter2));
        }
        const QList<WfmSubWnd *> windows = m_window.waveformWindows();
        if (!windows.isEmpty()) {
            windows.last()->setMeasPanelVisible(m_loadedLayout.measPanelVisible ? 1 : 0);
            if (!m_loadedLayout.windowSplitter.isEmpty())
                windows.last()->setSplitterSizes(IntSizes(m_loadedLayout.windowSplitter));
        }
    }
    if (m_hasRenderer)
        if (DsoDisplay *display = m_window.renderer())
            display->Load(m_loadedRenderer);
}

void MainWindowFileHost::clearExclusionMarks() { m_window.lstExclusionMarks.clear(); }

uint64_t MainWindowFileHost::failCount() const
{
    DsoAcquisition *worker = m_window.acquisitionWorker();
    return worker ? worker->failCount() : 0;
}

void MainWindowFileHost::setFailCount(uint64_t count)
{
    if (DsoAcquisition *worker = m_window.acquisitionWorker())
        worker->setFailCount(count);
}

void MainWindowFileHost::trimEvTest(uint64_t count)
{
    // The count is capped before it is narrowed to 32 bits: 5000000000 becomes 4294967295, where a
    // bare cast would wrap to 705032704 and trim far too much.
    if (AcqAutomation *automation = m_window.automation())
        automation->TrimToAcqCount(uint32_t(std::min<uint64_t>(count, UINT32_MAX)));
}

QByteArray MainWindowFileHost::resultBlob(int kind)
{
    AcqAutomation *automation = m_window.automation();
    return automation ? automation->SaveResultBlob(kind) : QByteArray();
}

void MainWindowFileHost::loadResultBlob(const QByteArray &blob)
{
    if (AcqAutomation *automation = m_window.automation())
        automation->LoadResultBlob(blob);
}

QList<EVExclusionMark> MainWindowFileHost::exclusionMarks() const { return m_window.lstExclusionMarks; }

void MainWindowFileHost::appendExclusionMark(const EVExclusionMark &mark) { m_window.lstExclusionMarks.append(mark); }

void MainWindowFileHost::setReportsModified(bool modified) { m_window.setReportModified(modified); }

QString MainWindowFileHost::evStandardName(uint32_t busType) const
{
    return EVBusName(int(busType));
}

void MainWindowFileHost::setWorkerEvSettings(const QString &standard, const EV_SETTINGS &settings)
{
    if (DsoAcquisition *worker = m_window.acquisitionWorker())
        worker->SetEVSettings(standard, settings);
}

void MainWindowFileHost::setWorkerPowerSeqSettings(const QList<PowerSeqItem> &list)
{
    if (DsoAcquisition *worker = m_window.acquisitionWorker())
        worker->SetPSSettings(list);
}

QObject *MainWindowFileHost::slotReceiver() { return &m_window; }

QSize MainWindowFileHost::pictureSize() const { return m_window.pictureSize(); }

bool MainWindowFileHost::isAutoSaving() const { return m_window.isSaving(); }

// Widgets may be grabbed only on the window's thread, so a job on another thread has the grab run
// there and waits for the picture.
QPixmap MainWindowFileHost::grabDisplayArea(WfmSubWnd *window)
{
    QPixmap picture;
    auto grab = [&] {
        if (DsoDisplay *display = m_window.renderer())
            display->UpdateThDraw();
        QWidget *area = window ? window->drawingWidget() : nullptr;
        picture = area ? area->grab() : QPixmap();
    };
    // A blocking queued call to the caller's own thread would deadlock, hence the direct call.
    // From elsewhere, blocking keeps the captured locals alive until the grab ends; the window's
    // thread must not be waiting for this job meanwhile.
    if (QThread::currentThread() == m_window.thread())
        grab();
    else
        QMetaObject::invokeMethod(&m_window, grab, Qt::BlockingQueuedConnection);
    return picture;
}

bool SaveLastSettingsFile(MainWindow &window, const QString &path, int windowIndex)
{
    // The settings folder of a first run may not be there yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    MainWindowFileHost host(window);
    _FILE_SAVE_PROGRESS progress;
    FileJobCancel cancel{false};
    return SaveWaveformFile(host, path, windowIndex, true, progress, cancel);
}

bool LoadLastSettingsFile(MainWindow &window, const QString &path)
{
    MainWindowFileHost host(window);
    _FILE_SAVE_PROGRESS progress;
    FileJobCancel cancel{false};
    const bool ok = LoadWaveformFile(host, path, progress, cancel);
    // Runs whatever the load returned; parts that never arrived are skipped by their flags.
    host.applyLoadedState();
    return ok;
}
