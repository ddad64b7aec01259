// Construction and destruction of a waveform window, its name, and its settings slots.
#include "apps/scopeapp/waveform/WfmSubWnd.h"

#include "apps/scopeapp/acquisition/AcqPorts.h"
#include "apps/scopeapp/dialogs/EnvValue.h"
#include "apps/scopeapp/reports/ReportTabTitles.h"
#include "apps/scopeapp/waveform/DragTracker.h"
#include "apps/scopeapp/ev/i2c/EVI2C_Struct.h"
#include "apps/scopeapp/waveform/WfmSubWndForm.h"
#include "apps/scopeapp/waveform/WfmZoneView.h"
#include "apps/scopeapp/waveform/parts/WfmContextMenu.h"
#include "apps/scopeapp/waveform/parts/WfmEvNav.h"
#include "apps/scopeapp/waveform/parts/WfmExports.h"
#include "apps/scopeapp/waveform/parts/WfmMeasPanel.h"
#include "apps/scopeapp/waveform/parts/WfmMouse.h"
#include "apps/scopeapp/waveform/parts/WfmPainter.h"
#include "apps/scopeapp/waveform/parts/WfmReportTabs.h"
#include "apps/scopeapp/waveform/parts/WfmSummary.h"
#include "common/scope/TrigParamProtocol.h"
#include "common/scope/TrigParamStandard.h"
#include "common/tables/ScopeTables.h"
#include "libs/scopehw/scopehw.h"
#include "libs/scopehw/core/DevInfo.h"

#include <QEvent>
#include <QListView>
#include <QSet>
#include <QSplitter>
#include <QTabWidget>
#include <QThread>
#include <QToolButton>

#include <new>

// Copying the record alone would share the sample buffers, as they are held by shared pointers.
// Each one is replaced by a vector of its own, so later writes to the original do not show in the
// copy.
WAVE_DATA DeepCopyWave(const WAVE_DATA &wave)
{
    WAVE_DATA copy = wave;
    for (WaveBuffer &buffer : copy.buffers) {
        if (!buffer)
            continue;
        try {
            buffer = std::make_shared<std::vector<uint8_t>>(*buffer);
        } catch (const std::bad_alloc &) {
            // The device then reads as one without data, as the views expect of a null entry.
            buffer = nullptr;
        }
    }
    return copy;
}

// A window without channels, instrument or analysis; with no hardware controller the device tables
// are not filled.
WfmSubWnd::WfmSubWnd(DsoDisplay *display, QWidget *parent) : WfmSubWnd(0, nullptr, display, nullptr, parent) {}

