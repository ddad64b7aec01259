// The logger and monitor modes of the window: the pages made and set up from the mode settings
// at capture start, their stop signals wired to the window's stop, and the end of a logger
// capture (the finished file opened for decoding or offered in the file manager).
#include "apps/mixscope/protocol/window/PASubWindow.h"

#include "apps/mixscope/protocol/archive/PAProtocolSettingsSet.h"
#include "apps/mixscope/protocol/capture/PACapture.h"
#include "apps/mixscope/protocol/modes/PAModeSettings.h"
#include "apps/mixscope/protocol/modes/cPALogger.h"
#include "apps/mixscope/protocol/modes/cPAMonitor.h"
#include "apps/mixscope/protocol/params/cProtocolParam.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PASettingsFolder.h"
#include "core/seams/Desktop.h"
#include "core/seams/ModalDialogs.h"
#include "common/stream/jXDataStream.h"
#include "platform/os/MemoryStatus.h"

#include <QMessageBox>
#include <QMutexLocker>

namespace MS = PAModeSettings;

namespace {

// The static is made on the first call, so a writer can be set at any point of program start. It
// is returned by reference because the setter assigns through it, and all windows share it.
PASubWindow::LoggerPrefixWriter &prefixWriter()
{
    static PASubWindow::LoggerPrefixWriter writer;
    return writer;
}

// Empty until SetLoggerFileOpen fills it; CompleteLogger tests for that before it calls the
// function.
PASubWindow::LoggerFileOpen &fileOpen()
{
    static PASubWindow::LoggerFileOpen open;
    return open;
}

} // namespace

// Made on first use and then kept, so what PrepareModePages sets and connects is on the same page
// that CompleteLogger stops. As a widget it has to be made on the window's thread, which is why
// LoadLoggerFile goes through OnThreadOf.
cPALogger *PASubWindow::LoggerPage()
{
    if (!m_pLogger)
        m_pLogger = new cPALogger(this);
    return m_pLogger;
}

cPAMonitor *PASubWindow::MonitorPage()
{
    if (!m_pMonitor)
        m_pMonitor = new cPAMonitor(this);
    return m_pMonitor;
}

void PASubWindow::SetLoggerPrefixWriter(LoggerPrefixWriter writer) { prefixWriter() = std::move(writer); }
// An empty function is allowed: CompleteLogger then ends with the message box instead of opening
// the file.
void PASubWindow::SetLoggerFileOpen(LoggerFileOpen open) { fileOpen() = std::move(open); }

QByteArray PASubWindow::LoggerPrefixBlock()
{
    if (!m_pSettings || !prefixWriter())
        return QByteArray();
    QByteArray block = prefixWriter()(this);
    // Append keeps the writer's bytes and puts the tag, settings and columns after them.
    // LoadLoggerFile reads the settings and then the columns, so the order of the two Save calls
    // must match it.
    jXDataStream s(&block, QIODevice::WriteOnly | QIODevice::Append);
    s << qint32(kLoggerWindowTag);
    m_pSettings->Save(s);
    SaveColumns(s, true);
    s.finish();
    return block;
}

// The first ".tmp" wins over ".LOG" and cuts off all that follows: "run.tmp2.LOG" and "run.LOG"
// both give "run.MSW". The search is case-sensitive, so "run.log" becomes "run.log.MSW".
QString PASubWindow::ProjectNameFromLogName(const QString &name)
{
    const int tmp = name.indexOf(QLatin1String(".tmp"));
    if (tmp >= 0)
        return name.left(tmp) + QStringLiteral(".MSW");
    const int log = name.indexOf(QLatin1String(".LOG"));
    return (log >= 0 ? name.left(log) : name) + QStringLiteral(".MSW");
}

void PASubWindow::SetOperatingMode(int mode)
{
    if (mode != MS::kLogger && mode != MS::kMonitor)
        mode = MS::kAnalyser;
    // The mode goes into the block first because that same block is then stored under the
    // protocol's id. Without a block only the window's own mode changes.
    if (uint8_t *block = ModeSettings()) {
        MS::SetInt(block, MS::kOperatingMode, mode);
        if (m_pSettings && m_pSession->m_pParam)
            m_pSettings->StoreParamBlock(uint32_t(ProtocolId()), block, m_pSession->m_pParam->BlockSize());
    }
    m_iOperatingMode = mode;
}

