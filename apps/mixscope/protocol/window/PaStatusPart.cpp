// The window's status bar (packet counter, device state, elapsed time, buffering, device memory,
// search message and hidden-items progress) and, while a capture runs, the checks that stop or
// pause it: device memory full or over its limit, the record limit, low PC memory and low disk
// space. All of it runs in the GUI thread, on the one-second status timer and whenever the
// capture control or the wait dialog asks for a refresh.
#include "apps/mixscope/protocol/window/PaStatusPart.h"

#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "apps/mixscope/protocol/capture/PACapture.h"
#include "apps/mixscope/protocol/models/PADataModel.h"
#include "apps/mixscope/protocol/models/PAFilterModel.h"
#include "apps/mixscope/protocol/modes/PAModeSettings.h"
#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"
#include "apps/mixscope/protocol/search/PASearchThreads.h"
#include "apps/mixscope/protocol/session/PASettingsFolder.h"
#include "apps/mixscope/protocol/window/Ui_PASubWindow.h"
#include "apps/mixscope/services/binding/AnalyserPort.h"
#include "apps/mixscope/subwindow/SubWindowHost.h"
#include "core/seams/ProgramClock.h"
#include "platform/os/MemoryStatus.h"

#include <QLabel>
#include <QMutexLocker>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace MS = PAModeSettings;

namespace pa_status_bar {

// Positions of the status fields, in the order the form adds them.
enum Field { kPacket = 0, kState = 1, kProtocol = 2, kTime = 3, kBuffering = 4, kDeviceMemory = 5, kDeviceName = 6,
             kSearch = 7, kHidden = 8 };

const QString kGreenStyle = QStringLiteral("border:1px solid grey; border-radius: 5px;background:rgb(204, 255, 204)");
const QString kOrangeStyle =
    QStringLiteral("border:1px solid grey; border-radius: 5px;background:rgb(255, 204, 153);");
const QString kNotFoundStyle =
    QStringLiteral("border:1px solid grey; border-radius: 5px;background:rgb(255, 153, 104)");

// The device-memory bar's colour by tenths of the colour percent.
constexpr int kMemoryColours[11][3] = {{153, 204, 255}, {153, 204, 255}, {153, 204, 255}, {153, 204, 255},
                                       {153, 204, 255}, {153, 204, 255}, {255, 204, 204}, {255, 153, 153},
                                       {255, 102, 102}, {255, 51, 51},   {255, 30, 30}};

// One reader is kept for the whole program, so a reader set through any window serves all of them.
// The static is built on the first call, which spares callers any order of initialisation.
PASubWindow::TrigInfoReader &Reader()
{
    static PASubWindow::TrigInfoReader reader;
    return reader;
}

// An installed reader replaces the port completely; without one the port fills the same bytes.
// ShowDeviceMemory does not look at the result: it clears the start of the block first and then
// asks the block itself whether it is valid.
bool ReadTrigInfo(int slot, QNP_FW_TRIG_INFO &info)
{
    if (Reader())
        return Reader()(slot, info);
    return AnalyserPort::paGetInfo(slot, 12, info.bytes);
}

// In logger mode the device memory is asked only every second refresh, whichever window asks.
int &LoggerMemoryCalls()
{
    static int calls = 0;
    return calls;
}

// With glibc, malloc_trim(0) hands free heap pages back to the system, so memory released by the
// program shows up again as available; on other platforms the call does nothing.
void TrimHeap()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// Usable PC memory in KiB: 80 % of what is available (0 when it cannot be asked).
int64_t UsableMemoryKiB() { return int64_t(QueryMemoryStatus().availablePhysicalBytes / 1024 * 80 / 100); }

} // namespace pa_status_bar

namespace SB = pa_status_bar;

// Replaces the reader for every window at once. A reader that tests false brings back the read
// through the port.
void PaStatusPart::SetTrigInfoReader(PASubWindow::TrigInfoReader reader) { SB::Reader() = std::move(reader); }

// Both lookups give null when the field is of the other kind, so callers check the pointer before
// they use it.
QProgressBar *PaStatusPart::StatusBar(int i) const { return qobject_cast<QProgressBar *>(win.m_statusFields.value(i)); }
QLabel *PaStatusPart::StatusLabel(int i) const { return qobject_cast<QLabel *>(win.m_statusFields.value(i)); }