WfmSubWnd::WfmSubWnd(int channelCount, DsoHwCtrl *hwCtrl, DsoDisplay *display, DsoAnalysis *analysis,
                     QWidget *parent)
    : QWidget(parent), m_display(display),
      m_model([] { return dso::TempFolder(); }, quint64(quintptr(this)))
{
    // The parts hold only the window: they may be made first and are called from here on.
    m_painter = std::make_unique<WfmPainter>(*this);
    m_mouse = std::make_unique<WfmMouse>(*this);
    m_menu = std::make_unique<WfmContextMenu>(*this);
    m_exports = std::make_unique<WfmExports>(*this);
    m_reports = std::make_unique<WfmReportTabs>(*this);
    m_summary = std::make_unique<WfmSummary>(*this);
    m_meas = std::make_unique<WfmMeasPanel>(*this);
    m_evNav = std::make_unique<WfmEvNav>(*this);
    // Owned by the window through a plain pointer and deleted at the end of the destructor.
    ui = new WfmSubWndForm;
    ui->setupUi(this);
    // The renderer draws from the window's copy of the reference entries, taken after every
    // change of the store.
    setRefsChangedHook([this] {
        // Every change of an entry arrives here, also the intermediate one of a file change; no
        // copy is taken while m_syncingRefs is set.
        if (!m_syncingRefs)
            setRefChannels(refList());
    });
    m_reportSplit = ui->splitter;
    m_canvas = ui->wdWave;
    m_measPanel = ui->MeasWidget;
    m_reportTabs = ui->tabReport;
    // The renderer paints every pixel: no background fill before it.
    m_canvas->setAttribute(Qt::WA_OpaquePaintEvent);
    m_canvas->installEventFilter(this);
    // The window itself takes the drawing's mouse events: its handlers hit-test the zones.
    m_canvas->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_reportTabs->hide();
    // Either pane may be dragged away: the spectrum alone, or the traces alone.
    m_reportSplit->setChildrenCollapsible(true);

    iChCount = channelCount;
    pHwCtrl = hwCtrl;
    pAnalysis = analysis;

    // Must come before the settings slots are built, because the standard slot is constructed from
    // the two lists filled here.
    createTrigParams();
    m_model.m_settings[kScopeMode] = CtrlPanelParam(lstTrigTypeIds, lstTrigParams);
    m_model.m_settings[kEvMode] = CtrlPanelParam();
    m_model.m_settings[kPowerSeqMode] = CtrlPanelParam();
    m_model.m_workMode = kScopeMode;
    // Comes after the slots were set up, since it writes into the standard slot and then
    // overwrites the other two with copies of it.
    if (pHwCtrl)
        fillDeviceTables();
    pZoneState = new ZONE_VIEW_SETTING;
    pZoneState->clear();
    strWndName = tr("untitled");
    m_mouse->pDragTrackerA = new DragTracker;
    m_mouse->pDragTrackerB = new DragTracker;
    initEvSettings();
    // The last applied auto-save settings, but never started in a new window.
    pAutoSaveSetting = std::make_unique<AUTOSAVE_SETTING>(loadAutoSaveSetting());
    pAutoSaveSetting->fStart = 0;

    ui->TimeMeasList->setDragDropMode(QAbstractItemView::NoDragDrop);
    ui->VerticalMeasList->setDragDropMode(QAbstractItemView::NoDragDrop);
    ui->TimeMeasList->installEventFilter(this);
    buildMeasPanel();
    // The FFT tabs follow the results from whichever thread stores them.
    connect(this, &WfmSubWnd::sig_FFTSetReport, this, &WfmSubWnd::onFFTSetReport);
    connect(this, &WfmSubWnd::sig_FFTRemoveReport, this, &WfmSubWnd::onFFTRemoveReport);
}

// Stores the setting together with its file types; the started flag follows fStart, so any value
// other than 0 counts as started.
void WfmSubWnd::setAutoSaveSetting(const AUTOSAVE_SETTING &setting, const QList<SAVEAS_SETTING> &types)
{
    *pAutoSaveSetting = setting;
    lstAutoSaveTypes = types;
    m_autoSaveStarted = setting.fStart != 0;
}

WfmSubWnd::~WfmSubWnd()
{
    // A paint event after this point must not reach the renderer through a half-destroyed window.
    if (m_canvas)
        m_canvas->removeEventFilter(this);
    {
        // Replacing the record under the data lock means that a thread reading it under the same
        // lock finishes first and then finds an empty one.
        WfmLock::Holder hold(m_model.m_dataLock);
        m_model.m_wave = WAVE_DATA();
    }
    // The tabs go before the slots are emptied below, because removing a tab reads the settings.
    removeReportTab(QStringLiteral("Measurement"));
    updateDecodeTabs({});
    {
        std::lock_guard<std::mutex> guard(m_model.m_stateMutex);
        for (CtrlPanelParam &slot : m_model.m_settings)
            slot = CtrlPanelParam();
    }
    {
        std::lock_guard<std::mutex> guard(mtxPaintSetting);
        // The flag and the pointer change under one lock, so a reader holding mtxPaintSetting
        // never sees a shown zone with a deleted state.
        m_zoneShown = false;
        delete pZoneState;
        pZoneState = nullptr;
    }
    // The trackers belong to the window although m_mouse holds the pointers; the part itself still
    // exists here, as members are destroyed only after this body.
    delete m_mouse->pDragTrackerA;
    delete m_mouse->pDragTrackerB;
    while (!lstTrigParams.isEmpty())
        lstTrigParams.removeFirst();
    removeTempFiles();
    delete ui;
}

