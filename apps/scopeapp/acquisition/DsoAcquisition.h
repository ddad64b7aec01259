// The oscilloscope program's acquisition worker. One loop on a pool thread takes the host's
// settings each pass, pushes them to the hardware, arms, polls, fetches the acquisition, runs one
// analysis pass and hands the frame to the host, then waits until the host has taken it or asks
// for a re-arm. The same object runs roll mode (with its reader task), the EV and power-sequence
// loops over the automation library, auto-set and calibration.
//
// Threads: the host (GUI thread) calls the public operations; the loop, the roll reader and the
// auto-set or calibration task run on the global pool. Every flag two threads share is an atomic;
// the status word has its own mutex, the host hand-shake its mutex and wait condition. Every sleep
// goes through the program's clock, and every wait has a bound or a stop request that ends it.
#pragma once

#include "apps/scopeapp/acquisition/AcqPorts.h"
#include "apps/scopeapp/acquisition/HwStopFlag.h"
#include "common/scope/AcqStatusPoll.h"
#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ev/EvSettings.h"
#include "common/scope/wave/WaveRecords.h"

#include <QFuture>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QWaitCondition>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class DsoAcquisition
{
public:
    // Status words (the low byte carries the hardware status while armed).
    static constexpr uint32_t kIdle = 0x400, kArmed = 0x100, kFetching = 0x200, kAnalysed = 0x300, kRolling = 0x500;
    static constexpr int64_t kRollCapacity = 48000000;
    // While an acquisition is not ready, the instrument's status is read once this often.
    static constexpr int kStatusPollMs = kAcqStatusPollMs;
    // Device data of the statistics unit (maximum, minimum, frequency of one channel) and of the
    // per-channel gain and offset coefficients; device parameter of the bits per roll frame.
    static constexpr uint32_t kMeasBlock = 4352, kScaleCoefficients = 4097, kFrameBitsParam = 11;

    struct Callbacks
    {
        std::function<CtrlPanelParam()> ctrlParam;
        std::function<void()> finished;
        std::function<int()> hostFlags;             // bit 0x4000: a frame waits for display
        std::function<void(uint32_t)> errorCode;
        std::function<QVariant(int)> envProperty;   // 0: the work folder of the automation library
        std::function<EV_SETTINGS()> evSettings;
        std::function<QList<PowerSeqItem>()> psList;
        // The library has no test for the standard of this bus type: the EV run was not started.
        std::function<void(uint32_t busType)> evStandardRefused;
    };
    static constexpr int kHostFrameWaiting = 0x4000;

    // A hand-shake slice: wait on the condition (mutex held) up to ms. The default waits on the
    // condition itself; tests put the slice on the program clock.
    using SliceWait = std::function<void(QWaitCondition &, QMutex &, int ms)>;

    DsoAcquisition(AcqHardware *hw, DsoDisplay *display, AcqAnalysis *analysis, AcqAutomation *automation = nullptr);
    ~DsoAcquisition();
    DsoAcquisition(const DsoAcquisition &) = delete;
    DsoAcquisition &operator=(const DsoAcquisition &) = delete;

    void SetCallbacks(const Callbacks &callbacks);
    void setSliceWait(SliceWait wait) { m_sliceWait = std::move(wait); }
    // The live view's pace: a normal-mode pass starts at most once per `ms` (0, the default: as
    // soon as the host has taken the last frame). An instrument that answers at once would
    // otherwise be re-armed as fast as the processor allows, for pictures nobody can see.
    void SetFrameInterval(int ms) { m_frameIntervalMs = ms; }

    void Start();
    void Stop(bool wait);
    void WakeUp();
    void RequestRearm();
    void ForceTrigger();
    // On: returns once the loop is parked, at once when no loop runs; false when the bound passed.
    bool SetPause(bool on);
    uint32_t Status() const;
    void SetStatus(uint32_t v);
    bool IsHardwareAlive();

    CtrlPanelParam ctrlParam() const;
    double readProgress() const { return dbReadProgress.load(std::memory_order_relaxed); }
    WAVE_DATA *rollBuffer() const { return pRollWave.get(); }
    bool isStreaming() const { return bLoopRunning && bRollActive; }
    bool rollActive() const { return bRollActive; }
    bool isRunning() const { return bLoopRunning; }
    bool isParked() const { return bParked; }
    bool readerRunning() const { return bReaderRunning; }
    int rollFrameSize() const { return iRollFrameSize; }

    void StartAutoSet();
    void StopAutoSet(bool wait);
    bool IsAutoSetIdle() const { return !bAutoSetRunning; }
    bool autoSetResult() const { return bAutoSetResult; }
    void StartCalibration(uint32_t kind);
    void StopCalibration(bool wait);
    bool IsCalibrationIdle() const { return !bCalRunning; }
    bool calibrationResult() const { return bCalResult; }

    // Validation (EV and power sequence). SetEVSettings: false without the library or when the
    // library refuses the set-up; a refused standard is remembered (IsStandardRefused) until the
    // library takes it.
    bool SetEVSettings(const QString &standard, const EV_SETTINGS &settings);
    bool IsStandardRefused(const QString &standard) const;
    bool SetPSSettings(const QList<PowerSeqItem> &list);
    void ClearResults();
    void SetStopCount(uint64_t n);
    uint64_t testCount() const { return u64TestCount; }
    void setTestCount(uint64_t n) { u64TestCount = n; }
    uint64_t failCount() const { return u64FailCount; }
    void setFailCount(uint64_t n) { u64FailCount = n; }
    uint64_t stopCount() const { return u64StopCount; }
    bool isFreeRunValidation() const { return bFreeRun; }
    uint64_t acquisitionCount() const { return u64AcqCount; }
    bool validationActive() const { return bValidationActive; }
    uint32_t validationKind() const { return uValidationKind; }
    // The EV standard name of a bus type, as the library takes it.
    static const char *StandardName(uint32_t busType);
    // Worker status codes of a library status: EV adds 0x100 while polling; power sequence not.
    static uint32_t EvPollCode(int libraryStatus, bool *done);
    static uint32_t PsPollCode(int libraryStatus, bool *done);

    // The roll reader's placement of a block of c bytes into a frame holding n bytes of frames of
    // f bytes, capacity cap: moves and copies in `frame`, returns the new fill.
    static int64_t PlaceRollBlock(uint8_t *frame, int64_t n, const uint8_t *block, int64_t c, int64_t f, int64_t cap);
    // The frame size from device parameter 11 (bits): doubled when not a multiple of 8, over 8, at least 1.
    static int RollFrameBytes(int64_t bits);

private:
    void Run();
    void RunNormal();
    void RunRollMode();
    void RollReader();
    void RunEVMode(const CtrlPanelParam &p);
    void RunEV();
    void RunPowerSequence();
    // The operations of one kind of validation run: EV or power sequence.
    struct ValidationOps
    {
        bool ev;
        AcqAutomation *api;
        void forceStop() const { ev ? api->EV_ForceStop() : api->PS_ForceStop(); }
        int status() const { return ev ? api->EV_GetAcquisitionStatus() : api->PS_GetAcquisitionStatus(); }
        uint64_t tests() const { return ev ? api->EV_GetTestCount() : api->PS_GetTestCount(); }
        uint64_t fails() const { return ev ? api->EV_GetTestFailCount() : api->PS_GetTestFailCount(); }
    };
    ValidationOps beginValidation(bool ev);
    void handOverValidation(bool ev, uint32_t code, uint32_t fetching);
    void endValidation(const ValidationOps &ops);
    void AutoSet();
    void Calibrate();

    CtrlPanelParam hostRecord() const;
    // Under mutexWait: slices until done() or stop; `atLeastOne` waits one slice whatever done() says.
    void waitHandOver(const std::function<bool()> &done, bool atLeastOne = false);
    void waitSlice();
    // Under no lock: one poll interval between two status reads of an acquisition not ready yet,
    // cut short by a stop, pause, re-arm or forced trigger.
    void waitStatusPoll();
    // Under no lock: until the roll reader has taken the block before (it wakes the loop as it
    // does), one poll interval at most, cut short by a stop, pause or re-arm.
    void waitRollReader();
    // Under no lock: waits until `period` ms have passed since `since` (program clock), or stop,
    // pause or re-arm is asked for.
    void waitFrameInterval(qint64 since);
    bool waitParked();
    // The loop idles or waits for the host: whoever waits for that is woken.
    void setParked();
    bool ensureCore();
    bool takeEVSettings(const QString &standard, const EV_SETTINGS &settings, bool *unknownStandard = nullptr);
    void autoSetChannels(CtrlPanelParam &a, const QList<int> &on);
    bool readMeasBlock(int group, int channel, int64_t *max, int64_t *min, double *freq);

    AcqHardware *pHwCtrl;
    DsoDisplay *pDisplay;
    AcqAnalysis *pAnalysis;
    AcqAutomation *pApi;
    Callbacks m_cb;
    SliceWait m_sliceWait;
    std::atomic<int> m_frameIntervalMs{0};

    std::atomic<bool> bLoopRunning{false}, bStopReq{false}, bParked{false}, bFramePending{false};
    // The pool tasks that hold `this`. Their flags go false inside the tasks, a moment before
    // they let go of the object's mutexes and conditions: the destructor waits for the tasks too.
    QFuture<void> m_loopTask, m_readerTask, m_autoSetTask, m_calTask;
    std::atomic<bool> bAutoSetRunning{false}, bAutoSetStopReq{false}, bAutoSetResult{false};
    std::atomic<bool> bCalRunning{false}, bCalResult{false};
    HwStopFlag bCalStopReq;   // the hardware library's stop byte; written by the host only
    std::atomic<uint32_t> iCalKind{0};
    std::atomic<bool> bReaderRunning{false}, bReaderIdle{false}, bReaderStopReq{false}, bRollFrameReady{false};
    std::atomic<bool> bRollActive{false}, bValidationActive{false};
    std::atomic<bool> bRearmReq{false}, bForceTrigReq{false}, bPauseReq{false};
    std::atomic<uint32_t> uValidationKind{1};
    std::atomic<uint64_t> u64TestCount{0}, u64StopCount{0}, u64AcqCount{0}, u64FailCount{0};
    std::atomic<bool> bFreeRun{false};
    std::atomic<bool> bCoreCreated{false};

    mutable std::mutex mutexRefused;
    QSet<QString> setRefused;        // standards the library answered it has no test for
    mutable std::mutex mutexStatus;  // the C++ library's: the thread checker sees its hand-overs
    uint32_t uStatus = kIdle;
    QMutex mutexWait;
    QWaitCondition condWake;
    QWaitCondition condParked;   // with mutexWait: the loop parked or ended

    mutable QMutex mutexAutoSet;
    CtrlPanelParam ctrlAutoSet;

    // Roll mode: the buffer passes one block from the loop to the reader.
    CtrlPanelParam ctrlRoll;
    std::unique_ptr<WAVE_DATA> pRollWave;
    WaveBuffer rollBuffer_;
    std::atomic<int64_t> i64RollFill{0};
    std::atomic<int> iRollFrameSize{4};
    TRIG_INFO rollHeader;
    QList<int32_t> listRollChannels;

    std::atomic<double> dbReadProgress{0};   // advanced by the hardware library while it reads
};