// One refresh of the whole bar. The device part comes first because the stop checks work on values
// it stores; the search and filter parts follow and depend on the table being enabled.
void PaStatusPart::UpdateStatusBar()
{
    // While the main window is busy the whole refresh is dropped, and with it the stop checks and
    // the waking of the searches; the next call catches up.
    if (win.MainWindow() && win.MainWindow()->isMainBusy())
        return;
    if (win.DeviceSlot(0) >= PASubWindow::kNoDevice) {
        win.ShowDeviceState(false, false);
        win.m_pPacketLabel->setText(PASubWindow::tr("Packet:---"));
        win.m_pPacketLabel->setStyleSheet(SB::kOrangeStyle);
        if (QProgressBar *buffering = win.StatusBar(SB::kBuffering)) {
            buffering->reset();
            buffering->setEnabled(false);
        }
    } else {
        const int packets = win.PacketCount();
        if (packets > 0) {
            win.m_pPacketLabel->setText(PASubWindow::tr("Packet: %1").arg(packets) + PASubWindow::tr(" (E:%1)").arg(win.m_iDataLost));
            const int t = win.m_iCurrentTable & 1;
            // With a shared store both tables show the same records and filter 0 serves them;
            // otherwise each table has its own filter.
            PAFilterModel *filter = win.m_pFilter[size_t(win.m_fSharedStore ? 0 : t)];
            int rows = 0;
            // The toolbar's line total follows what the table shows: the filter's rows while it is
            // active, else all records, markers included. It can therefore differ from the packet
            // number beside it. The 64-bit count is capped to fit an int.
            if (filter && filter->IsFilterActive())
                rows = filter->rowCount();
            else if (win.m_pModel[size_t(t)])
                rows = int(std::min<uint64_t>(win.m_pModel[size_t(t)]->RecordCount(), uint64_t(INT32_MAX)));
            win.m_pToolBar->SetTotalLines(rows);
            win.m_pToolBar->SetSaveCsvEnabled(true);
        } else {
            win.m_pPacketLabel->setText(PASubWindow::tr("Packet:---"));
            win.m_pToolBar->SetSaveCsvEnabled(false);
            win.m_pToolBar->SetTotalLines(0);
        }
        win.m_pPacketLabel->setStyleSheet(SB::kGreenStyle);
        win.ShowDeviceState(true, false);

        const bool worker = win.HasCaptureWorker();
        // ShowDeviceMemory must run before CheckStopConditions, which reads the trigger info and
        // fill percent stored there; the other way round the checks would judge the previous
        // refresh's values. Without a worker the two calls only clear and hide their fields.
        if (worker) {
            win.ShowBuffering();
            win.ShowDeviceMemory();
            win.CheckStopConditions();
        } else {
            win.ShowDeviceMemory();
            win.ShowBuffering();
        }
        win.ShowElapsedTime();

        // The searches go on over the records that came since their last look.
        if ((!win.HasCaptureWorker() || !win.m_fPaused) && win.m_fRefreshEnabled && win.OperatingMode() == MS::kAnalyser)
            for (const auto &s : win.m_search)
                if (s) {
                    // The stop mark is cleared before the wake-up, since CurrentChanged aborts the
                    // search of the table being left and that search is meant to go on here too. A
                    // paused capture wakes no search.
                    s->Search()->ClearStop();
                    s->Search()->Wake(false, false);
                    s->Pulse()->Wake(false);
                }
    }

    if (!win.m_fRefreshEnabled)
        win.BreakBackgroundThread();
    // A disabled table ends the refresh here: the counters and stop checks above have run, while
    // the search message, filter progress and result signal wait for a later refresh.
    if (!win.m_pUi->tableView->isEnabled())
        return;
    win.ShowSearchMessage();
    win.ShowFilterState();
    emit win.sig_OnUpdateResultWinData();
}

// Counts the current table's records without lost ones and markers. With 102 records and none lost
// it gives 101 while running and 100 once stopped. The result can drop below zero, for example 1
// record after a stop gives -1, so callers test for more than 0. A chart window gives 0.
int PaStatusPart::PacketCount()
{
    PADataModel *model = win.m_pModel[size_t(win.m_iCurrentTable & 1)];
    if (!model || win.m_iDisplayKind != 0)
        return 0;
    QMutexLocker lock(model->TableLock());
    const int64_t n = model->Store() ? int64_t(model->Store()->GetCount()) : 0;
    // The capture's start marker, and its end marker once it stopped.
    const int64_t markers = n == 0 ? 0 : (win.m_fCaptureRunning.load() ? 1 : 2);
    return int(std::clamp<int64_t>(n - win.m_iDataLost - markers, INT32_MIN, INT32_MAX));
}