// Fills lstTrigTypeIds and lstTrigParams side by side: the id at one position describes the
// trigger object at the same position, so the lists must always be extended together.
void WfmSubWnd::createTrigParams()
{
    const QList<TrigParamPtr> standard = {
        std::make_shared<TrigParam_Edge>(),       std::make_shared<TrigParam_Video>(),
        std::make_shared<TrigParam_Width>(),      std::make_shared<TrigParam_Runt>(),
        std::make_shared<TrigParam_Pattern>(),    std::make_shared<TrigParam_State>(),
        std::make_shared<TrigParam_Timeout>(),    std::make_shared<TrigParam_Transition>(),
        std::make_shared<TrigParam_SetupHold>(),  std::make_shared<TrigParam_B_Trig>(),
        std::make_shared<TrigParam_B_Event>(),    std::make_shared<TrigParam_Window>(),
    };
    // The id of a standard trigger is its position in the list above, from 0 for edge to 11 for
    // window. Reordering or inserting a line there would change the ids.
    for (int id = 0; id < standard.size(); ++id) {
        lstTrigTypeIds.append(id);
        lstTrigParams.append(standard[id]);
    }
    QList<int32_t> protocolIds;
    for (int id = kTrigProtocolFirst; id <= kTrigProtocolLast; ++id)
        protocolIds.append(id);
    // The plain-program trigger comes before the one below it, as the trigger menu lists them.
    protocolIds << 4130 << 4129;
    // All protocol triggers share one class and are told apart by the id passed to it.
    for (int32_t id : protocolIds) {
        lstTrigTypeIds.append(id);
        lstTrigParams.append(std::make_shared<TrigParam_Protocol>(id));
    }
}

namespace {

ResolutionInfo ToResolutionInfo(const scopehw::ResolutionRecord &r)
{
    ResolutionInfo i;
    i.i64MaxRate = r.baseRate;
    i.i64MaxRateEx = r.secondRate;
    i.iAdcBits = r.bits;
    i.sMaxChannels = int16_t(r.channels);
    // Bit 2 is tested first, so a multiplier of 3, with both bits set, counts as quadruple.
    i.ucFlags = (r.multiplier & 2) ? ResolutionInfo::kRateQuadruple : (r.multiplier & 1) ? ResolutionInfo::kRateDouble : 0;
    return i;
}

} // namespace

