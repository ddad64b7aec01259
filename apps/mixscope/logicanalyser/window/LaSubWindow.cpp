/*
 * Runs the logic-analyser window: it builds the waveform area, capture engine, toolbar, status bar
 * and report pane, and carries a capture from its start to the reports. onStartCapture checks and
 * prepares a run and hands the waveform area's lists to the engine; onCaptureProgress shows its
 * phases, and onFinishedCapture passes the result on to filter, decoding and reports. Waiting is
 * done with events the window posts to itself, which event() posts again until the work is over. A
 * periodic status tick looks after devices and unsaved settings. m_fCaptureRunning, m_fRepeat and
 * m_fClosing steer most of these paths.
 */
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"

#include "core/data/CaptureLists.h"
#include "apps/mixscope/data/CaptureSummary.h"
#include "apps/mixscope/logicanalyser/AdvSearchHandler.h"
#include "apps/mixscope/logicanalyser/AdvSearchWidget.h"
#include "apps/mixscope/subwindow/DeviceInfo.h"
#include "apps/mixscope/widgets/cursormeas/LaCursorMeas.h"
#include "apps/mixscope/subwindow/MainWindowDoor.h"
#include "apps/mixscope/subwindow/SubWindowHost.h"
#include "apps/mixscope/logicanalyser/capture/dialogs/CaptureConfigDialogDoor.h"
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "apps/mixscope/logicanalyser/toolpanels/LaCursorMove.h"
#include "apps/mixscope/logicanalyser/toolpanels/ToolPanels.h"
#include "apps/mixscope/logicanalyser/window/CapturePhase.h"
#include "apps/mixscope/logicanalyser/window/ChannelActivity.h"
#include "apps/mixscope/logicanalyser/window/TransitionReportMaker.h"
#include "apps/mixscope/logicanalyser/window/TriggerChannelCheck.h"
#include "apps/mixscope/logicanalyser/window/Ui_LaSubWindow.h"
#include "apps/mixscope/logicanalyser/window/WindowLayoutRecord.h"
#include "apps/mixscope/decode/DecodeRowsControl.h"
#include "apps/mixscope/logicanalyser/glitchfilter/SWFilterThread.h"
#include "apps/mixscope/reports/LaMeasDataSource.h"
#include "apps/mixscope/reports/LaMeasReport.h"
#include "apps/mixscope/services/lists/AnalogEnvelopeLists.h"
#include "apps/mixscope/reports/timingcheck/LaTimingMeasReport.h"
#include "apps/mixscope/reports/custom/LaCustomizeRptHandler.h"
#include "apps/mixscope/reports/saving/LaRptSaveThread.h"
#include "apps/mixscope/services/binding/AnalyserPort.h"
#include "apps/mixscope/services/system/StandardMessages.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "apps/mixscope/widgets/JxTableView.h"
#include "core/decode/LaDecodeReport.h"
#include "core/settings/EnvProperties.h"
#include "common/stream/jXDataStream.h"
#include "platform/os/MemoryStatus.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <QCloseEvent>
#include <QComboBox>
#include <QTableWidget>
#include <QThread>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QSplitter>
#include <QToolTip>
#include <QLabel>
#include <QPainter>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <mutex>

namespace {

// Period of both the status tick and the channel-activity poll.
constexpr int kStatusTickMs = 1000;
constexpr int kEnvAutoSave = 5;
constexpr int kEnvRepeatInterval = 6;
constexpr int kEnvChannelActivity = 14;
// The ids ApplyEnvSettings acts on besides 11 to 14; 0x235690 is sent after a font change.
constexpr int kEnvViewSettings = 0;
constexpr int kEnvReportRowNumbers = 7;
constexpr int kEnvTimestampMode = 16;
constexpr int kEnvCursorMeasRows = 23;
constexpr int kEnvFontChanged = 0x235690;

const char *const kStatusLabelStyle = "border:1px solid grey; border-radius: 5px";

} // namespace