// The text is computed only while a worker runs; afterwards the stored string is shown again,
// which keeps the final time of a stopped capture on screen. 3725 seconds become 01:02:05, and
// from 100 hours on the first part simply grows wider.
void PaStatusPart::ShowElapsedTime()
{
    QLabel *field = win.StatusLabel(SB::kTime);
    if (!field)
        return;
    const QDateTime start = win.m_pModel[0] ? win.m_pModel[0]->StartTime() : QDateTime();
    if (win.HasCaptureWorker() && win.m_fCaptureRunning.load() && start.isValid()) {
        // A clock set back during the capture would give a negative span; it counts as 0.
        const qint64 s = std::max<qint64>(0, start.secsTo(programClock().currentDateTime()));
        win.m_strElapsed = QStringLiteral("%1:%2:%3")
                           .arg(s / 3600, 2, 10, QLatin1Char('0'))
                           .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                           .arg(s % 60, 2, 10, QLatin1Char('0'));
    }
    field->setText(win.m_strElapsed.isEmpty() ? QStringLiteral("00:00:00") : win.m_strElapsed);
}

void PaStatusPart::ShowBuffering()
{
    QProgressBar *bar = win.StatusBar(SB::kBuffering);
    if (!bar)
        return;
    // The lock is held over the pointer test and the fill query alike, so the capture object
    // cannot be exchanged under this lock between the two.
    QMutexLocker lock(&win.m_captureLock);
    if (!win.m_pCapture || !win.m_fCaptureRunning.load() || win.OperatingMode() == MS::kLogger) {
        bar->hide();
        return;
    }
    bool running = true;
    const int p = std::clamp(win.m_pCapture->BufferFillPercent(&running), 0, 100);
    bar->setEnabled(true);
    bar->setValue(p);
    bar->setFormat(PASubWindow::tr("Buffering ") + QString::number(p) + QStringLiteral("%"));
    bar->show();
}

// Reads the device's ring positions, turns them into a fill percent and colours the bar. Besides
// the display it leaves m_trigInfo, m_iDeviceFillPercent and m_fDeviceFull for
// CheckStopConditions.
void PaStatusPart::ShowDeviceMemory()
{
    QProgressBar *bar = win.StatusBar(SB::kDeviceMemory);
    if (!bar)
        return;
    // The start values describe a window without a capture. The worker's state is copied under the
    // lock in a short block, so the device is read later without holding it.
    bool worker = false, decodeEnded = true, forceStopping = false;
    {
        QMutexLocker lock(&win.m_captureLock);
        if (win.m_pCapture) {
            worker = true;
            decodeEnded = win.m_pCapture->DecodeDataEnded();
            forceStopping = win.m_pCapture->IsForceStopping();
        }
    }
    if (!worker || decodeEnded || !win.m_fCaptureRunning.load()) {
        // What a finished capture's device said must not stop the next one.
        std::memset(win.m_trigInfo.bytes, 0, 4);
        bar->hide();
        return;
    }
    const int mode = win.OperatingMode();
    if (mode == MS::kLogger) {
        if (forceStopping) {
            bar->hide();
            return;
        }
        // On a skipped refresh the bar and m_trigInfo keep the last reading, and
        // CheckStopConditions goes on working with that.
        if ((++SB::LoggerMemoryCalls() & 1) != 0)
            return;
    }
    // Cleared before each read so that a failed read does not leave the previous answer looking
    // valid.
    std::memset(win.m_trigInfo.bytes, 0, 4);
    SB::ReadTrigInfo(win.DeviceSlot(0), win.m_trigInfo);
    if (!win.m_trigInfo.valid()) {
        bar->hide();
        return;
    }
    // Monitor mode hides the bar but still computes everything below, because its stop rule uses
    // m_fDeviceFull.
    bar->setVisible(mode != MS::kMonitor);

    const int64_t size = win.m_iDeviceBufferSize > 0 ? win.m_iDeviceBufferSize : 65536;
    const int64_t r = win.m_trigInfo.readPosition();
    int64_t fill = 0;
    if (!win.m_fForceStopReceived) {
        const int64_t w = win.m_trigInfo.writePosition();
        // The buffer is a ring. With size 65536, read position 60000 and write position 4000 the
        // fill is 65536 - 60000 + 4000 = 9536, shown as 14 %. Equal positions count as empty.
        fill = w >= r ? w - r : size - r + w;
    } else if (!win.m_fForceStopUnderflow) {
        // After a force stop the device writes no more: the fill runs down to the stop's
        // write position.
        QNP_FW_TRIG_INFO stop;
        std::memcpy(stop.bytes, win.m_forceStopInfo, sizeof stop.bytes);
        const int64_t w = stop.writePosition();
        fill = w - r + (w < r ? size : 0);
        if (fill < 0) {
            // Once set, the fill stays at 0 for the rest of the capture; ResetStatusChecks clears
            // the mark.
            win.m_fForceStopUnderflow = true;
            fill = 0;
        }
    }
    const int percent = int(fill * 100 / size);
    win.m_iDeviceFillPercent = percent;

    int colour = percent;
    const uint8_t *p = win.ModeSettings();
    // With a RAM limit the colour is scaled to that limit instead of the whole memory: 40 % filled
    // at a limit of 50 % gives colour 80, and reaching the limit gives 100.
    if (mode == MS::kAnalyser && p && MS::Flag(p, MS::kRTDeviceRamLimit))
        colour = std::min(percent * 100 / MS::RTDeviceRamPercent(p), 100);

    const bool full = (win.m_trigInfo.flags() & QNP_FW_TRIG_INFO::kMemoryFull) != 0;
    // Reaching the limit is reported like the device's own full flag. After a force stop the
    // percentage is shown in either case, as the memory is only being emptied then.
    if ((!full && colour != 100) || win.m_fForceStopReceived) {
        bar->setValue(std::clamp(percent, 0, 100));
        bar->setFormat(PASubWindow::tr("Device memory ") + QString::number(percent) + QStringLiteral("%"));
    } else {
        bar->setFormat(PASubWindow::tr("Device memory is full!!"));
        bar->setValue(0);
        win.m_fDeviceFull = true;
        colour = 100;
    }
    // The last table row is for exactly 100. Colours 0 to 59 share one blue, and from 60 on each
    // ten percent is a stronger red.
    const int row = std::clamp(colour / 10, 0, 10);
    bar->setStyleSheet(QStringLiteral("border:1px solid grey; border-radius: 5px;background:rgb(%1,%2,%3);")
                           .arg(SB::kMemoryColours[row][0])
                           .arg(SB::kMemoryColours[row][1])
                           .arg(SB::kMemoryColours[row][2]));
}

