// The automation library's single core: the hardware controller (host-given or its own), the
// renderer and analysis facade, the settings record every acquisition is made with, the current
// EV and power-sequence tests, the work folder, the operation mode, the acquisition status
// (0-9) and the last error code the exports report, and the acquisition thread that runs every
// acquisition (parked between runs).
//
// Lock order: data mutex, settings mutex, status mutex (innermost). The park mutex is only held
// around the thread's waits (parked, or between two status reads).
#pragma once

#include "common/scope/AcqStatusPoll.h"
#include "libs/scopehw/core/DevInfo.h"

#include <QList>
#include <QString>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

class CtrlPanelParam;
class DsoAnalysis;
class DsoDisplay;
class DsoHwCtrl;
class DsoHwPort;
class PowerSeqProc;
class QCoreApplication;
class VirtualEV;
class QByteArray;
struct WAVE_DATA;

namespace ApiError {
constexpr int32_t kNone = 0, kNoCore = 1, kDeviceIndex = 2, kOpenFailed = 3, kBufferTooSmall = 4,
                  kValue = 5, kSettings = 6, kArm = 7, kSampleWidth = 8, kUnknownStandard = 9,
                  kChannel = 10, kResolution = 11, kDataBusy = 12, kPictureType = 13,
                  kPictureNotWritten = 14, kWrongMode = 1000, kResultsNotReady = 1001,
                  kStdWrongMode = 2000, kStdNotReady = 2001;
}

namespace ApiStatus {
constexpr int32_t kIdle = 0, kStarted = 1, kHw3 = 2, kHw1 = 3, kHw2 = 4, kCaptured = 5, kAnalysing = 6,
                  kDone = 7, kStopped = 8, kFailed = 9;
inline bool IsResting(int s) { return s == kIdle || (s >= kDone && s <= kFailed); }
}

class DsoAPICore;

class DsoAPICore_ThHelper : public QThread
{
public:
    explicit DsoAPICore_ThHelper(DsoAPICore *core) : m_core(core) {}
    ~DsoAPICore_ThHelper() override;

protected:
    void run() override;

private:
    DsoAPICore *m_core;
};

// Appends a committed EV acquisition to the capture log; filled by the capture log when it is
// linked (nothing is logged until then).
using EvCaptureAppendFn = void (*)(VirtualEV *test, WAVE_DATA *wave, const CtrlPanelParam *param,
                                   const QString &folder, const QByteArray &blob);
void SetEvCaptureAppend(EvCaptureAppendFn fn);
EvCaptureAppendFn EvCaptureAppend();
// Whether the next append begins the log: only then does it need the blob from before the
// acquisition (a run's blob carries every result file, so it is not made for each one).
using EvCaptureStartsFn = bool (*)(const QString &folder);
void SetEvCaptureStarts(EvCaptureStartsFn fn);
EvCaptureStartsFn EvCaptureStarts();

class DsoAPICore
{
public:
    // While an acquisition is not ready, the instruments' status is read once this often.
    static constexpr int kStatusPollMs = kAcqStatusPollMs;
    // One poll interval: wait on the poll condition (its lock held) up to ms. The default waits
    // on the condition itself; tests put the interval on the program clock.
    using PollWait = std::function<void(std::condition_variable &, std::unique_lock<std::mutex> &, int ms)>;

    // The process's core, or null.
    static DsoAPICore *instance();
    // Creates the core unless one exists; a second request returns the first and ignores its
    // arguments. Null when creation failed. A core whose host has given its controller, renderer
    // and facade back (releaseHostObjects) is no core for a new host's objects: a request with a
    // controller then replaces it.
    static DsoAPICore *create(DsoHwCtrl *hw, DsoDisplay *display, DsoAnalysis *analysis, const QString &folder);
    // The same over a controller port the caller hands over (the tests' scripted controller);
    // the device tables are read as for a host-given controller.
    static DsoAPICore *createWithPort(DsoHwPort *port, const QString &folder);
    // Deletes the core (the library's unload).
    static void destroy();
    // The library's own folder, ending with its separator (set by the load hook).
    static QString libraryFolder();
    static void setLibraryFolder(const QString &folder);

    // ---- Status and errors.
    int status();
    void setStatus(int s);
    void setError(int32_t code) { m_lastError.store(code); }
    int32_t error() const { return m_lastError.load(); }
    int opMode() const { return m_opMode.load(); }
    void setOpMode(int mode) { m_opMode.store(mode); }
    int modelClass() const { return m_modelClass.load(); }