// The order of construction matters: the cursor measurement must exist before BuildStatusBar
// places it, and the engine before its lists and logger folder are set. The signal connections
// come after the parts they join.
LaSubWindow::LaSubWindow(SubWindowHost *mainWindow, QWidget *parent)
    : VirtualSubWindow(mainWindow, parent), m_pUi(new Ui_LaSubWindow)
{
    m_pUi->setupUi(this);
    // Slots are matched by name against the children that exist at this moment, so this has to
    // follow setupUi. Widgets made later, such as the cancel button, are connected by hand.
    QMetaObject::connectSlotsByName(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    SetWindowKind(1);
    // The waveform area finds its window by this name.
    setAccessibleName(QStringLiteral("VirtualSubWindow"));

    // A window without device is laid out for one port of 16 channels (the queries' fall-backs).
    const int devices = std::max(1, DeviceCount());
    const int ports = VirtualSubWindow::GetPortCount(0);
    // Two devices with one port of 16 channels each give 1 * 16 * 2 = 32 channels.
    const int channels = ports * VirtualSubWindow::GetChannelsPerPort(0) * devices;
    m_pWaveArea = new WaveformArea(false, channels, ports, m_pUi->arWaveArea);
    m_pCursorMeas = new LaCursorMeas(this);
    m_pUi->horizontalLayout_2->insertWidget(0, m_pWaveArea, 1);
    m_pWaveArea->show();

    m_pCapture = new ZUV_LaCapture(this);
    // The engine builds the series' envelopes into the window's lists for the window's whole life.
    m_pAnalogEnvelope = std::make_unique<AnalogEnvelopeLists>();
    m_pCapture->SetAnalogLists(m_pAnalogEnvelope.get());
    m_pCapture->setParent(this);
    // The logger folder the user chose last, in place of the engine's default.
    if (MainWindowDoor *main = HostMainWindow(); main && !main->LoggerFolder().isEmpty())
        m_pCapture->SetLoggerFolder(main->LoggerFolder());
    m_pUi->bnTimingMeas->hide();

    // The panels the toolbar builds on demand come from the registry, filled once per process.
    // The cursor-move panel lists and searches the labels of its window's waveform area.
    static std::once_flag panelsRegistered;
    // The registration outlives this window and serves later ones, so the lambda captures nothing
    // and finds the window through the panel's owner on each call.
    std::call_once(panelsRegistered, [] {
        RegisterToolPanels([](LaCursorMove *panel, QWidget *owner) {
            if (auto *window = qobject_cast<LaSubWindow *>(owner); window && window->Waveform())
                panel->SetWaveformArea(window->Waveform(), window->Waveform());
        });
    });
    m_pToolBar = new LaToolBar(this);
    m_pUi->toolBar->addWidget(m_pToolBar);
    SetToolBars(m_pToolBar, m_pUi->toolBar);
    UpdateToolbarDevice(DeviceSlot(0) != kNoDevice);
    m_pToolBar->BuildMenus(false);
    m_pToolBar->on_DeviceTypeChanged(channels, ports);

    BuildStatusBar();
    BuildReportPane();
    BuildSearch();

    m_pUi->tbGoto->hide();
    m_pUi->bnRefreshDecode->hide();
    m_pUi->tbTimingReport->hide();
    m_pUi->cbReportSelect->hide();
    m_pUi->lbZoomWfm->hide();
    // eventFilter passes the mouse events of this label on to the waveform area.
    m_pUi->lbZoomWfm->installEventFilter(this);
    // These stay disabled until there is something to report; SetReportBusy enables the save,
    // measurement and decode buttons and tbGoto.
    for (QWidget *w : {static_cast<QWidget *>(m_pUi->tbSaveReport), static_cast<QWidget *>(m_pUi->tbMeasRpt),
                       static_cast<QWidget *>(m_pUi->pbDecodeRpt), static_cast<QWidget *>(m_pUi->tbTransReport),
                       static_cast<QWidget *>(m_pUi->tbGoto)})
        w->setEnabled(false);

    ConnectParts();
    ConnectReportPane();
    m_pToolBar->SetCurrentTab(1); // the capture page
    // The timer is only prepared here; StartStatusTimer sets it going.
    m_StatusTimer.setSingleShot(false);
    connect(&m_StatusTimer, &QTimer::timeout, this, &VirtualSubWindow::on_ChechVMConnect);
    connect(&m_ChActivityTimer, &QTimer::timeout, this, &LaSubWindow::on_ChActivityTimer);
    // This timer is used as a clock: event() asks whether it is still active before it starts the
    // next repeated capture.
    m_RepeatDelayTimer.setSingleShot(true);

    // The first status tick enables the toolbar.
    m_pToolBar->setEnabled(false);
    setFocusPolicy(Qt::StrongFocus);
    if (EnvSettingValue(kEnvChannelActivity).toBool())
        m_ChActivityTimer.start(kStatusTickMs);
}

// Takes the window down from the readers to what they read: search, timers, report save, then
// engine. The envelope lists are a member and so outlive the engine that fills them, since members
// are destroyed after this body.
LaSubWindow::~LaSubWindow()
{
    m_fClosing = true;
    emit sigStopSearchThread();
    // A running search reads the shown report, which reads the waveform area: it ends first,
    // with the search bar that edits its options.
    delete m_pSearch->SearchWidget();
    delete m_pSearch;
    m_pSearch = nullptr;
    m_StatusTimer.stop();
    m_ChActivityTimer.stop();
    m_RepeatDelayTimer.stop();
    // A report save reads the report models and the waveform area: it ends first.
    if (m_pSaveThread)
        m_pSaveThread->wait();
    // The engine's conversion writes into the waveform area's lists: it goes first.
    delete m_pCapture;
    m_pCapture = nullptr;
    // Last, because the steps above may still reach widgets through it.
    delete m_pUi;
}

void LaSubWindow::BuildStatusBar()
{
    auto *state = new QLabel(QStringLiteral("------"), this);
    auto *info = new QLabel(QStringLiteral("------"), this);
    for (QLabel *l : {state, info})
        l->setStyleSheet(QString::fromLatin1(kStatusLabelStyle));
    SetStatusLabels(state, info);
    m_pProgressBar = new QProgressBar(this);
    // The bar takes the values that CapturePhaseFor returns as barValue, so this range and those
    // values have to agree.
    m_pProgressBar->setRange(0, 10000);
    m_pProgressBar->setValue(0);
    m_pCancelButton = new QToolButton(this);
    m_pCancelButton->setObjectName(QStringLiteral("tbCancel"));
    m_pCancelButton->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_BTN_CANCEL.png")));
    // onCaptureProgress shows the button during the phases that ask for it.
    m_pCancelButton->hide();
    QStatusBar *bar = m_pUi->statusbar;
    bar->addWidget(state);
    bar->addWidget(info);
    bar->addWidget(m_pProgressBar, 5);
    bar->addWidget(m_pCancelButton);
    bar->addPermanentWidget(m_pCursorMeas, 2);
    connect(m_pCancelButton, &QToolButton::clicked, this, &LaSubWindow::onStopButtonClicked);
}

LaLabelSource *LaSubWindow::LabelSource() { return m_pWaveArea; }

// The entries point into the waveform area's label table and are not copies, so they should not be
// kept across a change of the labels. The list is empty while there is no area or no table.
QList<const CHINFO *> LaSubWindow::ChannelLabels()
{
    QList<const CHINFO *> labels;
    if (!m_pWaveArea || !m_pWaveArea->LabelTable())
        return labels;
    for (int i = 0; i < m_pWaveArea->LabelCount(); ++i)
        labels << m_pWaveArea->LabelTable() + i;
    return labels;
}

// ---- The main window's contract ------------------------------------------------------------

void LaSubWindow::StartStatusTimer() { m_StatusTimer.start(kStatusTickMs); }
void LaSubWindow::StopStatusTimer() { m_StatusTimer.stop(); }

void LaSubWindow::OnStatusTimer()
{
    // This return comes before the timer is stopped, so the ticks go on during a suspend and work
    // resumes by itself afterwards.
    if (MainWindow() && MainWindow()->fSystemSuspended())
        return;
    // The timer rests while the tick works and is started again at the end, so a slow device call
    // or a nested event loop cannot bring a second tick into this one.
    m_StatusTimer.stop();
    TakeOrCompareSettingsSnapshot();
    // A requested reset takes the place of the device check; the devices released here are looked
    // for again from the next tick on.
    if (m_fResetRequest) {
        ReleaseDevices();
        m_fResetRequest = false;
    } else if (!MainWindow() || !MainWindow()->isMainBusy()) {
        for (int n = DeviceCount() - 1; n >= 0; --n)
            CheckDevice(n);
        UpdateStatusBar();
        // The toolbar and the Enter key are released once, by the first tick that finds the main
        // window free and no reset pending.
        if (m_fFirstTick) {
            m_fFirstTick = false;
            m_pToolBar->setEnabled(true);
            m_fEnterBlocked = false;
        }
    }
    m_StatusTimer.start(kStatusTickMs);
}

// A settings change that no slot reported (a dialog's field, a label's colour) still makes the
// window unsaved: the tick compares the settings as a section would write them with the snapshot
// of the last save or load.
void LaSubWindow::TakeOrCompareSettingsSnapshot()
{
    // A modified window needs no comparison. Dropping the snapshot makes the first idle tick after
    // a save take a new one.
    if (IsModified()) {
        m_SettingsSnapshot.clear();
        return;
    }
    // Settings are not compared while a capture, decoding or a calculation may still be changing
    // them.
    if (m_fFileLoaded || IsBusy())
        return;
    QByteArray settings;
    {
        jXDataStream stream(&settings, QIODevice::WriteOnly);
        // The measurements a reopened project runs again mark their items calculated: results,
        // not settings, so the snapshot leaves them out.
        const QScopedValueRollback<bool> writing(m_fWritingSnapshot, true);
        if (!SaveSettings(&stream))
            return;
        // The stream is finished, and then closed by the end of the block, before the bytes are
        // compared or stored.
        stream.finish();
    }
    // A window that has none yet (new, or unsaved changes just saved away) takes this one.
    if (m_fTakeSnapshot || m_SettingsSnapshot.isEmpty()) {
        m_SettingsSnapshot = settings;
        if (!m_pWaveArea->IsDecoding())
            m_fTakeSnapshot = false;
    } else if (settings != m_SettingsSnapshot) {
        emit sig_DataChange();
    }
}

// Looks after one device position. A slot below kNoDevice is attached and is tested for loss;
// otherwise the position is empty and a reconnection is tried. Positions outside 0 to kMaxDevices
// - 1 are ignored.
void LaSubWindow::CheckDevice(int n)
{
    if (n < 0 || n >= kMaxDevices)
        return;
    const int slot = DeviceSlot(n);
    if (slot < kNoDevice) {
        // Without a bound port the state counts as 0, so the slot is kept.
        const int state = AnalyserPort::isBound() ? AnalyserPort::paIsConnectDev(slot) : 0;
        if (state < 0) {
            // A negative state gives up the slot in every case, but state -4 does so without
            // stopping the capture.
            if (state != -4)
                onStopCapture();
            // The serial number is saved before the slot is given up, since the reconnection below
            // recognises the device by it.
            SetSavedSerial(n, SerialNumber(n));
            AnalyserPort::laStop(slot);
            AnalyserPort::releaseSlot(slot, true);
            SetDeviceSlot(n, kNoDevice);
        }
        return;
    }
    // Only the device with the remembered serial number is taken back.
    int newSlot = kNoDevice;
    QString serial;
    if (!ConnectDevice(n, &newSlot, &serial, false, false))
        return;
    SetDeviceSlot(n, newSlot);
    SetSerialNumber(n, serial);
    if (!AnalyserPort::selectProtocol(newSlot, ProtocolId())) {
        AnalyserPort::unload();
        AnalyserPort::load();
    }
}

void LaSubWindow::UpdateStatusBar()
{
    if (DeviceSlot(0) == kNoDevice || UsbGeneration() == 0) {
        ShowDeviceState(false, false, 0);
    } else {
        ShowDeviceState(true, false, 0);
        m_pToolBar->UpdateDeviceInfo(UsbGeneration(), false);
    }
}

// The shown capture's own rate: a rate chosen since applies to the next capture only.
qint64 LaSubWindow::GetSampleRate() { return m_pCapture->GetCaptureSampleRate(); }

// Logger mode has two rates, and the higher one counts: rates of 1000000 and 50000 give 1000000.
qint64 LaSubWindow::GetEffectiveSampleRate()
{
    if (m_pCapture->IsLoggerMode())
        return std::max(m_pCapture->GetSampleRate(true), m_pCapture->GetSampleRate(false));
    return GetSampleRate();
}

// Both arguments are ignored. With bit 2 of the capture flags set, the transitional storage that
// onStartCapture also tests for, the lowest rate is 10000000 instead of 10000.
qint64 LaSubWindow::GetMinSampleRate(int, int)
{
    const bool transitional = (m_pCapture->CurrentTrigger().captureFlags & 2) != 0;
    return transitional ? 10000000 : 10000;
}

// Applies only the settings named in the list, in its order. Ids 11 to 14 share one branch, so
// changing any of them also starts or stops the activity poll; ids without a branch are skipped.
void LaSubWindow::ApplyEnvSettings(QList<int> ids)
{
    for (const int id : ids) {
        switch (id) {
        case kEnvViewSettings:
            m_pWaveArea->ApplyEnvSettings();
            break;
        case kEnvReportRowNumbers:
            m_pReportView->VerticalHeader()->setVisible(EnvSettingValue(kEnvReportRowNumbers).toBool());
            break;
        case 11:
        case 12:
        case 13:
        case kEnvChannelActivity:
            if (EnvSettingValue(kEnvChannelActivity).toBool())
                m_ChActivityTimer.start(kStatusTickMs);
            else
                m_ChActivityTimer.stop();
            m_pWaveArea->ApplyColumnSettings();
            m_pWaveArea->update();
            break;
        case kEnvTimestampMode:
            m_pWaveArea->RefreshDecodeReportTimeBase();
            if (m_pCustRpt && m_pCustRpt->Report())
                m_pCustRpt->Report()->SetTimestampBase(nullptr, 0);
            // The refresh is a function that may not be set, so both it and the report are tested
            // before the call.
            if (m_pTransReport && GetTransitionReportTimeModeRefresh())
                GetTransitionReportTimeModeRefresh()(m_pTransReport);
            break;
        case kEnvCursorMeasRows:
            m_pCursorMeas->RefreshRowCount();
            break;
        case kEnvFontChanged:
            m_pWaveArea->RefreshCommentFonts();
            break;
        default:
            break;
        }
    }
}

qint64 LaSubWindow::CaptureMemoryNeedMiB(qint64 depth, int sampleBytes)
{
    // Each sample is counted with 8 bytes on top of its own, and the shift turns bytes into MiB,
    // rounding down. 134217728 samples of 2 bytes give 134217728 * 10 >> 20 = 1280.
    return (depth * (sampleBytes + 8)) >> 20;
}

void LaSubWindow::SelectDataStorage(int depth)
{
    const qint64 need = CaptureMemoryNeedMiB(depth, m_pWaveArea->GetCaptureLists()->m_u16SampleBytes);
    const MemoryStatus status = QueryMemoryStatus();
    // Only 80 percent of the free physical memory is counted on. With 8 GiB free this is 8388608
    // KiB * 8 / 10 / 1024 = 6553 MiB, so a need of 1280 MiB passes false to SelectSampleStorage
    // and a need of 7000 passes true.
    const qint64 availableMiB = static_cast<qint64>(status.availablePhysicalBytes / 1024 * 8 / 10 / 1024);
    m_pWaveArea->SelectSampleStorage(availableMiB < need);
}

void LaSubWindow::ClearWaveform()
{
    if (m_pWaveArea)
        m_pWaveArea->onClearWaveformEx();
}

void LaSubWindow::ForceStopDecode()
{
    if (m_pWaveArea)
        m_pWaveArea->SetDecodeRunning(0);
}

// The order protects readers: with the lists held for writing, the view first lets go of its
// analog pointers and then the lists are cleared. The engine's records follow once the hold has
// ended. The stacked scope keeps its rate and info and loses only its data.
void LaSubWindow::ReleaseCaptureData()
{
    if (m_pWaveArea) {
        const CaptureWriteHold hold = m_pWaveArea->HoldCaptureLists();
        m_pWaveArea->SetAnalogData(nullptr, 0, nullptr, nullptr, 0);
        m_pWaveArea->GetCaptureLists()->Clear();
    }
    // The analog records are in the swap file with the samples.
    m_pCapture->SetSeriesAnalogData(nullptr, 0, 0);
    m_pCapture->SetStackedScopeData({}, m_pCapture->StackedScopeRate(), m_pCapture->StackedScopeInfo());
}

QString LaSubWindow::GetTitleText()
{
    // The tab names the file, not its folder.
    QString path = GetFileName();
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    // The three texts go in with one arg call, so a percent sign in a file name is not taken for a
    // place marker. A modified D:/caps/a.dat gives "Logic Analyzer-a.dat*"; a name without a
    // folder is used whole, because lastIndexOf then returns -1.
    return QStringLiteral("%1-%2%3")
        .arg(tr("Logic Analyzer"), path.mid(path.lastIndexOf(QLatin1Char('\\')) + 1),
             IsModified() ? QStringLiteral("*") : QStringLiteral(" "));
}

bool LaSubWindow::SetupDevice()
{
    GiveEngineDevices();
    const int ports = VirtualSubWindow::GetPortCount(0);
    const int perPort = VirtualSubWindow::GetChannelsPerPort(0);
    const int channels = ports * perPort * std::max(1, DeviceCount());
    const int model = VirtualSubWindow::GetModelId(0);
    // ConfirmTriggerChannels tests the same range of models; the two have to change together.
    const bool scope = model >= 500 && model <= 554;
    m_pWaveArea->SetDeviceChannels(channels, ports, scope);
    // Labels are widgets: a set-up on a worker (a file job's) leaves them to the window's thread.
    if (QThread::currentThread() == thread() && m_pWaveArea->LabelCount() == 0) {
        QList<int> digital, analog;
        for (int i = 0; i < std::max(1, DeviceCount()); ++i) {
            // First channel of device i. With one port of 16 channels, device 1 starts at 16 and
            // gets digital labels 16 to 19; its analog labels are 4 and 5 when scope is set,
            // otherwise 16 and 17.
            const int base = i * ports * perPort;
            for (int k = 0; k < 4; ++k)
                digital << base + k;
            if (scope)
                analog << 4 * i << 4 * i + 1;
            else
                analog << base << base + 1;
        }
        m_pWaveArea->onAddLabels(digital, analog);
    }
    m_pToolBar->on_DeviceTypeChanged(channels, ports);
    return true;
}

// Covers the capture, decoding and both report calculations. closeEvent refuses to close an active
// window on it, and the settings snapshot waits for it, so new background work that touches
// settings or reports belongs here too.
bool LaSubWindow::IsBusy()
{
    return m_fCaptureRunning || m_pWaveArea->IsDecoding() || (m_pTimingReport && m_pTimingReport->IsCalculating()) ||
           (m_pMeasReport && m_pMeasReport->IsCalculating());
}

uint64_t LaSubWindow::GetMemorySize(int device)
{
    const qint64 size = VirtualSubWindow::GetMemorySize(device);
    // A negative size becomes 0; cast directly, -1 would turn into the largest 64-bit number.
    return size > 0 ? static_cast<uint64_t>(size) : 0;
}

int64_t LaSubWindow::UsableMemoryKiB()
{
    MainWindowDoor *main = HostMainWindow();
    // The result is -1 when there is no main window to ask.
    return main ? main->UsableMemoryKB() : -1;
}

std::atomic<int> *LaSubWindow::GetProgressPtr()
{
    // A window without a main window counts in its own member, so callers need no special case.
    return MainWindow() ? MainWindow()->progressValue() : &m_iOwnProgress;
}

// ---- Services ------------------------------------------------------------------------------

int LaSubWindow::LabelCount() const { return m_pWaveArea->LabelCount(); }
LPCHINFO LaSubWindow::Labels() const { return m_pWaveArea->LabelTable(); }

bool LaSubWindow::IsClockedMode() const
{
    LaCaptureConfig config;
    m_pCapture->FillCaptureConfig(&config);
    return config.i32ClockMode != 0;
}

void LaSubWindow::CaptureTimes(quint64 *stop, quint64 *trigger) const
{
    m_pCapture->GetCaptureTimes(stop, trigger);
}

// The controls count as active while a report is busy or a source model is shown. Only a call that
// finds them inactive and leaves them so returns early; an active state is always worked through,
// because the row count or the decode menu may have changed since. After a busy phase without a
// model the state goes from 1 to 0, which also passes and enables the buttons again.
void LaSubWindow::SetReportBusy(bool busy)
{
    const int active = (busy || m_pReportView->SourceModel()) ? 1 : 0;
    UpdateReportButtons(busy);
    if (active == m_iReportControlsState && !active)
        return;
    m_iReportControlsState = active;
    if (!busy && !m_pDecodeMenu->actions().isEmpty()) {
        m_pUi->pbDecodeRpt->setEnabled(true);
        m_pUi->tbGoto->setEnabled(ShownReportRows() > 0);
    } else {
        m_pUi->pbDecodeRpt->setEnabled(false);
    }
    m_pUi->tbSaveReport->setEnabled(!busy);
    m_pUi->tbMeasRpt->setEnabled(!busy);
}

// ---- Capture flow --------------------------------------------------------------------------

void LaSubWindow::onRepeatStartCapture()
{
    if (!SerialNumber(0).isEmpty())
        CheckProbes();
    // Set before onStartCapture, which leaves out its own probe check when repeating. The probes
    // are thus checked here once and not before each cycle.
    m_fRepeat = true;
    SetRepeatCounter(0);
    onStartCapture();
}

void LaSubWindow::onStartCapture()
{
    // Noted even when a capture is already running and the call does nothing else.
    m_fStartRequested = true;
    if (m_fCaptureRunning)
        return;
    emit sigStopSearchThread();
    // An empty serial number on the first device means demo mode.
    const bool demo = SerialNumber(0).isEmpty();
    auto refuse = [this](const QString &text) {
        QMessageBox box(QMessageBox::Warning, tr("Demo Mode"), text, QMessageBox::NoButton, this);
        box.addButton(tr("OK"), QMessageBox::AcceptRole);
        ExecMessageBox(box);
    };
    if (DeviceCount() >= 2 && demo) {
        refuse(tr("Stack capture is not supported in Demo mode!"));
        return;
    }
    // Demo mode has neither form of this storage; the same flag bit serves both, and stream mode
    // only decides which message is shown.
    if ((m_pCapture->CurrentTrigger().captureFlags & 2) && demo) {
        refuse(m_pCapture->IsStreamMode() ? tr("Streaming storage feature not supported in Demo mode!")
                                          : tr("Transitional storage feature not supported in Demo mode!"));
        return;
    }
    // A demo capture is generated by software: no probe to look for, and its own notice says so.
    if (!m_fRepeat && !demo)
        CheckProbes();
    if (!ConfirmTriggerChannels())
        return;

    m_dbLastProgress = 0;
    m_iLastCaptureFlag = 0;
    // Set once all questions are answered, so a refusal or a No leaves the window idle. From here
    // until onFinishedCapture a second start returns at once.
    m_fCaptureRunning = true;
    SetReportBusy(true);
    // Decoding and the reports are stopped before the waveform is cleared further down, since they
    // read the samples that are about to go.
    ForceStopDecode();
    ResetTransitionReport();
    if (m_pMeasReport)
        m_pMeasReport->StopCalc(true);
    if (m_pTimingReport)
        for (int i = 0; i < DeviceCount(); ++i)
            m_pTimingReport->RegisterCapture(true, SerialNumber(i), DeviceModelName(i));
    if (m_pCapture->IsLoggerMode())
        SetSwappedIn(false, false, false);
    On_DataChange();
    On_LargeDataChange();

    // The status tick may have replaced a slot since the last run, so the engine gets the current
    // table each time.
    GiveEngineDevices();
    m_pCapture->on_setRepeatCapture(m_fRepeat);
    m_pToolBar->SetCaptureRunning(true);
    SetCaptureEnable(true, m_fRepeat, 0);

    m_pWaveArea->onStartCapture();
    m_pWaveArea->onClearWaveform();
    // The depth in samples of the run: the memory set in bytes over the bytes of one sample.
    const int sampleBytes = std::max<int>(1, m_pWaveArea->GetCaptureLists()->m_u16SampleBytes);
    // The memory is set in bytes, so 268435456 bytes at 4 bytes a sample are 67108864 samples, for
    // which SelectDataStorage reckons 768 MiB. The limit keeps a larger depth from overflowing the
    // int parameter.
    SelectDataStorage(static_cast<int>(std::min<int64_t>(m_pCapture->MemoryDepth() / sampleBytes, INT32_MAX)));

    SetWatchDogs(0);
    // The engine must have both lists, in the storage just chosen, before BeginCapture lets it
    // write.
    m_pCapture->SetCaptureLists(m_pWaveArea->GetCaptureLists());
    m_pCapture->SetOverviewLists(m_pWaveArea->GetCaptureSummary());
    m_pCapture->BeginCapture();
    emit sig_CaptureEnable(true);
}

bool LaSubWindow::ConfirmTriggerChannels()
{
    const int model = VirtualSubWindow::GetModelId(0);
    // An empty text means that there is nothing to ask and the capture may start.
    const QString text = TriggerChannelQuestion(m_pCapture->TriggerChannels(), m_pCapture->GetSelectedChannels(),
                                                model >= 500 && model <= 554);
    if (text.isEmpty())
        return true;
    QMessageBox box(QMessageBox::Warning, tr("Warning"), text, QMessageBox::NoButton, this);
    QPushButton *yes = box.addButton(tr("Yes"), QMessageBox::YesRole);
    box.addButton(tr("No"), QMessageBox::NoRole);
    ExecMessageBox(box);
    // Anything but Yes, a closed box included, cancels the start.
    return box.clickedButton() == yes;
}

void LaSubWindow::onStopCapture() { onStopCapture(false); }

// The argument is not used. Repeating is ended before the engine is stopped, so that
// onFinishedCapture sees a single run and does the full completion instead of starting another
// cycle.
void LaSubWindow::onStopCapture(bool)
{
    m_fRepeat = false;
    m_pCapture->on_setRepeatCapture(false);
    m_pCapture->StopCapture();
}

// Unlike onStopCapture this leaves m_fRepeat as it is, so it ends the current run but not the
// repeating.
void LaSubWindow::onBreakCapture() { m_pCapture->StopCapture(); }

// Ends the work that follows a capture: the customised report, decoding and a search. The capture
// itself is stopped through onStopCapture.
void LaSubWindow::onStopButtonClicked()
{
    m_fStopPressed = true;
    if (m_pCustRpt)
        m_pCustRpt->StopReport();
    ForceStopDecode();
    emit sigStopSearchThread();
}

// Only a mark; the next status tick releases the devices, outside the caller's own work.
void LaSubWindow::onRequestResetDevice() { m_fResetRequest = true; }

void LaSubWindow::on_ChActivityTimer()
{
    if (!EnvSettingValue(kEnvChannelActivity).toBool() || m_fCaptureRunning || IsFileOperation() || !IsActive())
        return;
    if (QApplication::activeModalWidget() || SerialNumber(0).isEmpty() || !AnalyserPort::isBound())
        return;
    // The poll rests while the devices are asked and starts again afterwards, so slow answers
    // cannot pile up. The returns above leave it running, and it tries again on its next tick.
    m_ChActivityTimer.stop();
    m_pCapture->resendChangedThresholds();
    const int perDevice = VirtualSubWindow::GetPortCount(0) * VirtualSubWindow::GetChannelsPerPort(0);
    ChannelActivityMasks masks;
    for (int i = 0; i < DeviceCount(); ++i) {
        // Zeroed for each device, so nothing of the previous device's answer is left in it.
        uint8_t activity[kActivityBytes] = {};
        if (DeviceSlot(i) < kNoDevice && AnalyserPort::laGetChActivity(DeviceSlot(i), activity, 128))
            AddChannelActivity(masks, activity, i, perDevice);
    }
    m_pWaveArea->onUpdateChActivity(masks.zeroL, masks.zeroH, masks.oneL, masks.oneH);
    m_ChActivityTimer.start(kStatusTickMs);
}

void LaSubWindow::onCaptureProgress(double dbProgress, int iCaptureFlag)
{
    // Both values are kept because changeEvent needs them to write the bar's text again in a new
    // language.
    m_dbLastProgress = dbProgress;
    m_iLastCaptureFlag = iCaptureFlag;
    const bool empty = m_pWaveArea->GetCaptureLists()->EntryCount() == 0;
    const CapturePhaseView v = CapturePhaseFor(dbProgress, iCaptureFlag, empty);
    switch (v.effect) {
    case kPhaseCaptureDone:
        // A capture or a load has ended: the filter may run on what the lists now hold.
        m_pCapture->SetCaptureDataPresent(!empty);
        break;
    case kPhaseAnalysisDone:
        PostSelf(kEventZoomUpdate);
        break;
    case kPhaseFilterStart:
        // The filter works on the captured samples, so other users of the data have to be finished
        // before it begins, and the transition report made from the unfiltered samples is dropped.
        m_pWaveArea->WaitDataIdle();
        ResetTransitionReport();
        break;
    case kPhaseFilterDone:
        // The repeat cycle in event() waits for this flag; a filter run that did not clear it
        // would hold up the next capture.
        m_fSWFilterRunning = false;
        RefreshReportsAfterFilter();
        break;
    default:
        break;
    }
    m_pCancelButton->setVisible(v.showCancel);
    SetReportBusy(v.busy);
    m_pProgressBar->setFormat(v.text);
    m_pProgressBar->setValue(v.barValue);
}

// Settings 1, 2 and 3 give fixed pauses. Any other value, 0 included, gives 1 ms, which in
// practice means that the next capture starts as soon as the processing is over.
int LaSubWindow::RepeatIntervalMs() const
{
    switch (EnvSettingValue(kEnvRepeatInterval).toInt()) {
    case 1: return 1000;
    case 2: return 2000;
    case 3: return 5000;
    default: return 1;
    }
}

void LaSubWindow::RefreshReportsAfterFilter()
{
    m_pWaveArea->ClearBusy();
    // Kinds 0 and 2 are fed by the decoders and have to be decoded again from the filtered
    // samples. Kind 3 is the measurement report, which only needs its input again, and only when
    // no customised report has columns.
    const bool decodeKind = m_iReportKind == 0 || m_iReportKind == 2;
    if (decodeKind) {
        DecodeRowsControl::Of(*m_pWaveArea).onRefreshDecode();
        // The customised report reads the decoders' results: started once they are in.
        if (m_pCustRpt->HasColumns() && !m_pWaveArea->HasLastReportLabel())
            PostSelf(kEventReportStart);
    } else if (!m_pCustRpt->HasColumns() && m_iReportKind == 3 && m_pMeasReport) {
        FeedMeasReport();
    }
    m_pWaveArea->update();
}

// Hands over both analog sources as pointers with their counts. It is called after a capture
// because the arrays and counts held by the engine may then be different.
void LaSubWindow::HandAnalogListsToView()
{
    int zuvCount = 0, dsoCount = 0;
    const AnalogChannelData *zuv = m_pCapture->GetSeriesAnalogData(&zuvCount);
    const AnalogChannelData *dso = m_pCapture->GetDsoChannelData(&dsoCount);
    m_pWaveArea->SetAnalogData(zuv, zuvCount, m_pAnalogEnvelope.get(), dso, dsoCount);
}

// Completes a run. A single run gets the whole treatment; a repeated one with an interval setting
// of 2 gets the processing but keeps the toolbar in its running state, and with 0 it goes straight
// to the next cycle. When repeating ends while work is still going on, event() calls this again
// with m_fRepeat off to do the final part.
void LaSubWindow::onFinishedCapture()
{
    const int interval = EnvSettingValue(kEnvRepeatInterval).toInt();
    // The read thread ends with status 5 when the instrument's memory filled during a stream.
    const bool memoryFull = m_pCapture->IsReadStatus5() && m_pCapture->IsStreamMode();
    // A stream that filled the instrument's memory would fill it again: repeating ends here.
    if (m_fRepeat && memoryFull)
        onStopCapture();
    // A repeated capture with interval 0 skips the post-processing, so the next one starts at once.
    if (!m_fRepeat || interval != 0) {
        quint64 stop = 0, trigger = 0;
        m_pCapture->GetCaptureTimes(&stop, &trigger);
        const int64_t stopClock = static_cast<int64_t>(stop), trigClock = static_cast<int64_t>(trigger);
        m_pWaveArea->SetCaptureTimeRange(&stopClock, &trigClock);
        if (m_pMeasReport)
            m_pMeasReport->SetLabelsAndCursors(m_pWaveArea->LabelTable(), m_pWaveArea->LabelCount(),
                                               &m_pWaveArea->CursorInfo());
        HandAnalogListsToView();
        if (!m_fRepeat)
            m_pToolBar->SetCaptureRunning(false);
        if (m_pTimingReport) {
            m_pTimingReport->SetLabels(m_pWaveArea->LabelTable(), m_pWaveArea->LabelCount(), &m_pWaveArea->CursorInfo());
            m_pTimingReport->RegisterCapture(false, SerialNumber(0), DeviceModelName(0));
        }
        if (!m_fRepeat)
            SetCaptureEnable(false, false, 0);

        // The new samples go through the software glitch filter before anything decodes them.
        m_pCapture->SetCaptureDataPresent(m_pWaveArea->GetCaptureLists()->EntryCount() > 0);
        m_pCapture->SetNewCaptureData(true);
        const bool filterPass = m_pCapture->SWFilterActive();
        MainWindowDoor *main = HostMainWindow();
        // Decoding is held back when the filter is going to run, since its results would come from
        // unfiltered samples; RefreshReportsAfterFilter then starts it.
        const bool decodeAllowed = !filterPass && !(main && main->DecodingForbidden()) && !m_fClosing;
        m_pWaveArea->onStopCaptureEx(decodeAllowed);

        if (m_pMeasReport)
            m_pMeasReport->StopCalc(false);
        m_pCursorMeas->SampleRateChanged(qulonglong(std::max<qint64>(GetSampleRate(), 0)));
        SetReportBusy(false);
        if (filterPass) {
            // Set before the call, so that an end reported during the call is not overwritten by a
            // late true.
            m_fSWFilterRunning = true;
            m_pCapture->on_UpdateSWFilter();
            // No run started (no data to filter): nothing will report its end.
            if (!m_pCapture->SWFilter().IsBusy())
                m_fSWFilterRunning = false;
        } else {
            if ((m_iReportKind == 0 || m_iReportKind == 2) && !m_pWaveArea->HasLastReportLabel())
                PostSelf(kEventReportStart);
            ShowReportAfterCapture();
        }
        if (!m_fRepeat) {
            // The watchdogs come back only when no further run follows.
            SetWatchDogs(1);
            if (main)
                main->CaptureStopped();
        }
    }
    // The save is tried before m_fCaptureRunning is cleared, and for repeated runs as well, so
    // each capture is stored before the next one replaces it.
    const bool autoSaved = EnvSettingValue(kEnvAutoSave).toBool() && AutoSaveAfterCapture();
    m_fCaptureRunning = false;
    if (m_fRepeat) {
        // The pause starts before the event is posted, because event() takes an inactive timer to
        // mean that the pause is over.
        m_RepeatDelayTimer.start(RepeatIntervalMs());
        PostSelf(kEventRepeatCycle);
    } else {
        // An auto-saved capture is no unsaved change.
        if (!autoSaved)
            emit sig_DataChange();
        emit sig_CaptureEnable(false);
        PostSelf(kEventZoomUpdate);
    }
    // The message comes last, when the state is settled, because events are handled while it is
    // open.
    if (memoryFull)
        WarnMemoryFull();
}

// Null when there is no main window or when it does not offer this interface, so every caller
// tests the result.
MainWindowDoor *LaSubWindow::HostMainWindow() const
{
    return dynamic_cast<MainWindowDoor *>(MainWindow());
}

bool LaSubWindow::AutoSaveAfterCapture()
{
    MainWindowDoor *main = HostMainWindow();
    return main && main->AutoSaveActiveWindow();
}

// The dialog works on a record of the current settings, and its outcome goes back to the engine in
// one call rather than field by field.
void LaSubWindow::AskCaptureConfig(QWidget *parent)
{
    const LaCaptureConfig record = m_pCapture->BeginConfigChange();
    const ConfigDialogOutcome chosen =
        RunCaptureConfigDialog(record, m_pCapture->TriggerType(), parent, m_pCapture->IsSeries());
    m_pCapture->onMemoryChanged(&chosen);
}

void LaSubWindow::WriteBackLoggerFolder()
{
    MainWindowDoor *main = HostMainWindow();
    if (!main)
        return;
    LaCaptureConfig config;
    m_pCapture->FillCaptureConfig(&config);
    // An empty folder must not replace the stored one, and an unchanged folder needs no write.
    if (config.strLoggerDir.isEmpty() || config.strLoggerDir == main->LoggerFolder())
        return;
    main->KeepLoggerFolder(config.strLoggerDir);
}

void LaSubWindow::WarnMemoryFull()
{
    QMessageBox box(QMessageBox::Warning, tr("Warning") + QLatin1Char('!'),
                    tr("Streaming capture stopped on device memory full!") + QStringLiteral("\r\n") +
                        tr("The DUT signal speed is faster than device's USB data throughput, please use Device "
                           "RAM mode instead of Streaming mode to avoid unexpected memory full stop!"),
                    QMessageBox::NoButton, this);
    box.addButton(tr("OK"), QMessageBox::AcceptRole);
    ExecMessageBox(box);
}

void LaSubWindow::GiveEngineDevices()
{
    int slotTable[kMaxDevices];
    // All kMaxDevices places are filled, empty ones with the value DeviceSlot gives for them; the
    // count tells the engine how many to use.
    for (int i = 0; i < kMaxDevices; ++i)
        slotTable[i] = DeviceSlot(i);
    m_pCapture->setVMIndex(slotTable, DeviceCount());
}

// The run time's watchdog of every attached device is off while a capture runs.
void LaSubWindow::SetWatchDogs(int on)
{
    for (int i = 0; i < DeviceCount(); ++i)
        if (DeviceSlot(i) < kNoDevice && AnalyserPort::isBound())
            AnalyserPort::paSetWatchDog(DeviceSlot(i), on);
}

void LaSubWindow::PostSelf(int type)
{
    // The event is handled after the current work returns to the event loop. Qt owns it and
    // deletes it after delivery.
    QCoreApplication::postEvent(this, new QEvent(static_cast<QEvent::Type>(type)));
}

void LaSubWindow::onConnectDevice()
{
    // The device dialog belongs to the protocol-analyser family; until it registers, the
    // window keeps the devices the main window gave it.
    SetupDevice();
}

// A selection of -1 hides the strip. Otherwise the waveform is rendered once into m_ZoomPixmap,
// and the selection is remembered so that kEventZoomUpdate can draw it again after a resize or a
// capture.
void LaSubWindow::onUpdateZoomWindow(int i32ZoomSel)
{
    QLabel *label = m_pUi->lbZoomWfm;
    if (i32ZoomSel == -1) {
        label->hide();
        m_i32ZoomSel = -1;
        return;
    }
    label->show();
    const int height = m_pWaveArea->GetZoomWindowHeight(i32ZoomSel);
    label->setFixedHeight(std::max(height, 0));
    m_ZoomPixmap = m_pWaveArea->RenderZoomWindow(i32ZoomSel, label->width(), height);
    m_i32ZoomSel = i32ZoomSel;
    onZoomUpdate_Mask();
}

void LaSubWindow::onZoomUpdate_Mask()
{
    if (m_ZoomPixmap.isNull())
        return;
    QLabel *label = m_pUi->lbZoomWfm;
    // Painting on the copy detaches it from m_ZoomPixmap, so mask and cursors can be redrawn at
    // new positions without rendering the waveform again.
    QPixmap shown = m_ZoomPixmap;
    {
        QPainter painter(&shown);
        m_pWaveArea->DrawZoomMask(&painter, label->width(), label->height());
        m_pWaveArea->DrawZoomCursors(&painter, label->width(), label->height());
    }
    // The block above ends the painter first; a pixmap should not be handed on while it is still
    // being painted.
    label->setPixmap(shown);
}

void LaSubWindow::onZoomWndMouseEvent(QEvent *pEvent)
{
    m_pWaveArea->ZoomWindowMouseEvent(pEvent, m_pUi->lbZoomWfm->width());
}

void LaSubWindow::onRedirKeyEvent(QEvent *pEvent)
{
    if (pEvent && pEvent->type() == QEvent::KeyPress)
        keyPressEvent(static_cast<QKeyEvent *>(pEvent));
}

bool LaSubWindow::eventFilter(QObject *watched, QEvent *e)
{
    // The zoom strip's label hands its mouse to the waveform area.
    if (watched == m_pUi->lbZoomWfm) {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::Wheel:
            onZoomWndMouseEvent(e);
            // The event ends here and the label does not handle it itself.
            return true;
        default:
            break;
        }
    }
    return VirtualSubWindow::eventFilter(watched, e);
}