// Runs the checks in order of urgency: device full, disk space, then record limit and PC memory.
// The first two stop at once and return; the others only note a request, which the last block
// turns into a pause or a stop.
void PaStatusPart::CheckStopConditions()
{
    // A request already noted blocks all further checks, so one cause does not ask for a second
    // stop while the first is still in progress.
    if (!win.m_fCaptureRunning.load() || win.m_fStopRequested)
        return;
    const int mode = win.OperatingMode();
    const uint8_t *p = win.ModeSettings();

    if (win.m_trigInfo.valid()) {
        if (win.m_trigInfo.flags() & QNP_FW_TRIG_INFO::kMemoryFull) {
            win.m_fStopRequested = true;
            if (mode == MS::kLogger && win.m_loggerStop)
                win.m_loggerStop(true);
            else
                emit win.sig_StopCapture(true);
            return;
        }
        // Reaching the RAM limit only notes the request, so unlike a full device it can end in a
        // pause when repeat is set.
        if (mode == MS::kAnalyser && p && MS::Flag(p, MS::kRTDeviceRamLimit) &&
            win.m_iDeviceFillPercent >= MS::RTDeviceRamPercent(p))
            win.m_fStopRequested = true;
    }

    // The request is noted before the stop runs: the stop's wait lets refreshes run meanwhile.
    if (!PAWorkingFolderHasSpace()) {
        win.m_fStopRequested = true;
        if (mode == MS::kLogger && win.m_loggerStop)
            win.m_loggerStop(false);
        else
            emit win.sig_StopCapture(false);
        return;
    }

    const uint64_t n = win.m_pModel[0] ? win.m_pModel[0]->RecordCount() : 0;
    bool lowMemory = false;
    // Memory is asked at most once per million new records, first at record 1,000,001, because the
    // query and the trim need not run each second. The limit is 2000 MiB of usable memory, about
    // 2500 MiB available. A query that yields 0 counts as low memory.
    if (n > win.m_u64MemoryCheckPoint + 1000000) {
        const int64_t usable = SB::UsableMemoryKiB();
        SB::TrimHeap();
        win.m_u64MemoryCheckPoint = n;
        lowMemory = usable / 1024 < 2000;
    }

    // A negative record limit is taken as 0, and a limit of 0 is met on the first check.
    if (n >= uint64_t(std::max(0, win.RecordLimit())) || lowMemory) {
        win.m_fStopRequested = true;
        if (mode == MS::kLogger)
            win.m_fRepeatStop = true;
        else if (mode == MS::kMonitor &&
                 (win.m_fDeviceFull || (p && MS::Int(p, MS::kMTWaitMode) == 1 && !MS::Flag(p, MS::kMTRepeat))))
            win.m_fRepeatStop = true;
    }

    if (win.m_fStopRequested) {
        // In a repeating capture the request is dropped after the pause, so later refreshes check
        // again; a pause that cannot be made becomes a stop. Without repeat the request stays set
        // until ResetStatusChecks.
        if (win.RepeatSetting(nullptr)) {
            if (!win.PauseCaptureRunning())
                emit win.sig_StopCapture(false);
            win.m_fStopRequested = false;
        } else {
            emit win.sig_StopCapture(false);
        }
        SB::TrimHeap();
        win.m_u64MemoryCheckPoint = 0;
    }
}