// Both pages are set up whatever the mode is. With no settings block the fallbacks apply: split
// size 0, trigger position 50, wait mode 0, action 0 and a wait of 1 second.
void PASubWindow::PrepareModePages()
{
    const uint8_t *block = ModeSettings();
    const int index = m_pSettings ? m_pSettings->IndexOf(uint32_t(ProtocolId())) : -1;
    const QString name = index >= 0 ? m_pSettings->Name(index) : QString();
    cPALogger *logger = LoggerPage();
    cPAMonitor *monitor = MonitorPage();

    logger->SetProtocolId(uint32_t(ProtocolId()));
    logger->SetProtocolName(name);
    logger->SetSplitSize(block ? MS::LogSplitSizeMiB(block) : 0);
    // Outside logger mode an empty array is handed over, so the page is not given a prefix meant
    // for a logger file.
    logger->SetUserParamBlock(OperatingMode() == MS::kLogger ? LoggerPrefixBlock() : QByteArray());

    const int64_t memory = GetMemorySize(0);
    int64_t mib = memory / 1048576;
    // Multiplying before dividing keeps the integer percentage: 1024 MiB at 25 percent gives 256,
    // whereas 25 / 100 first would give 0. Only SetMemory gets the reduced figure; SetDeviceMemory
    // gets the full byte count.
    if (block && MS::Flag(block, MS::kMTDeviceRamLimit))
        mib = mib * MS::MTDeviceRamPercent(block) / 100;
    monitor->SetProtocolId(uint32_t(ProtocolId()));
    monitor->SetProtocolName(name);
    monitor->SetMemory(int(mib), block ? MS::MTTriggerPosition(block) : 50);
    monitor->SetWaitMode(block && MS::Int(block, MS::kMTWaitMode) == 1 ? 1 : 0);
    monitor->SetDeviceMemory(memory);
    monitor->SetTriggeredAction(block ? MS::MTTriggeredAction(block) : 0);
    monitor->SetWaitSeconds(block ? MS::Int(block, MS::kMTWaitSeconds) : 1);

    // One window stop per page signal, whatever earlier captures connected.
    disconnect(logger, &cPALogger::sig_LoggerStop, this, nullptr);
    disconnect(monitor, &cPAMonitor::sig_MonitorStop, this, nullptr);
    // onCaptureStopCheck is overloaded, so qOverload has to pick one: the logger's signal passes
    // its argument on as the bool, the monitor's calls the version without arguments.
    connect(logger, &cPALogger::sig_LoggerStop, this, qOverload<bool>(&PASubWindow::onCaptureStopCheck));
    connect(monitor, &cPAMonitor::sig_MonitorStop, this, qOverload<>(&PASubWindow::onCaptureStopCheck));
}

// Eight tenths of the free physical memory, counted in KiB: 8 GiB free is 8388608 KiB and gives
// 6710886.
int64_t PASubWindow::LoggerBudgetKiB() { return int64_t(QueryMemoryStatus().availablePhysicalBytes / 1024 * 8 / 10); }

// False means the stop was not handled here: another mode, no capture worker, or a nested call
// while a stop is under way. True means the mode's stop has been carried out.
bool PASubWindow::FinishModeStop(bool fDevFull)
{
    const int mode = OperatingMode();
    if ((mode != MS::kLogger && mode != MS::kMonitor) || !HasCaptureWorker() || m_fModeStopping)
        return false;
    // Closing a page from here sends its stop signal back into this stop: it is the same stop.
    m_fModeStopping = true;
    if (mode == MS::kLogger) {
        CompleteLogger(fDevFull);
    } else {
        // Ending the wait lets the transfer run; a short one can end the worker before the stop
        // below reaches it, and the capture still ends as stopped.
        const int markers = m_strMarkers.size();
        m_fStopHandled = true;
        {
            // The lock covers just the use of m_pCapture and is released before the page and the
            // window are stopped.
            QMutexLocker lock(&m_captureLock);
            if (m_pCapture)
                m_pCapture->EndMonitorWait();
        }
        MonitorPage()->On_Run(false);
        FinishCaptureStop(false);
        // An unchanged marker count means FinishCaptureStop added no closing row, so the end is
        // completed here. The worker is waited for first, then the row is added; if the count has
        // grown, a second closing row is avoided.
        if (m_strMarkers.size() == markers) {
            WaitForCaptureEnd();
            AddMarkerRow(PAWorkingFolderHasSpace() ? QStringLiteral("Capture Stopped")
                                                   : QStringLiteral("Disk space less then 100MB"));
            EndCaptureUi(true);
        }
    }
    // Every path above must reach this line; a return that skipped it would make later logger and
    // monitor stops come back false.
    m_fModeStopping = false;
    return true;
}

void PASubWindow::CompleteLogger(bool fDevFull)
{
    cPALogger *logger = LoggerPage();
    const uint8_t *block = ModeSettings();
    // Decoding after the stop needs a settings block, its flag and a registered opener; if one is
    // lacking, the user is offered the folder instead.
    const bool process = block && MS::Flag(block, MS::kLogProcessAfterStop) && fileOpen();
    if (!process) {
        {
            QMutexLocker lock(&m_captureLock);
            if (!fDevFull && m_pCapture && m_fCaptureRunning.load())
                m_pCapture->StopDecode();
        }
        AddMarkerRow(QStringLiteral("File: %1").arg(logger->PartFileName(true)));
    }
    logger->On_Run(false);
    {
        QMutexLocker lock(&m_captureLock);
        if (m_pCapture)
            m_pCapture->SetDeviceFull(fDevFull);
    }
    FinishCaptureStop(fDevFull);
    const QString name = logger->CurrentPartPath() + QStringLiteral(".LOG");

    // When the opener returns false, control goes on to the renaming and the question below, so
    // the user still gets the file's name.
    if (process && fileOpen()(this, name)) {
        SetModified(false);
        return;
    }
    SetFileNameOnly(ProjectNameFromLogName(logger->PartFileName(false)));
    QMessageBox box(QMessageBox::Information, tr("Log completed"),
                    tr("File name:\n") + name + tr("\n Show the file in folder ?"), QMessageBox::Yes | QMessageBox::No,
                    this);
    if (modalDialogs().execMessageBox(box) == QMessageBox::Yes)
        desktop().showInFolder(name);
}