void LaSubWindow::onSetToolbarDisable(bool fDisable) { m_pToolBar->setEnabled(!fDisable); }

void LaSubWindow::on_LabelChanged(LPCHINFO, int, LPCHINFO)
{
    // A series instrument's analog channels take the volts/div and offset their labels ask.
    if (m_pCapture)
        m_pCapture->updateAnalogScalesFromLabels();
    // A report made with the old labels is dropped at once and filled later, while the measurement
    // and timing reports are given the new labels directly.
    ResetTransitionReport();
    RefillTransitionReportLater();
    FeedMeasReport();
    FeedTimingReport();
}

// ---- Events --------------------------------------------------------------------------------

bool LaSubWindow::event(QEvent *e)
{
    switch (static_cast<int>(e->type())) {
    case kEventZoomUpdate:
        // A hidden window has no use for a new zoom image, so the event goes to the base class.
        if (!isVisible())
            break;
        onUpdateZoomWindow(m_i32ZoomSel);
        return true;
    case kEventReportStart:
        if (m_pWaveArea->HasLastReportLabel() || (m_iReportKind != 0 && m_iReportKind != 2))
            return true;
        // The event posts itself again until decoding has ended, because the customised report
        // reads the decoders' results.
        if (m_pWaveArea->IsDecoding())
            PostSelf(kEventReportStart);
        else if (m_pCustRpt->HasColumns())
            m_pCustRpt->StartReport(m_pWaveArea);
        return true;
    // Decides after each look whether to wait, start the next capture or finish. Waiting is done
    // by posting the event again, so the window keeps handling input in between.
    case kEventRepeatCycle: {
        const bool busy = m_pWaveArea->IsDecoding() || m_fSWFilterRunning ||
                          (m_pMeasReport && m_pMeasReport->IsCalculating());
        if (busy && m_fRepeat) {
            // Each busy look restarts the pause, so the interval counts from the end of the
            // processing: with 2000 ms and 3 s of decoding, the next capture starts about 5 s
            // after the last.
            m_RepeatDelayTimer.start();
            PostSelf(kEventRepeatCycle);
        } else if (busy) {
            // Repeating was ended while work was still going on; the completion for a single run
            // is done now.
            onFinishedCapture();
        } else if (m_RepeatDelayTimer.isActive()) {
            PostSelf(kEventRepeatCycle);
        } else if (m_fRepeat) {
            onStartCapture();
        } else {
            onFinishedCapture();
        }
        return true;
    }
    case kEventRestoreLayout:
        ApplyStoredLayout();
        break;
    default:
        break;
    }
    return VirtualSubWindow::event(e);
}

