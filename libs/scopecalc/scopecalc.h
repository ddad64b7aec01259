// scopecalc: the oscilloscope's analysis library. Its workers (automatic measurements first;
// math, FFT and bus decoding follow on the same base) run as loops on pool threads, each pass
// reading the host's current settings and acquisition through plain callbacks.
//
// JxMeasurement measures the part of an acquisition that is on screen: it converts the channels
// that are on into its own sample record (WaveBase2DSDATA), finds levels, edges and cycles in
// each measurement's range, keeps running statistics per measurement, and gives its results as
// texts, as a table model (with each row's reference points for the display) and as bytes the
// host saves and hands back.
//
// JxDecode runs the configured bus decodes on every acquisition through the decoder plug-ins:
// dso::LaDecodeHandler hosts one plug-in over a WFM_LIST (the logic channels, or analog channels
// thresholded into levels) and serves its records and report; LaDecodeInfoLoader catalogues the
// plug-in folder.
//
// JxMath computes the math channels and JxFFT the spectra (on an OpenCL device with 64-bit floats
// when there is one, else on the processor), each as WAVE_CAL_DATA records. DsoAnalysis owns the
// four workers and is what a host uses: one synchronous pass over each acquisition, the results,
// the settings dialogs and the workers' start and stop. The settings dialogs themselves live in
// the dialogs' own library (libs/scopecalc/dialogs, scopecalcui), which registers them with the
// facade; the measurement lists the remote commands build without them (GetAllMeasSettings,
// GetSingleMeasSettings) are here.
#pragma once

#include "common/scope/AnalysisItems.h"
#include "common/scope/CtrlPanelParam.h"
#include "common/scope/wave/WaveRecords.h"
#include "libs/scopecalc/DsoAnalysis.h"
#include "libs/scopecalc/JxDecode.h"
#include "libs/scopecalc/JxFFT.h"
#include "libs/scopecalc/JxMath.h"
#include "libs/scopecalc/LaDecodeHandler.h"
#include "libs/scopecalc/LaDecodeInfoLoader.h"
#include "libs/scopecalc/MeasSettingsRecords.h"
#include "libs/scopecalc/MeasureRecords.h"
#include "libs/scopecalc/VirtualAnalysisTh.h"
#include "libs/scopecalc/WfmList.h"

#include <QByteArray>
#include <QList>
#include <QStandardItemModel>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <memory>

class JxMeasurementTest;
class ProgramClock;

extern "C" {
// The clock the library's workers wait and poll by (the library holds its own copy of the
// program's clock seam); null restores the real one. Not owned.
SCOPECALC_API void ScopecalcSetClock(ProgramClock *clock);
// Called with each decoder plug-in's path before the library loads it (the catalogue's load seam;
// tests count loads through it); null removes it.
SCOPECALC_API void ScopecalcSetPluginLoadObserver(void (*observer)(const char *path, void *context), void *context);
// Receives every line of the library's diagnostic log (the FFT back end's messages among them),
// on the thread that writes it; null removes it.
SCOPECALC_API void ScopecalcSetLogSink(void (*sink)(const char *line, void *context), void *context);
// The FFT device file the next FFT worker reads (one line: a device index); null or empty
// restores the default, FFT_Platform_IDX.ini in the temporary folder.
SCOPECALC_API void ScopecalcSetFftDeviceFile(const char *path);
}

class SCOPECALC_API JxMeasurement : public VirtualAnalysisTh
{
public:
    // The host's callbacks, in the order the constructor takes them.
    using GetCtrlParamFn = CtrlPanelParam (*)();     // the current settings
    using StatusFn = bool (*)(int code);              // end of a pass (code 0 for measurements)
    using GetWaveDataFn = WAVE_DATA (*)();           // the current acquisition
    using ClearStatsRequestFn = bool (*)();          // true when the statistics are to be cleared
    using GetMeasSettingsFn = MEAS_SETTINGS (*)();   // the measurement configuration
    using GetEnvPropertyFn = QVariant (*)(int key);
    using GetResultBytesFn = QByteArray (*)();       // the host's stored results