// Collects everything the instrument reports, writes it into the standard slot under the state
// lock, and derives the slots of the other modes from that one. Without a controller nothing
// changes.
void WfmSubWnd::fillDeviceTables()
{
    if (!pHwCtrl)
        return;
    ScopeHwPort hw(pHwCtrl);
    // Asked before the lock: the instrument calls may take their time.
    const QList<scopehw::ResolutionRecord> resolutions = hw.GetResolutionList(0);
    const QList<int64_t> timeBases = hw.GetTimeBaseList(0);
    const QList<int64_t> lengths = hw.GetRecordLengthList(0);
    const QList<int64_t> voltDivs = hw.GetVoltDivList(0);
    const QList<int64_t> ranges = hw.GetOffsetRangeList(0);
    int64_t deviceValue = 0;
    const bool haveValue = hw.GetDeviceParam(0, kDeviceParamId, &deviceValue);
    const int devices = hw.GetDeviceCount();
    const bool demo = hw.IsDemoDevice();

    std::lock_guard<std::mutex> guard(m_model.m_stateMutex);
    // The local name does not hide the namespace in std::max below: a name in front of :: is
    // looked up among namespaces and types only, not variables.
    CtrlPanelParam &std = m_model.m_settings[kScopeMode];
    std.listResolution.clear();
    for (const scopehw::ResolutionRecord &r : resolutions)
        std.listResolution.append(ToResolutionInfo(r));
    std.listTimeDiv = timeBases;
    std.listRecordLength = lengths;
    std.listVoltDiv = voltDivs;
    // If the instrument does not answer, the memory size already in the slot stays.
    if (haveValue)
        std.i64MemorySize = deviceValue;
    std.listOffsetMax.clear();
    std.listOffsetMin.clear();
    std.listOffsetStep.clear();
    // The ranges come as a flat list in groups of four, of which the second, third and fourth
    // values are maximum, minimum and step. 8 values give two entries in each list; with 10 values
    // the last two form no full group and are ignored.
    for (int i = 0; i + 3 < ranges.size(); i += 4) {
        std.listOffsetMax.append(ranges[i + 1]);
        std.listOffsetMin.append(ranges[i + 2]);
        std.listOffsetStep.append(ranges[i + 3]);
    }
    std.SetChannelLayout(std::max(1, devices), iChCount);
    // Changes only the off bit of each channel word and leaves its other bits alone. With 4
    // channels, 0 to 3 are switched on and those from 4 up are switched off.
    for (int ch = 0; ch < CtrlPanelParam::kChannels; ++ch) {
        if (ch < iChCount)
            std.i64ChannelWord[ch] &= ~int64_t(CtrlPanelParam::kChannelOff);
        else
            std.i64ChannelWord[ch] |= int64_t(CtrlPanelParam::kChannelOff);
    }
    std.SetDemo(demo);
    const int total = hw.GetChannelCount();
    // 8 channels on 2 devices give 4 each; the test avoids a division by zero when no device is
    // reported.
    m_model.m_channelsPerDevice = devices > 0 ? total / devices : 0;
    // The other modes start as copies without the trigger objects, which only the standard
    // slot carries.
    for (int mode : {int(kEvMode), int(kPowerSeqMode)}) {
        // Copied last, so that these slots also receive the tables, channel switches and demo mark
        // set above.
        m_model.m_settings[size_t(mode)] = std;
        m_model.m_settings[size_t(mode)].listTrigType.clear();
        m_model.m_settings[size_t(mode)].listTrigParam.clear();
    }
}

// Prepares I2C settings with two lines in a local record, using the timing values of the bus
// table's first row. The state lock is then needed only for the final assignment.
void WfmSubWnd::initEvSettings()
{
    EV_SETTINGS ev;
    ev.fDefault = 0;
    ev.iBusType = 0;
    ev.iLineCount = 2;
    EVI2C_Struct i2c;
    i2c.SetDefaults();
    const EVBusRow &row = EVBusTable()[0];   // the I2C row
    i2c.SetGeneralDefaults(row.clockCount, row.sampleRate, row.minDivisions, row.maxDivisions, row.triggerPosition);
    i2c.StoreGeneral(ev.general);
    i2c.StoreToSettings(ev);
    // Set up by the window, not left at the record's never-applied default.
    ev.fDefault = 0;
    ev.iBusType = 0;
    ev.iLineCount = 2;
    std::lock_guard<std::mutex> guard(m_model.m_stateMutex);
    m_model.m_evSettings = ev;
}

QString WfmSubWnd::windowName() const { return strWndName; }
void WfmSubWnd::setWindowName(const QString &name) { strWndName = name; }
QString WfmSubWnd::statusText() const { return strStatusText; }

// The canvas is a widget of its own, so it is asked for a repaint separately.
void WfmSubWnd::setStatusText(const QString &text)
{
    strStatusText = text;
    update();
    if (m_canvas)
        m_canvas->update();
}

QList<int> WfmSubWnd::splitterSizes() const { return m_reportSplit->sizes(); }
void WfmSubWnd::setSplitterSizes(const QList<int> &sizes) { m_reportSplit->setSizes(sizes); }