// The result of FindMessage picks the look: 1 shows the text in green, 2 in orange, and anything
// else hides the field.
void PaStatusPart::ShowSearchMessage()
{
    const auto &s = win.m_search[size_t(win.m_iCurrentTable & 1)];
    QLabel *field = win.StatusLabel(SB::kSearch);
    if (!s || !field)
        return;
    QString text;
    switch (s->Search()->FindMessage(text)) {
    case 1:
        field->setStyleSheet(SB::kGreenStyle);
        field->setText(text);
        field->show();
        break;
    case 2:
        field->setStyleSheet(SB::kNotFoundStyle);
        field->setText(text);
        field->show();
        break;
    default:
        field->hide();
        break;
    }
}

void PaStatusPart::ShowFilterState()
{
    if (cCommonFilterDlg *widget = win.m_pFilterWidget[size_t(win.m_fSharedStore ? 0 : (win.m_iCurrentTable & 1))]) {
        const bool changed = widget->m_u8Changed != 0;
        win.m_pUi->m_FilterApply->setEnabled(changed);
        win.m_pUi->m_FilterApply->setStyleSheet(changed ? QStringLiteral("background:rgb(204, 255, 204)") : QString());
    }

    for (int t = 0; t < 2; ++t) {
        uint32_t from = 0, to = 0;
        // The range is half open: from 100 to 250 updates 150 rows starting at row 100. Both
        // tables are served, not just the current one.
        if (win.m_pFilter[size_t(t)] && win.m_pModel[size_t(t)] && win.m_pFilter[size_t(t)]->TakeProgress(from, to) && to > from)
            win.m_pModel[size_t(t)]->doUpdateDisplayUI(int(from), int(to - from));
    }

    QProgressBar *bar = win.StatusBar(SB::kHidden);
    if (!bar)
        return;
    PAFilterModel *filter = win.m_pFilter[size_t(win.m_fSharedStore ? 0 : (win.m_iCurrentTable & 1))];
    // The packet count takes the table's lock, so it is asked only while the filter is at work.
    const int packets = filter && filter->IsFiltering() ? win.PacketCount() : 0;
    const uint32_t processed = filter ? filter->ExaminedCount() : 0;
    // The test for more than 0 guards the division and also the unsigned cast, which would turn a
    // negative count into a huge one.
    if (filter && filter->IsFiltering() && packets > 0 && processed < uint32_t(packets)) {
        // Multiplied in 64 bits: 30 million processed records times 100 would not fit an int.
        bar->setValue(int(int64_t(processed) * 100 / packets));
        bar->setFormat(PASubWindow::tr("Hide Items: ") + QString::number(processed));
        bar->show();
    } else {
        bar->hide();
    }
}

// Brings the checks to their start state for a capture. A stop request left over from the last one
// would make CheckStopConditions return at once, and an old checkpoint would delay the memory
// check.
void PaStatusPart::ResetStatusChecks()
{
    win.m_fStopRequested = false;
    win.m_fDeviceFull = false;
    win.m_fRepeatStop = false;
    win.m_fForceStopUnderflow = false;
    win.m_u64MemoryCheckPoint = 0;
    win.m_iDeviceFillPercent = 0;
    std::memset(win.m_trigInfo.bytes, 0, sizeof win.m_trigInfo.bytes);
}