    JxMeasurement(GetCtrlParamFn getCtrlParam, StatusFn status, GetWaveDataFn getWaveData,
                  ClearStatsRequestFn clearStatsRequest, GetMeasSettingsFn getMeasSettings,
                  GetEnvPropertyFn getEnvProperty, GetResultBytesFn getResultBytes);
    ~JxMeasurement() override;

    void SetStartCal() override;
    void Wakeup() override;
    // The worker loop: one pass per request, or exactly one pass in single-run mode.
    void run() override;
    // One settings-only pass on the caller's thread, then a park until a stop request.
    void runSettingsOnly();
    void SetSingleRun(bool on);
    void SetSettingsRun();
    // The computing sweep of a pass: levels, thresholds, cycles, edge lists, the formulas and the
    // statistics. False, with nothing changed, when there are no measurements.
    bool StartCal(int rmsScale, bool timeInSamples);

    // A single run gives up after this long without an acquisition that passes the gate.
    static constexpr int64_t kSingleRunRetryMs = 2000;

    // Result-table names by measurement type id (0 .. 27).
    static const QString pMeasureName[28];

    // Fills entry `index` of `settings`; an index equal to the entry count appends a new entry.
    // False, with nothing written, for a null record or an index outside 0 .. count.
    static bool BuildMeasSettings(MEAS_SETTINGS *settings, int index, QString name, int type, bool twoSources,
                                  int source1, double high1, double low1, double middle1, int highMode1,
                                  int lowMode1, int middleMode1, int edge1, int source2, double high2, double low2,
                                  double middle2, int highMode2, int lowMode2, int middleMode2, int edge2,
                                  int64_t rangeStart, int64_t rangeEnd, int64_t unused, int direction,
                                  int64_t edgePassCount);

    // Reference points: one blob of the pending points per flush (big-endian: a count, then per
    // point two ints, four doubles, an int and four bytes).
    bool AddWfmRefPoint(int channel1, int channel2, double x1, double x2, double y1, double y2, int kind, bool flag,
                        int style, bool flush);
    bool BuildWfmRefPoint();

    // The pass's sample record from the on-screen part of the held acquisition.
    void WaveBase2DSDATA(const CtrlPanelParam &settings);

    // ---- Results.
    bool ClearAllMeasure();
    void ClearAllStaticData();
    void ClearStaticData(int index);
    // Item texts: 0 current, 1 average, 2 minimum, 3 maximum, 4 deviation, 6 values counted,
    // 7 cycles or edges counted; "---" where there is no value.
    bool GetData(_OneMeasureData *measure, int item, QString *text, int64_t *start, int64_t *end);
    // The remote answers; plain gives bare numbers in base units. "---" outside the list.
    QString GetData(int index, int item, bool plain);
    QString GetVISAData(int index, int item, bool plain);
    bool GetResultData(int channel, int type, QString *text);
    QByteArray GetResultData();
    void SetResultData(QByteArray bytes);
    // A new result table owned by the caller; null when there are no result rows.
    QStandardItemModel *GetModel();
    bool GetMeasureName(int id, QString *name);
    int GetUnitType(int index);
    bool Initial(int channelCount);
    bool SetCompareChannel(int channel, int secondChannel);
    bool SetAllMeasure(bool on);
    bool SetAverageCount(int count);
    bool SetMeasureOnOff(int index, bool on);

    // Item data role of a result row's reference-point blob.
    static constexpr int kRefPointRole = 267;

private:
    friend class JxMeasurementTest;

