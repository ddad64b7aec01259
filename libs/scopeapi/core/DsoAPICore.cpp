#include "libs/scopeapi/core/DsoAPICore.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/PaintSetting.h"
#include "common/scope/RefChInfo.h"
#include "common/scope/ev/EvSettings.h"
#include "common/scope/wave/WaveRecords.h"
#include "core/seams/ProgramClock.h"
#include "libs/scopeapi/core/DsoHwPort.h"
#include "libs/scopeapi/core/PowerSeqProc.h"
#include "libs/scopeapi/ev/VirtualEV.h"
#include "libs/scopecalc/DsoAnalysis.h"
#include "libs/scopedraw/scopedraw.h"
#include "libs/scopehw/scopehw.h"

#include <QGuiApplication>

#include <clocale>
#include <cstdlib>
#include <new>
#include <string>

namespace {

std::atomic<DsoAPICore *> g_core{nullptr};
std::mutex g_createMutex;
std::once_flag g_endAtExitOnce;

// A core still alive when the program exits ends here, while the libraries it uses are intact:
// later, in this library's unload hook, the USB layer and the platform plug-in the application
// object loaded have already ended, and closing the instruments or the application object
// through them would hang or crash the exit.
void EndCoreAtExit()
{
    DsoAPICore::destroy();
}
// Set by the load hook, which may run before this file's static objects are made.
QString &libraryFolderText()
{
    static QString folder;
    return folder;
}
std::atomic<EvCaptureAppendFn> g_captureAppend{nullptr};
std::atomic<EvCaptureStartsFn> g_captureStarts{nullptr};

// The application object's arguments live as long as it does.
int g_argc = 1;
char g_arg0[] = "scopeapi.dll";
char *g_argv[] = {g_arg0, nullptr};

// Destruction waits this long for a thread the system may already have ended.
constexpr int kDestroyWaitPolls = 50;   // of 100 ms

QVariant envValue(int key)
{
    DsoAPICore *core = DsoAPICore::instance();
    if (key == 0 && core)
        return QVariant(core->workFolder());
    return QVariant();
}

// The renderer's and facade's host callbacks: this library has no screen of its own to show, so
// they hand out defaults (the picture export passes its settings directly).
int zeroInt() { return 0; }
bool noLock(bool) { return false; }
bool noFlag() { return false; }
WAVE_DATA emptyWave() { return WAVE_DATA(); }
QList<REF_CH_INFO> noRefs() { return {}; }
QList<dso::LaDecodeHandler *> noDecoders() { return {}; }
QList<WAVE_CAL_DATA> noResults() { return {}; }
PAINT_SETTING defaultPaint() { return PAINT_SETTING(); }
EV_SETTINGS defaultEv() { return EV_SETTINGS(); }
CtrlPanelParam defaultParam() { return CtrlPanelParam(); }
MEAS_SETTINGS noMeas() { return MEAS_SETTINGS(); }
_FFT_SETTINGS noFft() { return _FFT_SETTINGS(); }
_MATH_SETTINGS noMath() { return _MATH_SETTINGS(); }
int resultReady(int) { return 0; }
void measChanged(const MEAS_SETTINGS &) {}
void mathChanged(const _MATH_SETTINGS &) {}
void fftChanged(const _FFT_SETTINGS &) {}
QByteArray noBytes() { return {}; }

} // namespace

void SetEvCaptureAppend(EvCaptureAppendFn fn)
{
    g_captureAppend.store(fn);
}

EvCaptureAppendFn EvCaptureAppend()
{
    return g_captureAppend.load();
}

void SetEvCaptureStarts(EvCaptureStartsFn fn)
{
    g_captureStarts.store(fn);
}

EvCaptureStartsFn EvCaptureStarts()
{
    return g_captureStarts.load();
}

DsoAPICore_ThHelper::~DsoAPICore_ThHelper() = default;

void DsoAPICore_ThHelper::run()
{
    m_core->runLoop();
}

DsoAPICore *DsoAPICore::instance()
{
    return g_core.load();
}

QString DsoAPICore::libraryFolder()
{
    return libraryFolderText();
}

void DsoAPICore::setLibraryFolder(const QString &folder)
{
    libraryFolderText() = folder;
}

