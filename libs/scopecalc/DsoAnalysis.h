// The analysis facade: the one object through which a host uses the library. It owns the four
// workers (measurement, math, FFT, decode), runs one synchronous pass of all four over an
// acquisition (Run_Single), serves the workers' requests for settings and data through static
// forwarders that reach the process's current facade, reports to the host through fourteen
// plain callbacks, opens the analysis settings dialogs and starts and stops the workers.
//
// The operations marked SCOPECALC_API are exported by name; the others a host binds by ordinal
// through DsoAnalysisOrdinal (the DsoAnalysisOrdinalNo constants, each entry taking the facade first).
#pragma once

#include "common/scope/AnalysisSettings.h"
#include "common/scope/CtrlPanelParam.h"
#include "common/scope/wave/WaveRecords.h"
#include "libs/scopecalc/AnalysisDialogs.h"
#include "libs/scopecalc/JxDecode.h"
#include "libs/scopecalc/JxFFT.h"
#include "libs/scopecalc/JxMath.h"
#include "libs/scopecalc/ScopecalcApi.h"

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QStandardItemModel>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <mutex>

class JxMeasurement;

class DsoAnalysis
{
public:
    // The host's callbacks, in the constructor's order.
    using GetHostFlagsFn = int (*)();                          // kept, never called
    using LockHostWaveDataFn = bool (*)(bool lock);            // kept, never called
    using GetWaveDataFn = WAVE_DATA (*)();                     // the host's current acquisition
    using GetCtrlParamFn = CtrlPanelParam (*)();               // the host's current settings
    using PassStartingFn = bool (*)();                         // once per started pass
    using GetMeasSettingsFn = MEAS_SETTINGS (*)();             // kept, never called
    using GetFFTSettingsFn = _FFT_SETTINGS (*)();              // kept, never called
    using GetMathSettingsFn = _MATH_SETTINGS (*)();            // kept, never called
    using ResultReadyFn = int (*)(int kind);                   // 0 measurement, 1 math, 2 FFT, 3 decode
    using MeasSettingsChangedFn = void (*)(const MEAS_SETTINGS &);
    using MathSettingsChangedFn = void (*)(const _MATH_SETTINGS &);
    using FFTSettingsChangedFn = void (*)(const _FFT_SETTINGS &);
    using GetEnvPropertyFn = QVariant (*)(int key);
    using GetResultBytesFn = QByteArray (*)();                 // kept, never called

    // The new object becomes the process's current facade.
    SCOPECALC_API DsoAnalysis(GetHostFlagsFn getHostFlags, LockHostWaveDataFn lockHostWaveData,
                              GetWaveDataFn getWaveData, GetCtrlParamFn getCtrlParam, PassStartingFn passStarting,
                              GetMeasSettingsFn getMeasSettings, GetFFTSettingsFn getFFTSettings,
                              GetMathSettingsFn getMathSettings, ResultReadyFn resultReady,
                              MeasSettingsChangedFn measSettingsChanged, MathSettingsChangedFn mathSettingsChanged,
                              FFTSettingsChangedFn fftSettingsChanged, GetEnvPropertyFn getEnvProperty,
                              GetResultBytesFn getResultBytes);
    SCOPECALC_API ~DsoAnalysis();
    DsoAnalysis(const DsoAnalysis &) = delete;
    DsoAnalysis &operator=(const DsoAnalysis &) = delete;

    // ---- The pass. Blocks until all four workers have finished over `wave` (or a stop ends the
    // wait); a call that finds another pass in progress or a worker not idle returns at once.
    // With restoreResults the measurement results become `results` first, even then.
    SCOPECALC_API void Run_Single(const CtrlPanelParam &param, WAVE_DATA *wave, bool notify, QByteArray results,
                                  bool restoreResults);

    // ---- Results.
    SCOPECALC_API QList<WAVE_CAL_DATA> GetMathWaveResult();
    SCOPECALC_API QList<WAVE_CAL_DATA> GetFFTWaveResult();
    SCOPECALC_API QByteArray UpdateMeasResult();
    SCOPECALC_API QByteArray GetMeasResultArray();
    QStandardItemModel *GetMeasModel();                                // ordinal 14
    // Kind 0 takes the measurement worker's result table first; 0 for a kind outside 0-3.
    SCOPECALC_API int NotifyThResultReady(int kind);
    SCOPECALC_API void UpdateMathResult();
    SCOPECALC_API void UpdateFFTResult();
    SCOPECALC_API QString VISA_GetMeasData(int channel, int item, bool statistics);
    void ClearMeasurementResults();                                    // ordinal 13

