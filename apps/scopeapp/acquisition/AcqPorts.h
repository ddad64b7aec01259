// What the acquisition worker calls of the three libraries below it: the hardware controller, the
// analysis engine and the automation library. Each is a small interface so that the worker runs
// against the simulated instruments through the real controller (ScopeHwPort) and against test
// doubles where a simulator should not go (a refused settings push, a status read that fails).
#pragma once

#include "common/scope/ev/PowerSeqList.h"
#include "libs/scopeapi/ScopeApiOrdinals.h"

#include <QByteArray>
#include <QList>
#include <QPixmap>
#include <QStringList>
#include <QString>

#include <QVariant>

#include <atomic>
#include <cstdint>
#include <functional>

class CtrlPanelParam;
class DsoAnalysis;
class DsoHwCtrl;
struct EV_SETTINGS;
struct WAVE_DATA;
struct _DEV_INFO;
namespace scopehw {
struct ResolutionRecord;
}

// The hardware controller's operations the loops use (the numbers are its ordinals).
class AcqHardware
{
public:
    virtual ~AcqHardware() = default;
    virtual int GetDeviceCount() = 0;                                 // 26
    virtual int GetChannelCount() = 0;                                // 25
    virtual bool ApplySettings(const CtrlPanelParam &p) = 0;          // 5
    virtual bool Run(bool fresh) = 0;                                 // 14
    virtual int GetAcqStatus() = 0;                                   // 16: 4 ready, 0xFF failed
    virtual bool ForceTrigger() = 0;                                  // 15
    virtual bool Stop() = 0;                                          // 17
    virtual WAVE_DATA *ReadWaveform(bool newRead) = 0;                // 19
    virtual int GetLastError() = 0;                                   // 32
    virtual void SetReadProgress(std::atomic<double> *progress) = 0;  // 36
    virtual bool GetDeviceParam(int dev, uint32_t id, int64_t *out) = 0;  // 7
    virtual bool SetDeviceData(int dev, uint32_t id, void *value) = 0;    // 6
    virtual bool GetDeviceData(int dev, uint32_t id, void *out) = 0;      // 8
    virtual void AllocWaveBuffers(WAVE_DATA *w, bool sizesOnly) = 0;      // 33
    virtual bool CompensateAdcGain(bool *stop) = 0;                   // 29
    virtual bool CompensateSignalPath(bool *stop) = 0;                // 30
    virtual bool IsWatchDogExpired() = 0;
};

// The real controller, bound by ordinal as every host of the library binds it. The program's
// one door to the library: the shell, the waveform windows and the dialogs make one of these
// over the controller they hold (it is a pointer wide) for every call they make.
class ScopeHwPort final : public AcqHardware
{
public:
    explicit ScopeHwPort(DsoHwCtrl *ctrl) : m_ctrl(ctrl) {}

    // What the windows ask of the controller besides the worker's calls (numbers: ordinals).
    QList<_DEV_INFO> ScanDevices();                                   // 1
    QList<_DEV_INFO> ScanDemoDevices();                               // 2
    int OpenDevices(const QList<QString> &names);                     // 3
    bool CloseDevices();                                              // 4
    QList<int64_t> GetTimeBaseList(int dev);                          // 9
    QList<scopehw::ResolutionRecord> GetResolutionList(int dev);      // 10
    QList<int64_t> GetVoltDivList(int dev);                           // 11
    QList<int64_t> GetRecordLengthList(int dev);                      // 12
    QList<int64_t> GetOffsetRangeList(int dev);                       // 13
    bool ResetAverage();                                              // 18
    bool SetFirstDeviceParam(uint32_t id, void *value);               // 20
    static QString GetModelName(int productId);                       // 27, no controller
    bool IsDemoDevice();                                              // 28
    bool RestoreFactoryCalibration();                                 // 31
    void SetEnvCallback(std::function<QVariant(int)> callback);       // 35

    int GetDeviceCount() override;
    int GetChannelCount() override;
    bool ApplySettings(const CtrlPanelParam &p) override;
    bool Run(bool fresh) override;
    int GetAcqStatus() override;
    bool ForceTrigger() override;
    bool Stop() override;
    WAVE_DATA *ReadWaveform(bool newRead) override;
    int GetLastError() override;
    void SetReadProgress(std::atomic<double> *progress) override;
    bool GetDeviceParam(int dev, uint32_t id, int64_t *out) override;
    bool SetDeviceData(int dev, uint32_t id, void *value) override;
    bool GetDeviceData(int dev, uint32_t id, void *out) override;
    void AllocWaveBuffers(WAVE_DATA *w, bool sizesOnly) override;
    bool CompensateAdcGain(bool *stop) override;
    bool CompensateSignalPath(bool *stop) override;
    bool IsWatchDogExpired() override;
    DsoHwCtrl *controller() const { return m_ctrl; }

private:
    DsoHwCtrl *m_ctrl;
};