DsoAPICore *DsoAPICore::create(DsoHwCtrl *hw, DsoDisplay *display, DsoAnalysis *analysis, const QString &folder)
{
    std::lock_guard<std::mutex> lock(g_createMutex);
    if (DsoAPICore *core = g_core.load()) {
        if (!hw || !core->hostObjectsReleased())
            return core;
        // Its objects are gone with their host: the new host's core is made over its own.
        delete core;
        g_core.store(nullptr);
    }
    try {
        new DsoAPICore(hw, nullptr, display, analysis, folder);
    } catch (...) {
        g_core.store(nullptr);
    }
    return g_core.load();
}

DsoAPICore *DsoAPICore::createWithPort(DsoHwPort *port, const QString &folder)
{
    std::lock_guard<std::mutex> lock(g_createMutex);
    if (DsoAPICore *core = g_core.load()) {
        delete port;
        return core;
    }
    try {
        new DsoAPICore(nullptr, port, nullptr, nullptr, folder);
    } catch (...) {
        g_core.store(nullptr);
    }
    return g_core.load();
}

void DsoAPICore::destroy()
{
    std::lock_guard<std::mutex> lock(g_createMutex);
    DsoAPICore *core = g_core.load();
    delete core;
    g_core.store(nullptr);
}

DsoAPICore::DsoAPICore(DsoHwCtrl *hw, DsoHwPort *port, DsoDisplay *display, DsoAnalysis *analysis,
                       const QString &folder)
{
    g_core.store(this);
    if (!QCoreApplication::instance()) {
        // A host without Qt: pictures still render, on the offscreen platform.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // The application object applies the desktop's locale to the C library; the host's
        // own number formatting stays as it was.
        const char *current = std::setlocale(LC_ALL, nullptr);
        const std::string before = current ? current : "C";
        m_app = new QGuiApplication(g_argc, g_argv);
        std::setlocale(LC_ALL, before.c_str());
    }
    m_modelClass = 0;
    m_workFolder = folder.isEmpty() ? libraryFolderText() : folder;
    if (port) {
        m_port.reset(port);
        m_hostSupplied = true;
    } else {
        m_hostSupplied = hw != nullptr;
        if (!hw) {
            m_hw = new DsoHwCtrl(folder);
            m_ownHw = true;
        } else {
            m_hw = hw;
        }
        m_port.reset(NewDsoHwCtrlPort(m_hw));
        if (display) {
            m_display = display;
        } else {
            m_display = new DsoDisplay();
            m_ownDisplay = true;
            reinterpret_cast<DsoOrdinal::SetHostCallbacks>(DsoDisplayOrdinal(DsoOrdinal::kSetHostCallbacks))(
                m_display, zeroInt, noLock, noLock, noLock, noLock, emptyWave, noRefs, noDecoders, noResults,
                noResults, defaultPaint, defaultEv, zeroInt, envValue);
        }
        if (analysis) {
            m_analysis = analysis;
        } else {
            m_analysis = new DsoAnalysis(zeroInt, noLock, emptyWave, defaultParam, noFlag, noMeas, noFft, noMath,
                                         resultReady, measChanged, mathChanged, fftChanged, envValue, noBytes);
            m_ownAnalysis = true;
        }
    }
    m_settings = new CtrlPanelParam();
    // Under horizontal mode 1 a record-length change would also re-derive the sample rate.
    m_settings->iHorzMode = 2;
    if (m_hostSupplied)
        refreshDeviceTables();
    m_lastError = 0;
    m_opMode = 0;
    m_stop = false;
    m_freeRun = false;
    setStatus(ApiStatus::kIdle);
    m_progress = 0;
    // Registered once everything this core loads is loaded: exit handlers run newest first, so
    // this one runs before those libraries' own.
    std::call_once(g_endAtExitOnce, [] { std::atexit(&EndCoreAtExit); });
}

void DsoAPICore::releaseHostObjects()
{
    if (m_hw && !m_ownHw)
        m_hostReleased.store(true);
}