    // ---- Devices.
    int scanDevices();
    const QList<_DEV_INFO> &deviceList() const { return m_devices; }
    bool openDevices(const QString &serialNumbers);
    void refreshDeviceTables();

    // ---- Runs.
    void startRun(bool freeRun);
    void requestStop();
    void terminate(bool wait);
    bool runOnce(WAVE_DATA *wave, bool analyse, bool keep);
    void runLoop();
    void requestForceTrigger();
    // Set before the first run starts.
    void setPollWait(PollWait wait) { m_pollWait = std::move(wait); }
    // The host that lent its controller, renderer and facade is about to delete them (it shut the
    // devices down on its way out): the core must never reach them again.
    void releaseHostObjects();
    bool hostObjectsReleased() const { return m_hostReleased.load(); }
    bool threadRunning() const { return m_threadRunning.load(); }

    // ---- Parts the exports use.
    DsoHwPort *hw() const { return m_port.get(); }
    DsoDisplay *display() const { return m_display; }
    CtrlPanelParam *settings() const { return m_settings; }     // under settingsMutex
    VirtualEV *evTest() const { return m_ev; }
    void setEvTest(VirtualEV *test);                           // takes ownership, deletes the old one
    PowerSeqProc *psTest() const { return m_ps; }
    void setPsTest(PowerSeqProc *test);
    QString workFolder() const;
    void setWorkFolder(const QString &folder);
    std::mutex &settingsMutex() { return m_settingsMutex; }
    std::mutex &dataMutex() { return m_dataMutex; }

    ~DsoAPICore();

private:
    DsoAPICore(DsoHwCtrl *hw, DsoHwPort *port, DsoDisplay *display, DsoAnalysis *analysis, const QString &folder);
    DsoAPICore(const DsoAPICore &) = delete;
    DsoAPICore &operator=(const DsoAPICore &) = delete;
    bool adaptCopy(CtrlPanelParam &copy);
    void wakeThread();
    // Wakes a wait between two status reads to look at the stop, terminate and force requests.
    void wakeWaits();
    void park();
    // One poll interval between two status reads of an acquisition not ready yet, cut short by
    // a stop, terminate or force-trigger request.
    void waitStatusPoll();
    void joinThread();
    void joinEndedThread();
    void analyseAcquisition(WAVE_DATA *wave);

    std::atomic<int32_t> m_lastError{0};
    std::atomic<int32_t> m_opMode{0};
    bool m_hostSupplied = false;
    std::atomic<int32_t> m_modelClass{0};
    DsoHwCtrl *m_hw = nullptr;
    bool m_ownHw = false;
    std::atomic<bool> m_hostReleased{false};   // a lent controller was given back
    std::unique_ptr<DsoHwPort> m_port;
    DsoDisplay *m_display = nullptr;
    bool m_ownDisplay = false;
    DsoAnalysis *m_analysis = nullptr;
    bool m_ownAnalysis = false;
    CtrlPanelParam *m_settings = nullptr;
    VirtualEV *m_ev = nullptr;
    PowerSeqProc *m_ps = nullptr;
    QString m_workFolder;
    mutable std::mutex m_folderMutex;   // the folder text is set by one export, read by the thread
    QList<_DEV_INFO> m_devices;
    std::mutex m_settingsMutex;
    QCoreApplication *m_app = nullptr;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_forceTrigger{false};
    std::atomic<bool> m_threadRunning{false};
    std::atomic<bool> m_terminate{false};
    std::mutex m_parkMutex;
    std::condition_variable m_wake;
    bool m_wakePending = false;         // under m_parkMutex: a start that the thread has not taken
    // With the park mutex: the wait between two status reads, woken by the stop, terminate and
    // force-trigger requests (never by a start, which only a parked thread takes).
    std::condition_variable m_pollWake;
    PollWait m_pollWait;
    std::mutex m_dataMutex;
    std::mutex m_statusMutex;
    std::atomic<bool> m_freeRun{false};
    int32_t m_status = 0;
    // A 32-bit progress in a 64-bit slot cleared whole before each analysis; the test writes it.
    int64_t m_progress = 0;
    std::mutex m_threadMutex;           // guards the thread object between starters
    DsoAPICore_ThHelper *m_thread = nullptr;
};