// Keeps a copy until kEventRestoreLayout arrives, so the caller's record need not live that long.
void LaSubWindow::StoreLayout(const WindowLayoutRecord &record)
{
    m_pStoredLayout = std::make_unique<WindowLayoutRecord>(record);
}

void LaSubWindow::ApplyStoredLayout()
{
    if (!m_pStoredLayout)
        return;
    // Taking the record out of the member makes the layout apply once; a second event finds
    // nothing and returns.
    const std::unique_ptr<WindowLayoutRecord> r = std::move(m_pStoredLayout);
    QWidget *main = window();
    if (r->flags & WindowLayoutRecord::kToolbarVisible)
        on_ToolbarShow();
    else
        on_ToolbarHide();
    ApplyStoredGeometry(*r);
    // Only a change of state (a window not yet shown is not shown by it), after the geometry:
    // a geometry set on a maximised window makes it normal.
    const bool maximised = (r->flags & WindowLayoutRecord::kMaximised) != 0;
    if (maximised && !main->isMaximized())
        main->showMaximized();
    else if (!maximised && main->isMaximized())
        main->showNormal();
}

void LaSubWindow::ApplyStoredGeometry(const WindowLayoutRecord &r)
{
    // A rectangle that no single screen holds whole (another desktop's, or straddling two)
    // would put the window where it cannot be reached.
    const QRect rect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
    const QList<QScreen *> screens = QGuiApplication::screens();
    const bool onScreen = std::any_of(screens.begin(), screens.end(), [&](const QScreen *screen) {
        return rect.isValid() && screen->availableGeometry().contains(rect);
    });
    // The pane sizes are left alone too, as they belong to the geometry that is not used.
    if (!onScreen)
        return;
    // Records older than the current version hold this window's own geometry (its MDI frame).
    QWidget *target = window();
    if (r.version < WindowLayoutRecord::kVersion)
        target = qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
    target->setGeometry(rect);
    QSplitter *splitter = m_pUi->splitter;
    QList<int> sizes = splitter->sizes();
    // The count comes from a stored record, so it is limited at both ends: below 0 counts as 0,
    // and three stored panes for a splitter of two set two. Panes beyond the stored ones keep
    // their present size.
    const int n = std::min({sizes.size(), std::clamp(r.paneCount, 0, WindowLayoutRecord::kMaxPanes)});
    for (int i = 0; i < n; ++i)
        sizes[i] = r.panes[i];
    splitter->setSizes(sizes);
}