    // ---- Levels, edges and cycles (codes and sample indices of one channel's samples).
    bool GetDataFromHistogram(int channel, const int32_t *samples, int64_t start, int64_t end, bool unused);
    bool GetDataFromHistogramEx(int channel, const int32_t *samples, int64_t start, int64_t end, bool unused);
    bool CalVHL(int channel, int job, int codeCount);
    int CollectAllEdge(QList<MeasureEdgeData> *list, int low, int high, const int32_t *samples, int edgeFilter,
                       int64_t start, int64_t end, int64_t position, int *index);
    int CollectAllEdge(QList<MeasureEdgeData> *list, int low, int high, const int32_t *samples, int64_t start,
                       int64_t end);
    bool FindCloseEdge(int low, int high, const int32_t *samples, int64_t *out, int64_t position, int64_t lower,
                       int64_t upper, int slope);
    bool FindCloseEdgeEx(int low, int high, const int32_t *samples, int64_t *out, int64_t position, int64_t lower,
                         int64_t upper, int slope);
    int FindCycle_Edge(int low, int high, int *polarity, const int32_t *samples, int64_t edges[2][3], int slopes[2],
                       int *kind, int64_t refBegin, int64_t refEnd, int64_t lower, int64_t upper, int limit,
                       int &side);
    bool GetCycleDiv_Edge(_OneMeasureData *measure, const int32_t *samples, int low, int high, int edge);
    bool GetCycleDivEx_Edge(_OneMeasureData *measure, const int32_t *samples, int low, int high, int edge);
    // out receives three values: the found edge's begin, middle and end.
    bool FindEdge(int low, int high, const int32_t *samples, int64_t *out, int edgeFilter, int passOver,
                  int direction, int64_t start, int64_t end);
    double FindPrecisePt(const int32_t *samples, int64_t index, int64_t lower, int64_t upper, double level,
                         bool falling);
    double FindPrecisePtEx(const int32_t *samples, int64_t index, int64_t lower, int64_t upper, double level,
                           bool falling);
    int FindClosePtIdx(QList<int64_t> list, int64_t value);
    int64_t GetRealSampleTime();
    bool cycleSearch(_OneMeasureData *measure, const int32_t *samples, int low, int high, int edge, bool lowFirst);

    // ---- Statistics, texts and saved results.
    bool CalStaticValue();
    bool SaveResultData(QByteArray &bytes);
    bool LoadResultData(QByteArray bytes);
    bool IsOnlyChangeName(_OneMeasureSettings a, _OneMeasureSettings b);
    void VoltUnitConv(double value, QString *text);
    void TimeUnitConv(double value, QString *text);
    void HzUnitConv(double value, QString *text);
    void DigitToKMG(int value, QString *text);
    void DigitToKMG(double value, QString *text);
    void SetUnitType(_OneMeasureData *measure);
    void PrintDebugInfo(QString text);
    QString itemText(const _OneMeasureData &measure, int item, bool plain);
    void deleteMeasurements();

    // ---- The pass (measure/MeasurementPass.cpp).
    bool fullPass(CtrlPanelParam &settings); // false: the acquisition was rejected
    void settingsOnlyPass();
    bool applyChanges(bool fullRun, bool restoreInPlace); // true: a restore replaced the list
    void prepareRanges();
    void buildRows(bool shortType);
    void clearLevelJobs();
    _OneMeasureData *newMeasure(const _OneMeasureSettings &settings, bool recompute);
    bool sourceKnown(int channel) const;
    int64_t pointCount(int channel) const;
    void dispatch(_OneMeasureData *m, const int32_t *s, const QList<MeasureEdgeData> &e, int mid, bool ex);
    void levelValue(_OneMeasureData *m, bool ex);