// Unlike the current channel this survives a deselection, because setCtrlParam does not record a
// channel of -1.
int WfmSubWnd::lastSelectedChannel() const
{
    std::lock_guard<std::mutex> guard(m_model.m_stateMutex);
    return m_model.iLastSelCh;
}

void WfmSubWnd::retranslateUi()
{
    ui->retranslateUi(this);
    RetranslateReportTabs(m_reportTabs);
}

// Opens the zoom dialog on a rectangle of one zone, creating the dialog on first use and reusing
// it later. The state is written in two locked steps, since the layout depends on the dialog's
// size after it is shown.
void WfmSubWnd::showZoneView(int zone, double x0, double x1, double y0, double y1)
{
    if (!pZoneViewDlg) {
        pZoneViewDlg = new WfmDisplayDlg(m_display, this);
        pZoneViewDlg->installEventFilter(this);
    }
    // Copied before mtxPaintSetting is taken, so that the settings are not fetched while that
    // mutex is held.
    const CtrlPanelParam s = ctrlParam();
    {
        std::lock_guard<std::mutex> guard(mtxPaintSetting);
        pZoneState->flags |= ZONE_VIEW_SETTING::kOn;
        // Forces the zone into the valid range: -1 becomes 0, and a number past the end becomes
        // the last zone.
        pZoneState->zone = std::max(0, std::min(zone, kZones - 1));
        // The corners may come in any order: x0 = 7 and x1 = 3 are stored as 3 and 7.
        pZoneState->x0 = std::min(x0, x1);
        pZoneState->x1 = std::max(x0, x1);
        pZoneState->y0 = std::min(y0, y1);
        pZoneState->y1 = std::max(y0, y1);
        pZoneState->timePerDiv = s.i64TimeDiv;
        WfmZoneViewInStep(*pZoneState, s);
    }
    // Shown with the mutex released: show() can run event handlers at once, and a handler that
    // took this non-recursive mutex would block forever.
    pZoneViewDlg->show();
    {
        std::lock_guard<std::mutex> guard(mtxPaintSetting);
        m_zoneSize = pZoneViewDlg->size();
        m_zoneShown = true;
        pZoneViewDlg->markStale();
        // Uses the state completed in the first step; only with the new layout stored is the zone
        // marked as no longer stale.
        pZoneState->layout = pZoneViewDlg->layoutRects(s, *pZoneState);
        m_zoneStale = false;
    }
    pZoneViewDlg->update();
    if (m_canvas)
        m_canvas->update();
}

ZONE_VIEW_SETTING WfmSubWnd::zoneViewSetting() const
{
    std::lock_guard<std::mutex> guard(mtxPaintSetting);
    // The state is null once the destructor has freed it; a default setting is returned then.
    return pZoneState ? *pZoneState : ZONE_VIEW_SETTING();
}

void WfmSubWnd::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

void WfmSubWnd::setEnvSource(EnvSource source)
{
    std::lock_guard<std::mutex> guard(m_model.m_stateMutex);
    m_model.m_env = std::move(source);
}

// Marks the slots that exist now; setCtrlParam applies the mark again to each record it stores
// later.
void WfmSubWnd::setDemo(bool demo)
{
    std::lock_guard<std::mutex> guard(m_model.m_stateMutex);
    m_model.m_demo = demo;
    for (CtrlPanelParam &settings : m_model.m_settings)
        m_model.markDemo(settings);
}

void WfmSubWnd::setScreenFont(const QFont &font)
{
    std::lock_guard<std::mutex> guard(m_model.m_stateMutex);
    m_model.m_screenFont = font;
}

namespace {

// The names as a set, so two buses with the same decoder count once. The length is bounded by the
// array size because a name that fills the array has no terminating zero.
QSet<QString> DecoderNames(const CtrlPanelParam &p)
{
    QSet<QString> names;
    for (const _BUS_DECODE_CFG &bus : p.listBus)
        names.insert(QString::fromLatin1(bus.szDecodeName, int(qstrnlen(bus.szDecodeName, sizeof bus.szDecodeName))));
    return names;
}

} // namespace