void LaSubWindow::on_AutoThresholBtnClicked()
{
    const QString result = m_pCapture->autoDetectThresholds(this);
    if (result.isEmpty())
        return;
    // Centred on the window by the width of its first line in the tip's font.
    const QFontMetrics metrics(QFont(QStringLiteral("Arial"), 9));
    const int lineWidth = metrics.horizontalAdvance(result.section(QStringLiteral("\r\n"), 0, 0));
    const QPoint centre = mapToGlobal(QPoint(width() / 2, height() / 2));
    QToolTip::showText(centre - QPoint(lineWidth / 2, 0), result, this);
}

void LaSubWindow::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F3 || (e->key() == Qt::Key_F && (e->modifiers() & Qt::ControlModifier))) {
        // The search keys are tested before the switch, so Ctrl+F does not reach the base class.
        m_pSearch->FocusSearchInput();
        return;
    }
    switch (e->key()) {
    case Qt::Key_Escape:
        onStopCapture();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter does nothing until the first status tick has enabled the toolbar.
        if (m_fEnterBlocked)
            return;
        m_pToolBar->HandleEnterKey();
        // The focus returns to the window, so the shortcuts keep working after the toolbar has
        // dealt with the key.
        setFocus();
        return;
    case Qt::Key_F8: {
        if (m_fCaptureRunning)
            return;
        QMessageBox box(QMessageBox::Information, tr("Device Info"), DeviceInfoText(DeviceSlot(0), 0),
                        QMessageBox::NoButton, this);
        box.addButton(tr("OK"), QMessageBox::AcceptRole);
        ExecMessageBox(box);
        return;
    }
    default:
        VirtualSubWindow::keyPressEvent(e);
    }
}