    // ---- Formulas (measure/*Formulas.cpp): each leaves its value and valid flag in the result
    // record, raw units, and one reference-point blob per call.
    bool CalFreqPeriod(_OneMeasureData *m, const int32_t *s, QList<MeasureEdgeData> e);
    bool CalFreqPeriodEx(_OneMeasureData *m, const int32_t *s, QList<MeasureEdgeData> e);
    bool CalDuty(_OneMeasureData *m, const int32_t *s, QList<MeasureEdgeData> e);
    bool CalDutyEx(_OneMeasureData *m, const int32_t *s, QList<MeasureEdgeData> e);
    bool CalEdgeCnt(_OneMeasureData *m, const int32_t *s, int theta, int *rising, int *falling, bool *firstRising);
    bool CalEdgeCntEx(_OneMeasureData *m, const int32_t *s, int theta, int theta2, int *rising, int *falling,
                      bool *firstRising);
    bool CalPulseCnt(_OneMeasureData *m, const int32_t *s, int theta);
    bool CalPulseCnt(_OneMeasureData *m, const int32_t *s, int theta, int theta2);
    // Overshoot and preshoot (types 17, 18, 22, 23) in both variants.
    bool CalShoot(_OneMeasureData *m, const int32_t *s, const QList<MeasureEdgeData> &e);
    // RMS over the range (10); RMS (19) and mean (20) over the found cycle. Both variants.
    bool CalRMS(_OneMeasureData *m, const int32_t *s);
    // Rise and fall times (15, 16) and slew rate (28), both variants.
    bool CalTransition(_OneMeasureData *m, const int32_t *s, const QList<MeasureEdgeData> &e, bool ex);
    bool CalChDelay(_OneMeasureData *m);
    bool CalChDelayEx(_OneMeasureData *m);
    bool CalPhase(_OneMeasureData *m, const int32_t *s);
    bool CalPhaseEx(_OneMeasureData *m, const int32_t *s);
    // The second source's nearest edge of a slope (1 rising, 2 falling) from a start sample.
    bool CalDelayTime(_OneMeasureData *m, const int32_t *s, int64_t from, int slope, int64_t *out);
    bool delay(_OneMeasureData *m, bool ex);
    bool phase(_OneMeasureData *m, const int32_t *s, bool ex);
    void secondThresholds(const _OneMeasureData &m, int &high2, int &low2) const;
    // A reference level as a code: a fraction of top - base (mode 0) or volts.
    double levelCode(double level, int mode, double top, double base, int channel, bool withProbe) const;
    double codeVolts(double code, int channel) const;
    int64_t sampleLimit(int channel) const;
    bool channelOn(int channel, const int32_t *s) const;
    bool freqPeriod(_OneMeasureData *m, const int32_t *s, const QList<MeasureEdgeData> &e, bool ex);
    bool duty(_OneMeasureData *m, const int32_t *s, const QList<MeasureEdgeData> &e, bool ex);
    // Volts (without the probe) at a sample of the measurement's first source, for its points.
    double voltsAt(const _OneMeasureData &m, const int32_t *s, double index) const;
    bool flushEmpty();

    AnalysisWake m_wake;
    QString m_string;
    WAVE_DATA m_waveData;
    CtrlPanelParam m_ctrlParam;
    CtrlPanelParam m_ctrlParamPrev;
    QList<_OneMeasureData *> m_measList;               // owned
    QList<MeasureLevelJob *> m_levelJobs[DSDATA::kChannels]; // owned
    MEAS_SETTINGS m_measSettings;
    MEAS_SETTINGS m_measSettingsPrev;
    QStandardItemModel m_resultTable;
    QList<QStringList> m_resultRows;                  // eight texts a row
    QStringList m_headers;
    QByteArray m_resultBytes;
    QList<WfmRefPoint> m_pendingPoints;
    QByteArray m_bytes2;
    QList<QByteArray> m_blobs;                        // reference points, one blob a result row

    GetCtrlParamFn m_getCtrlParam = nullptr;
    StatusFn m_status = nullptr;
    GetWaveDataFn m_getWaveData = nullptr;
    ClearStatsRequestFn m_clearStatsRequest = nullptr;
    GetMeasSettingsFn m_getMeasSettings = nullptr;
    GetEnvPropertyFn m_getEnvProperty = nullptr;
    GetResultBytesFn m_getResultBytes = nullptr;

    int m_channelCount = 0;
    double m_rmsScale = 1.0;
    bool m_timeInSamples = false;     // times stay in samples
    int64_t m_computedMark = 0;       // the acquisition last measured to the end
    int64_t m_acqMark = 1;            // the acquisition being measured
    QStandardItemModel *m_lastModel = nullptr; // not owned: the caller of GetModel owns it
    std::unique_ptr<DSDATA> m_dsData;
    QList<int64_t> m_pointCounts;     // sample cells per channel of the pass
    int64_t m_defaultStart = 0;
    int64_t m_defaultEnd = 0;
    int m_adcBits = 8;
    bool m_sinxOn = false;
    bool m_prevSinxOn = false;
    int m_prevAdcBits = 0;
    bool m_fSingleRun = false;
    int64_t m_levelStart = -1;
    int64_t m_levelEnd = -1;
    int m_currentChannel = 0;         // the channel whose unit the volt text uses

    static const QString pMeasureHeader[8];
};