// The analysis engine's two entries the worker calls.
class AcqAnalysis
{
public:
    virtual ~AcqAnalysis() = default;
    virtual void Run_Single(const CtrlPanelParam &p, WAVE_DATA *w, bool stored, QByteArray extra, bool edit) = 0;
    virtual void StopAllThreads(bool wait) = 0;
    // The program's analysis facade behind this port, handed to the automation library's core;
    // null for a test double.
    virtual DsoAnalysis *facade() const { return nullptr; }
};

class DsoDisplay;
class QAbstractItemModel;

// The automation library's calls the validation loops make. Its core is created on first use.
class AcqAutomation
{
public:
    virtual ~AcqAutomation() = default;
    // True once a core exists (CreateCore returns the one core when it does).
    virtual bool CreateCore(AcqHardware *hw, DsoDisplay *display, AcqAnalysis *analysis, const QString &folder) = 0;
    virtual bool SetOPMode(int mode) = 0;                    // 0 standard, 1 EV, 2 power sequence
    virtual bool EV_SetSettings(const char *standard, const EV_SETTINGS *settings) = 0;
    // The library's error code of its last call (0 none). kUnknownStandard: EV_SetSettings named a
    // standard the library has no test for.
    static constexpr int kUnknownStandard = 9;
    virtual int LastError() { return 0; }
    virtual void EV_StartAnalysis() = 0;
    virtual void EV_StartFreeAcquisition() = 0;
    virtual void EV_ForceStop() = 0;
    virtual void EV_ClearResult() = 0;
    virtual int EV_GetAcquisitionStatus() = 0;               // 0 idle ... 7 done, 8 force-stopped, 9 failed
    virtual uint64_t EV_GetTestCount() = 0;
    virtual uint64_t EV_GetTestFailCount() = 0;
    virtual bool PS_SetSettings(const QList<PowerSeqItem> &list) = 0;
    virtual void PS_StartAnalysis() = 0;
    virtual void PS_StartFreeAcquisition() = 0;
    virtual void PS_ForceStop() = 0;
    virtual void PS_ClearResult() = 0;
    virtual int PS_GetAcquisitionStatus() = 0;
    virtual uint64_t PS_GetTestCount() = 0;
    virtual uint64_t PS_GetTestFailCount() = 0;
    virtual WAVE_DATA *GetWaveData() = 0;                    // export #4
    virtual void ShutdownDevice() = 0;
    // The core's copy of the settings; false (out unchanged) while no core exists.
    virtual bool CoreCtrlParam(CtrlPanelParam *out) { (void)out; return false; }
    // The result side the main window reads; an automation without them answers "nothing".
    // which 0: the overview (argument 0 EV, 1 the power-sequence limits table), else a detail
    // (the overview row, or the acquisition); the caller owns the model.
    virtual QAbstractItemModel *ReportModel(int which, int argument) { (void)which; (void)argument; return nullptr; }
    virtual QStringList ReportList() { return {}; }
    // The apply, analyse and commit steps over a waveform set; counted with `keep`.
    virtual bool AnalyseWaveData(WAVE_DATA *wave, bool analyse, bool keep) { (void)wave; (void)analyse; (void)keep; return false; }
    virtual bool LoadResultBlob(const QByteArray &blob) { (void)blob; return false; }
    // The results of the last run as the project file keeps them (kind 0 EV, 1 power sequence).
    virtual QByteArray SaveResultBlob(int kind) { (void)kind; return {}; }
    virtual void TrimToAcqCount(uint32_t count) { (void)count; }
    virtual QString WorkingDirectory() { return {}; }
    // The occurrences of parameter `row` in packet `packet` of acquisition `acquisition` (1-based).
    virtual bool ParamRecords(int acquisition, int row, int packet, QList<EV_PARAM_RECORD> *out)
    {
        (void)acquisition; (void)row; (void)packet; (void)out;
        return false;
    }
    // Where the worst value of parameter `row` was measured: which 0 the maximum, 1 the minimum.
    virtual bool ParamIndices(int which, int row, int *acquisition, int *packet, int *occurrence)
    {
        (void)which; (void)row; (void)acquisition; (void)packet; (void)occurrence;
        return false;
    }
    // The histogram of parameter `row`'s test values; texts: the maximum, the minimum, the upper
    // and the lower limit as the report shows them.
    virtual QPixmap Histogram(int row, int width, int height, const QStringList &texts, EV_HISTOGRAM_INFO *out)
    {
        (void)row; (void)width; (void)height; (void)texts; (void)out;
        return {};
    }
};