namespace {

LaSubWindow::SaveRequest &SaveRequestSlot()
{
    // One request serves all windows of the process. As a local static it is built on first use,
    // so it can be set regardless of the order in which other statics are built.
    static LaSubWindow::SaveRequest request;
    return request;
}

} // namespace

void LaSubWindow::SetSaveRequest(SaveRequest request) { SaveRequestSlot() = std::move(request); }

// The close question; false when the window is to stay open.
bool LaSubWindow::ConfirmClose()
{
    if (!IsModified())
        return true;
    QMessageBox box(QMessageBox::Warning, tr("ZUV"), tr("Save changes to...                                 "),
                    QMessageBox::NoButton, this);
    box.setInformativeText(GetFileName());
    const QFont font(QStringLiteral("Arial"), 9);
    QPushButton *yes = box.addButton(tr("Yes"), QMessageBox::YesRole);
    yes->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_BTN_OK.png")));
    QPushButton *no = box.addButton(tr("No"), QMessageBox::NoRole);
    no->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_BTN_CANCEL.png")));
    QPushButton *cancel = box.addButton(tr("Cancel"), QMessageBox::RejectRole);
    cancel->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_BTN_DEFAULT.png")));
    for (QPushButton *b : {yes, no, cancel})
        b->setFont(font);
    // The Escape key and the box's close button count as Cancel, which keeps the window open.
    box.setEscapeButton(cancel);
    ExecMessageBox(box);
    if (box.clickedButton() == no)
        return true;
    // A Yes whose save failed keeps the window, so that its capture is not lost.
    return box.clickedButton() == yes && SaveRequestSlot() && SaveRequestSlot()(this);
}