// Mode 0 does not switch: the settings go into the slot of the mode that is active. Any other
// valid mode becomes the active one first, and its slot receives them.
bool WfmSubWnd::setCtrlParam(const CtrlPanelParam &settings, int mode)
{
    if (mode < 0 || mode >= kWorkModes)
        return false;
    QStringList gone;
    {
        std::lock_guard<std::mutex> guard(m_model.m_stateMutex);
        if (mode != 0)
            m_model.m_workMode = mode;
        CtrlPanelParam &slot = m_model.slotOf(m_model.m_workMode);
        // A decoder the record no longer holds loses its report tab.
        const QSet<QString> kept = DecoderNames(settings);
        // Must run before the slot is overwritten, as it compares old with new: if the slot held
        // decoders A and B and the new record has only B, then A is listed.
        for (const QString &name : DecoderNames(slot))
            if (!kept.contains(name))
                gone << name;
        if (settings.iCurChannel != -1)
            m_model.iLastSelCh = settings.iCurChannel;
        slot = settings;
        // The assignment replaced the whole slot, demo mark included, so the mark is set again
        // from the window's own state.
        m_model.markDemo(slot);
    }
    // Report tabs live on the GUI thread only, and their removal reads the settings: after the
    // lock is released.
    if (!gone.isEmpty() && QThread::currentThread() == thread())
        for (const QString &name : gone)
            removeReportTab(name);
    return true;
}

// The mode itself may be set from any thread, as it is guarded by the state lock. Widgets may be
// touched on the GUI thread only, so a call from elsewhere changes the mode and leaves the display
// as it is.
bool WfmSubWnd::setWorkMode(int workMode)
{
    if (workMode < 0 || workMode >= kWorkModes)
        return false;
    {
        std::lock_guard<std::mutex> guard(m_model.m_stateMutex);
        m_model.m_workMode = workMode;
    }
    // The measurement column and its overlay buttons belong to the standard mode only.
    if (QThread::currentThread() == thread() && m_measPanel) {
        m_measPanel->setVisible(workMode == kScopeMode);
        if (workMode != kScopeMode) {
            for (QToolButton *b : {m_meas->btnShowMeas, m_meas->btnScrollTimeUp, m_meas->btnScrollTimeDown, m_meas->btnScrollVerticalUp,
                                   m_meas->btnScrollVerticalDown, m_meas->btnMeasClrStatic, m_meas->btnMeasClrData, m_meas->btnMeasEditData})
                if (b)
                    b->hide();
        } else if (m_meas->btnShowMeas) {
            m_meas->btnShowMeas->show();
        }
        // Called after the visibility changes, so the column is arranged for what is now shown.
        on_MeasUIResize();
    }
    return true;
}

MEAS_SETTINGS WfmSubWnd::measSettings() const { return ctrlParam().MeasSettings(); }

// Replaces only the measurement part; the callback leaves the rest of the record alone.
void WfmSubWnd::setMeasSettings(const MEAS_SETTINGS &settings)
{
    editCtrlParam([&](CtrlPanelParam &p) { p.MeasSettings() = settings; });
}

QList<MathItem> WfmSubWnd::mathSettings() const { return ctrlParam().listMathItem; }

void WfmSubWnd::setMathSettings(const QList<MathItem> &items)
{
    editCtrlParam([&](CtrlPanelParam &p) { p.listMathItem = items; });
}

QList<CtrlPanelSubItem> WfmSubWnd::fftSettings() const { return ctrlParam().listFftItem; }

void WfmSubWnd::setFFTSettings(const QList<CtrlPanelSubItem> &items)
{
    // Taken before the edit and held until it is done, so a thread that holds m_fftLock sees the
    // list either before or after the change. The lock is re-entrant, so a caller may already own
    // it.
    WfmLock::Holder fft(m_model.m_fftLock);
    editCtrlParam([&](CtrlPanelParam &p) { p.listFftItem = items; });
}