    // ---- Settings and data the workers read.
    SCOPECALC_API CtrlPanelParam GetCtrlParam();
    SCOPECALC_API WAVE_DATA GetWaveDataSettings();
    SCOPECALC_API _MATH_SETTINGS GetMathSettings();
    SCOPECALC_API _FFT_SETTINGS GetFFTSettings();
    // The host's configuration, with the change states it holds; the stored copy is pruned
    // (state 2 removed, 1 and 3-5 reset) and handed to measSettingsChanged.
    SCOPECALC_API MEAS_SETTINGS GetMeasSettings();
    SCOPECALC_API QVariant GetEnvProperty(int key);
    SCOPECALC_API bool ForceInitial();
    SCOPECALC_API bool GetSinXStat();
    bool IsRunSingleBusy();                                            // ordinal 4
    SCOPECALC_API bool WaveFileLock(bool lock, int unused);
    SCOPECALC_API QStringList GetLaDecodeName();
    // The last decode pass's handlers, which the caller then owns.
    SCOPECALC_API QList<dso::LaDecodeHandler *> GetLaDecodeHandler();
    SCOPECALC_API LaDecodeInfoLoader *GetLaDecodeInfoLoader();
    SCOPECALC_API bool OpenDecodeSettingDlg(CtrlPanelParam *param, _BUS_DECODE_CFG *cfg);

    // ---- Settings updates: each re-runs the analysis on the host's acquisition unless the
    // worker concerned is busy.
    SCOPECALC_API void UpdateMeasurementSettings();
    SCOPECALC_API void UpdateMathSettings();
    SCOPECALC_API void UpdateFFTSettings();
    SCOPECALC_API void UpdateEditMeasSettings(MEAS_SETTINGS settings);
    // Only tell the host; nothing is stored.
    SCOPECALC_API void UpdateNewMeasSetting(MEAS_SETTINGS settings);
    SCOPECALC_API void UpdateNewMathSetting(_MATH_SETTINGS settings);
    SCOPECALC_API void UpdateNewFFTSetting(_FFT_SETTINGS settings);
    SCOPECALC_API void UpdateMathUICtrlParam(CtrlPanelParam param);

    // ---- Workers.
    bool StartMeasurementThread();                                     // ordinal 5
    bool IsMeasurementThreadRunning();                                 // ordinal 6
    bool StartMathThread();                                            // ordinal 7
    bool IsMathThreadRunning();                                        // ordinal 8
    bool StartFFTThread();                                             // ordinal 9
    bool IsFFTThreadRunning();                                         // ordinal 10
    bool StartDecodeThread();                                          // ordinal 11
    bool IsDecodeThreadRunning();                                      // ordinal 12
    SCOPECALC_API void TerminateMeasurementTh(bool wait);
    SCOPECALC_API void TerminateMathTh(bool wait);
    SCOPECALC_API void TerminateFFTTh(bool wait);
    SCOPECALC_API void TerminateDecodeTh(bool wait);
    // The host's shutdown step: no current facade any more, a running pass stops waiting; with
    // wait, returns once no worker runs and no pass is in progress.
    void StopAllThreads(bool wait);                                    // ordinal 2
    SCOPECALC_API bool StartMeasurementThread_SettingsOnly();
    void Run();                                                        // ordinal 1

    // ---- Dialogs (through the registered makers).
    SCOPECALC_API void OpenMeasUI(CtrlPanelParam param, QFont font);
    SCOPECALC_API void OpenMathUI(CtrlPanelParam param, QFont font);
    SCOPECALC_API void OpenFFTUI(CtrlPanelParam param, QFont font);
    SCOPECALC_API void EditMeasUI(CtrlPanelParam param, int index, QFont font);
    SCOPECALC_API void CloseMeasUI();
    SCOPECALC_API void CloseMathUI();
    SCOPECALC_API void CloseFFTUI();
    SCOPECALC_API void DeleteMeasUI();
    SCOPECALC_API void DeleteMathUI();
    SCOPECALC_API void DeleteFFTUI();
    SCOPECALC_API void SetShowMeasUI();
    SCOPECALC_API void SetShowMathUI();
    SCOPECALC_API void SetShowFFTUI();
    SCOPECALC_API void SetHideMeasUI();
    SCOPECALC_API void SetHideMathUI();
    SCOPECALC_API void SetHideFFTUI();
    SCOPECALC_API bool isMeasUIExist();
    SCOPECALC_API bool isMathUIExist();
    SCOPECALC_API bool isFFTUIExist();
    SCOPECALC_API bool isMeasUIOpen();
    SCOPECALC_API bool isMathUIOpen();
    SCOPECALC_API bool isFFTUIOpen();