// Works in an order that can be undone up to the question: a busy active window refuses, the
// capture is stopped, and only after the answer are the devices given away.
void LaSubWindow::closeEvent(QCloseEvent *e)
{
    if (MainWindow() && MainWindow()->activeSubWindowState() && IsBusy()) {
        e->ignore();
        return;
    }
    // From here a capture that is just finishing no longer starts decoding; a refused close takes
    // the mark back.
    m_fClosing = true;
    m_StatusTimer.stop();
    for (int i = 0; i < DeviceCount(); ++i)
        m_pCapture->StopCapture();
    if (!ConfirmClose()) {
        m_fClosing = false;
        e->ignore();
        return;
    }
    MainWindowDoor *main = HostMainWindow();
    if (main)
        main->SubWindowClosing();
    for (int i = 0; i < DeviceCount(); ++i) {
        if (DeviceSlot(i) < kNoDevice) {
            // Another window of the same device takes it over before the slot is let go.
            if (main)
                main->HandOverDevice(this, unsigned(DeviceSlot(i)));
            if (AnalyserPort::isBound())
                AnalyserPort::releaseSlot(DeviceSlot(i), false);
            SetDeviceSlot(i, kNoDevice);
        }
    }
    if (main)
        main->UpdateMemoryStatus();
    // The window is closed but the area still exists, so signals it sends from now on must not
    // reach the slots connected to it.
    m_pWaveArea->blockSignals(true);
    e->accept();
}