DsoAPICore::~DsoAPICore()
{
    m_terminate = true;
    wakeWaits();
    for (int i = 0; i < kDestroyWaitPolls && m_threadRunning.load(); ++i) {
        wakeThread();
        programClock().sleepMs(100);
    }
    {
        std::lock_guard<std::mutex> lock(m_threadMutex);
        if (m_thread) {
            if (!m_threadRunning.load())
                joinThread();
            // else: a thread that never left its loop (ended by the system at exit) is left
            // alone; deleting its object would abort.
            m_thread = nullptr;
        }
    }
    if (m_ownAnalysis)
        delete m_analysis;
    if (m_ownDisplay)
        delete m_display;
    m_port.reset();
    if (m_ownHw)
        delete m_hw;
    {
        std::lock_guard<std::mutex> lock(m_settingsMutex);
        // The record's trigger objects are shared pointers: dropping the record drops this
        // core's references.
        delete m_settings;
        m_settings = nullptr;
    }
    delete m_ev;
    m_ev = nullptr;
    delete m_ps;
    m_ps = nullptr;
    if (m_app) {
        m_app->exit(0);
        delete m_app;
        m_app = nullptr;
    }
}

int DsoAPICore::status()
{
    std::lock_guard<std::mutex> lock(m_statusMutex);
    return m_status;
}

void DsoAPICore::setStatus(int s)
{
    std::lock_guard<std::mutex> lock(m_statusMutex);
    m_status = s;
}

QString DsoAPICore::workFolder() const
{
    std::lock_guard<std::mutex> lock(m_folderMutex);
    return m_workFolder;
}

void DsoAPICore::setWorkFolder(const QString &folder)
{
    std::lock_guard<std::mutex> lock(m_folderMutex);
    m_workFolder = folder;
}

void DsoAPICore::setEvTest(VirtualEV *test)
{
    if (test == m_ev)
        return;
    delete m_ev;
    m_ev = test;
}

void DsoAPICore::setPsTest(PowerSeqProc *test)
{
    if (test == m_ps)
        return;
    delete m_ps;
    m_ps = test;
}

int DsoAPICore::scanDevices()
{
    m_devices = m_port->ScanDevices();
    return m_devices.size();
}

void DsoAPICore::refreshDeviceTables()
{
    std::lock_guard<std::mutex> lock(m_settingsMutex);
    CtrlPanelParam &p = *m_settings;
    p.listResolution = m_port->GetResolutionList(0);
    p.listTimeDiv = m_port->GetTimeBaseList(0);
    p.listRecordLength = m_port->GetRecordLengthList(0);
    p.listVoltDiv = m_port->GetVoltDivList(0);
    int64_t memory = 0;
    if (m_port->GetDeviceParam(0, DsoHwQuery::kMemorySize, &memory))
        p.i64MemorySize = memory;
    const QList<int64_t> ranges = m_port->GetOffsetRangeList(0);
    p.listOffsetMax.clear();
    p.listOffsetMin.clear();
    p.listOffsetStep.clear();
    for (int i = 0; i + 3 < ranges.size(); i += 4) {
        p.listOffsetMax << ranges[i + 1];
        p.listOffsetMin << ranges[i + 2];
        p.listOffsetStep << ranges[i + 3];
    }
    const int channels = m_port->GetChannelCount();
    const int devices = m_port->GetDeviceCount();
    // The device-count setter: both counts, the first `channels` channels on, the others off.
    for (int ch = 0; ch < CtrlPanelParam::kChannels; ++ch) {
        if (ch < channels)
            p.i64ChannelWord[ch] &= ~int64_t(CtrlPanelParam::kChannelOff);
        else
            p.i64ChannelWord[ch] |= int64_t(CtrlPanelParam::kChannelOff);
    }
    p.SetChannelLayout(devices, std::max(0, channels));
}

bool DsoAPICore::openDevices(const QString &serialNumbers)
{
    QString text = serialNumbers;
    text.remove(QLatin1Char(' '));
    const QStringList names = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
    if (!m_port->OpenDevices(QList<QString>(names.begin(), names.end()))) {
        setError(ApiError::kOpenFailed);
        return false;
    }
    refreshDeviceTables();
    int cls = 256;
    for (const _DEV_INFO &d : m_devices) {
        if (!names.contains(d.name))
            continue;
        switch (d.productId) {
        case 500: case 550: cls = std::min(cls, 30); break;
        case 501: case 503: case 551: cls = std::min(cls, 20); break;
        case 502: case 552: case 553: cls = std::min(cls, 10); break;
        case 504: case 554: cls = 40; break;
        default: cls = 0; break;
        }
    }
    m_modelClass = cls;
    return true;
}