    // The workers, for hosts and tests that watch their flags.
    SCOPECALC_API JxMeasurement *MeasurementWorker();
    SCOPECALC_API JxMath *MathWorker();
    SCOPECALC_API JxFFT *FFTWorker();
    SCOPECALC_API JxDecode *DecodeWorker();
    // The process's current facade (null after StopAllThreads or its destruction).
    SCOPECALC_API static DsoAnalysis *CurrentInstance();

private:
    bool IsCtrlParamChange(CtrlPanelParam oldParam, CtrlPanelParam newParam);
    void SetRAMBuf(WAVE_DATA *wave);
    int idleMask() const;
    void openDialog(AnalysisDialogKind kind, AnalysisSettingsDialog *&slot, const AnalysisDialogArgs &args);
    void rerun(const CtrlPanelParam &param);
    void setModel(QStandardItemModel *model);

    // The workers' forwarders: each reaches the current facade, a default without one.
    static CtrlPanelParam fwdCtrlParam();
    static WAVE_DATA fwdWaveData();
    static MEAS_SETTINGS fwdMeasSettings();
    static _MATH_SETTINGS fwdMathSettings();
    static _FFT_SETTINGS fwdFFTSettings();
    static QVariant fwdEnvProperty(int key);
    static QByteArray fwdSavedResults();
    static bool fwdForceInitial();
    static bool fwdResultReady(int kind);
    static int fwdResultReadyInt(int kind);
    static bool fwdDataLock(bool lock);
    static void fwdDataLockVoid(bool lock);
    static void fwdMathResultUpdate();
    static void fwdFFTResultUpdate();
    static void fwdMeasRerun();
    static void fwdMathRerun();
    static void fwdFFTRerun();
    static void fwdEditApply(const MEAS_SETTINGS &settings);

    static std::atomic<DsoAnalysis *> s_current;

    bool m_sinxState = false;
    std::atomic<bool> m_abort{false};
    std::atomic<bool> m_busy{false};
    std::atomic<bool> m_forceInitial{false};
    std::mutex m_dataLock;
    std::mutex m_resultMutex;     // the result lists, model and array, which the workers replace
    std::mutex m_measMutex;       // the stored measurement settings, which the measurement worker prunes

    GetHostFlagsFn m_getHostFlags;
    LockHostWaveDataFn m_lockHostWaveData;
    GetWaveDataFn m_getWaveData;
    GetCtrlParamFn m_getCtrlParam;
    PassStartingFn m_passStarting;
    GetMeasSettingsFn m_getMeasSettings;
    GetFFTSettingsFn m_getFFTSettings;
    GetMathSettingsFn m_getMathSettings;
    ResultReadyFn m_resultReady;
    MeasSettingsChangedFn m_measSettingsChanged;
    MathSettingsChangedFn m_mathSettingsChanged;
    FFTSettingsChangedFn m_fftSettingsChanged;
    GetEnvPropertyFn m_getEnvProperty;
    GetResultBytesFn m_getResultBytes;

    JxMeasurement *m_meas = nullptr;
    JxMath *m_math = nullptr;
    JxFFT *m_fft = nullptr;
    JxDecode *m_decode = nullptr;

    MEAS_SETTINGS m_measSettings;
    _FFT_SETTINGS m_fftSettings;
    _MATH_SETTINGS m_mathSettings;
    WAVE_DATA m_waveData;
    CtrlPanelParam m_ctrlParam;

    AnalysisSettingsDialog *m_measDlg = nullptr;
    AnalysisSettingsDialog *m_editDlg = nullptr;
    AnalysisSettingsDialog *m_mathDlg = nullptr;
    AnalysisSettingsDialog *m_fftDlg = nullptr;

    QStandardItemModel *m_resultModel = nullptr; // the last table taken from the measurement worker; owned
    QByteArray m_measResults;
    QList<WAVE_CAL_DATA> m_mathResults;
    QList<WAVE_CAL_DATA> m_fftResults;
};

// The ordinal-only operations.
namespace DsoAnalysisOrdinalNo {
constexpr int kRun = 1, kStopAllThreads = 2, kIsRunSingleBusy = 4, kStartMeasurementThread = 5,
              kIsMeasurementThreadRunning = 6, kStartMathThread = 7, kIsMathThreadRunning = 8, kStartFFTThread = 9,
              kIsFFTThreadRunning = 10, kStartDecodeThread = 11, kIsDecodeThreadRunning = 12,
              kClearMeasurementResults = 13, kGetMeasModel = 14;

using Action = void (*)(DsoAnalysis *);
using Stop = void (*)(DsoAnalysis *, bool wait);
using Query = bool (*)(DsoAnalysis *);
using Model = QStandardItemModel *(*)(DsoAnalysis *);
} // namespace DsoAnalysisOrdinalNo

extern "C" {
// The entry of an ordinal (cast it to its DsoAnalysisOrdinalNo type); null for a number not in the table.
SCOPECALC_API void *DsoAnalysisOrdinal(int32_t ordinal);
}