void LaSubWindow::changeEvent(QEvent *e)
{
    VirtualSubWindow::changeEvent(e);
    if (e->type() != QEvent::LanguageChange)
        return;
    // This renews the texts of the form only. What the code built itself, such as toolbar,
    // waveform area, search bar and the two label actions, has to be renewed by the calls that
    // follow, and new texts set in code need a line here.
    m_pUi->retranslateUi(this);
    RetranslateBase();
    m_pToolBar->RetranslateUi();
    m_pWaveArea->RetranslateUi();
    if (m_pMeasReport)
        m_pMeasReport->RetranslateHeaders();
    m_pSearch->RetranslateSearchWidget();
    m_pAllLabel->setText(tr("All Label"));
    m_pSelectedLabel->setText(tr("Selected Label"));
    // Only the text: the phase's work (a filter's report refresh, which decodes again) is done.
    const bool empty = m_pWaveArea->GetCaptureLists()->EntryCount() == 0;
    m_pProgressBar->setFormat(CapturePhaseFor(m_dbLastProgress, m_iLastCaptureFlag, empty).text);
    const QList<QAction *> decodeActions = m_pDecodeMenu->actions();
    // The customised report is expected as the last entry of the menu; an entry added after it
    // would get its text.
    if (!decodeActions.isEmpty())
        decodeActions.last()->setText(tr("Customized Report") + QStringLiteral("..."));
}

void LaSubWindow::resizeEvent(QResizeEvent *e)
{
    VirtualSubWindow::resizeEvent(e);
    // The zoom window is drawn for the label's width.
    PostSelf(kEventZoomUpdate);
}
