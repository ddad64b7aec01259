#pragma once
// The capture controller of a logic-analyser window: it keeps the window's capture settings,
// programs the instruments through the run-time binding, runs a capture into device memory or
// PC memory, polls it on its status timer, hands the captured bytes to the conversion thread
// and reports every step to the window by signals.
//
// Everything runs on the GUI thread except ReadCaptureData, ReadDeviceData, ReportReadDone,
// BuildOverview and SetSeriesAnalogData, which the conversion thread calls while the GUI thread
// neither polls nor changes the buffer (the running flag is clear, the status timer stopped).

#include "apps/mixscope/records/capture/LaCaptureConfig.h"
#include "apps/mixscope/records/capture/TrigSettingTable.h"
#include "apps/mixscope/logicanalyser/capture/engine/CaptureSettingItem.h"
#include "apps/mixscope/logicanalyser/capture/engine/LaConversionSource.h"
#include "apps/mixscope/stacking/dso/StackDso.h"
#include "common/triggers/ClauseTrigRecord.h"

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class AnalogEnvelopeLists;
class jXDataStream;
class CaptureLists;
class CaptureSummary;
class LaCaptureWindow;
class ZUV_LaConvertWfmThread;
class SWFilterThread;
class LaLogStatusView;
class QDialog;
class VirtualMultiTrig_UI;
class WaveFileLoader;
struct LaQuickEnvSetting;
struct QuickEnvSetting;
struct TrigTypeEntry;
namespace capstate {
struct CaptureSettings;
struct OldFileSettings;
}

// A protocol analyser's default trigger for protocol iProtocolId as a logic-analyser trigger
// record (its trigger type, rate and the accepted bit); an unknown protocol gives type 0. The
// channel map, bit rate, mapping flag and settings block go unchanged to the protocol's dialog.
jx::triggers::ClauseTrigRecord *MakeDefaultTrigRecord(jx::triggers::ClauseTrigRecord *record, int32_t iProtocolId,
                                                      int32_t iBitRate, int64_t i64SampleRate,
                                                      const int32_t *channelMap, bool fMapping,
                                                      const uint8_t *settings, int32_t settingsLength);
// The series volts/div step (µV) nearest above a requested volts/div at a probe factor, and
// an offset in divisions held to the step's offset range; both take a factor of 0 or less as 1.
int64_t NearestVoltDivStep(int64_t voltDiv, double probe);
// A detected threshold (mV) rounded to the nearest step of the instrument (µV).
int32_t RoundThresholdToStep(int32_t millivolts, int32_t stepUv);
double ClampedOffsetDiv(int64_t voltDiv, double probe, double offsetDiv);

class ZUV_LaCapture : public QObject, public LaConversionSource
{
    Q_OBJECT

public:
    static constexpr int kMaxDevices = 8;
    static constexpr uint32_t kNoSlot = 32;
    static constexpr int64_t kWorkBufferSize = 20971520; // 20 MiB
    static constexpr int kFwInfoSize = 1024;
    static constexpr uint32_t kFwInfoMagic = 0x96946217u;
    static constexpr int kAnalogBlockSize = 84;
    // Room for every answer to the status request: a stacked instrument in LA mode writes its
    // 160-byte record whatever the model the window reports, the others 32 bytes.
    static constexpr int kStatusRecordSize = 160;

    explicit ZUV_LaCapture(LaCaptureWindow *window);
    ~ZUV_LaCapture() override;

    // ---- Start sequence ----
    void ApplyCaptureConfig(const LaCaptureConfig &record);
    void FillCaptureConfig(LaCaptureConfig *record);
    void BeginCapture();
    bool RunCapture();
    bool StartCapture();
    bool StartDeviceRam();
    bool StartReadThread();
    // False when the block could not be brought up to date for the run (nothing is sent then).
    bool SendTrigBlocks(const uint8_t *block, int32_t size);
    void BuildAnalogBlock(int device, uint8_t *out, const jx::triggers::ClauseTrigRecord *record, uint32_t mask);
    bool CheckAdcReady(uint32_t slot);
    bool IsWideDataMode() const;

    // ---- Quick environment (ZUV_LaCaptureQuickEnv.cpp) ----
    // The settings a quick environment proposes against: sample rate and the 16 thresholds (mV).
    void QuickEnvValues(int64_t *sampleRate, int64_t thresholds[16]);
    // The highest logic sample rate at which `channels` channels may be recorded (key 0 of the
    // channel-limit table), no higher than the first instrument allows.
    int64_t MaxSampleRate(int channels) const;
    // Takes a quick environment's sample rate, thresholds, transitional choice and channels.
    void ApplyQuickEnv(const LaQuickEnvSetting &setting);
    // A quick environment in one step: rate, thresholds, free-standing trigger, storage and
    // channels, each sent to the instrument.
    bool applyQuickEnv(QuickEnvSetting env);

    // ---- Trigger selection and trigger blocks (ZUV_LaCaptureTrigger.cpp) ----
    // A copy of the channels the current trigger looks at (analog channel k as 8192 + k).
    QList<int> getTrigChannelList() const { return m_TrigChannels; }
    void rebuildTrigBlocks();
    bool refreshTrigBlocks();
    // The last accepted record of every trigger type.
    TrigSettingTable &TrigTable() { return m_TrigTable; }
    // The state-mode clock a channel-trigger dialog supplied, and whether it supplied one.
    bool TrigStateMode(uint8_t block[36]) const;

    // ---- Configuration changes (ZUV_LaCaptureConfigChange.cpp) ----
    // Records logic channels 0 to n - 1 (remote command); a negative n changes nothing.
    void setLaChannelCount(int n);
    void setTransitionalStorage(bool fOn);
    // The fastest logic rate at which `channels` channels fit the instrument's sample word.
    int64_t defaultLaSampleRate(int channels, bool fTransitional) const;
    // The series: the volts/div and offset of analog channels from the scales their labels ask.
    void updateAnalogScalesFromLabels();
    void setConvertLimitFlag(bool b) { m_fConvertLimit = b; }
    bool ConvertLimitFlag() const { return m_fConvertLimit; }

    // ---- Thresholds from the capture window (ZUV_LaCaptureThresholds.cpp) ----
    // Detects the thresholds of the channel groups; the report, empty when none was set.
    QString autoDetectThresholds(QWidget *pWindow);
    // Sends the thresholds to the instruments when they differ from what was sent last.
    void resendChangedThresholds();

    // ---- Timing-check settings (ZUV_LaCaptureTimingCheck.cpp) ----
    // All or nothing: false with the code of the rejected check in *piErrorItem.
    bool applyTimingCheckSettings(const QList<CaptureSettingItem> &items, int *piErrorItem);
    // The summary picture of a configuration: the series' own variant for the series.
    QPixmap CaptureInfoPicture(const LaCaptureConfig &config) const;
    void updateCaptureInfoPic();

    // ---- Polling, reading, stopping ----
    bool ReadFwInfo(int index, uint8_t *block);
    bool ReadCaptureData(char *buffer, quint64 *len) override;
    bool ReadDeviceData(int index, char *buffer, quint64 *len) override;
    void StopCapture();
    void ForceTrigger();
    void ForceStopClearDRAM();
    void AbortCapture(bool flag);
    void StartConversion();
    void BuildOverview() override;
    void BuildAnalogEnvelopes();
    void ReportReadDone() override;
    void SetSeriesAnalogData(AnalogChannelData *records, int count, int64_t rate) override;

    // ---- Series calibration ----
    static constexpr int kSeriesCalRecordSize = 11832;
    struct SeriesCal
    {
        double gain = 1.0;   // volts per code
        double zero = 0.0;   // code at 0 V
        double offset = 0.0; // the channel's offset in volts
        double probe = 0.0;  // probe factor
        uint8_t flags = 0;   // low byte of the channel's probe-type entry
    };
    SeriesCal SeriesChannelCal(int ch) const;
    int32_t SeriesOffsetCode(int ch) const;
    // A trigger level (mV) as a converter code, and a voltage difference as a code count.
    int32_t AnalogLevelToCode(int ch, int level_mv, bool fSingle);
    int32_t AnalogSpanToCode(int ch, int span_mv, bool fSingle);
    // The calibration record of series instrument d (empty when none was read).
    const std::vector<uint8_t> &SeriesCalRecord(int d) const;
    void SetTemperature(double celsius) { m_dbTemperature = celsius; }
    LP4W_DSO_CH_CFG &SeriesChannelConfig() { return m_ZD5TChCfg; }

    // ---- Analog calibration of the other models ----
    // The settings file of an instrument's analog calibration: the serial text made safe for a
    // file name (letters, digits, "-" and "_" kept, every other character "_").
    static QString CabInfoFileName(const QString &serial);
    // The 512-byte record kept for instrument `index` in its settings file; zero when none.
    void LoadAnalogCabInfoFile(uint8_t *record, int index);

    // ---- Capture state in project files (ZUV_LaCaptureState.cpp) ----
    // The controller's section of the window's project, waveform and settings files. With
    // fNoData no records or samples are written; with i64Start and i64End both other than -1
    // the series samples of that range only.
    void SaveCaptureState(jXDataStream *pStream, std::atomic<int> *piProgress, bool fNoData, qint64 i64Start = -1,
                          qint64 i64End = -1);
    // Reads a section of any version the suite wrote. False, with the controller unchanged, when
    // the section is cut short or holds fewer records or samples than it counts.
    bool LoadCaptureState(jXDataStream *pStream, std::atomic<int> *piProgress);
    // The section for data that no controller captured: tag 514 for the window's own save (with
    // its trigger record), 257 for the other caller (modeId 2730, threshold 1600).
    static void WriteDefaultState(jXDataStream *pStream, int32_t tag, uint32_t modeId, int32_t threshold,
                                  int64_t rate, const jx::triggers::ClauseTrigRecord *trig);
    // Takes the settings of a file of the older format and tells the window, as a load does.
    void ApplyOldFileSettings(const capstate::OldFileSettings &record);
    // ---- Around a window's file load (ZUV_LaCaptureFileLoad.cpp) ----
    // The capture settings of another family's project, as the loader read them (channels,
    // thresholds, memory, clock, trigger record and table, rate, both glitch filters, external
    // clock, logger folder, storage mode). The window is told as after a load.
    void TakeForeignSettings(const WaveFileLoader &loader);
    // After a load or swap-in: the loaded trigger type's block and modes built again (sent with
    // the next run), and the capture information told to the window.
    void FinishFileSetup();
    // After a window's file load: the per-channel data derived from the loaded samples (the
    // series' analog envelopes) built again.
    void AfterLoad();
    // What the window's save hands the view as the software filter's output: the sample count
    // its last run reported while the filter is active, else 0 (the lists are saved as they are).
    qint64 SWFilterOutputSize() const;
    // The analog records of the window's swap file; with fFree they are released once written.
    void SaveAnalogData(jXDataStream *pStream, bool fFree, std::atomic<int> *piProgress);
    // A count of 0 or less keeps the records held; false, changing nothing, on a short stream.
    bool LoadAnalogData(jXDataStream *pStream, std::atomic<int> *piProgress);
    // The stacked oscilloscope's channel records of the last capture, its rate and its name text.
    const std::vector<AnalogChannelData> &StackedScopeData() const { return m_DsoData; }
    void SetStackedScopeData(std::vector<AnalogChannelData> records, int64_t rate, const QByteArray &info);
    int64_t StackedScopeRate() const { return m_i64StackSampleRate; }
    const QByteArray &StackedScopeInfo() const { return m_strDsoInfo; }
    // The software glitch filter's setting: 32 channels x 4 flag bytes, then 32 bytes kept with it.
    uint8_t *SWFilterSetting() { return m_SWFilterSetting; }
    void SetTimedCapture(bool fTimed, int32_t lengthMs)
    {
        m_fTimedCapture = fTimed;
        m_iTimedLength = lengthMs;
    }
    bool TimedCapture() const { return m_fTimedCapture; }
    int32_t TimedLength() const { return m_iTimedLength; }
    void SetCaptureTimes(quint64 start, quint64 trigger, quint64 stop)
    {
        m_u64StartTime = start;
        m_u64TrigTime = trigger;
        m_u64StopTime = stop;
    }
    quint64 StartTime() const { return m_u64StartTime; }
    double ExtClock(int32_t *unit) const
    {
        if (unit)
            *unit = m_iExtClkUnit;
        return m_dbExtClk;
    }

    // ---- Glitch filters (ZUV_LaCaptureGlitch.cpp) ----
    // The window says capture data exist, and that they were newly captured or loaded.
    void SetCaptureDataPresent(bool fPresent) { m_fDataPresent = fPresent; }
    void SetNewCaptureData(bool fNew) { m_fSWNewData = fNew; }
    bool NewCaptureData() const { return m_fSWNewData; }
    bool SWFilterActive() const { return m_fSWFilterActive; }
    int32_t SWFilterType() const { return m_iSWFilterType; }
    double SWFilterParameter() const { return m_dbSWFilterPara; }
    // The filter worker, created with the controller and reused for every run.
    SWFilterThread &SWFilter() { return *m_pSWFilter; }
    // Where the worker keeps its block files; empty: the program's temporary folder.
    void SetSWFilterFolder(const QString &folder) { m_strSWFilterFolder = folder; }

    // ---- Stream-to-disk logging (ZUV_LaCaptureLogger.cpp) ----
    // Converts a logger file into the lists on the calling thread; userParams is the file's
    // user block (calibration records), value the byte count handed to the conversion.
    bool ConvertLoggerFile(const QString &path, CaptureLists *lists, quint64 value, const QByteArray &userParams,
                           quint64 startTime);
    // Starts the run time's logger on instrument 0; false when the capture did not start.
    bool StartLogger();
    // The user block the logger file keeps: the window's settings, the wide flag, and the
    // instruments' 512-byte analog calibration records behind tag 0x20200811 and their count.
    QByteArray BuildLoggerUserBlock();
    // The status timer's poll in storage mode 2.
    void PollLogger();
    // The next bytes of the logger file the file functions opened.
    bool ReadLogData(char *buffer, quint64 *len);
    // The path the logger gave its file.
    const QString &LoggerFilePath() const { return m_strLoggerFile; }
    void SetLoggerFolder(const QString &folder) { m_strLoggerDir = folder; }

    // ---- Stacked oscilloscope (ZUV_LaCaptureDso.cpp) ----
    // Arms the linked scope for the next run (or polls its arm status once armed).
    void ArmDso();
    // The linked scope has its acquisition, or 2000 ms have passed since a stop request.
    bool IsDsoDone();
    // Reads the scope's channels into the stacked-scope records.
    void FetchDsoData();
    // The stacked-scope records of the last capture and their count.
    AnalogChannelData *GetDsoChannelData(int *piCount);
    // The driver this controller is linked to, null once anyone deleted or replaced it.
    StackDso *Dso() const;
    bool DsoEnabled() const { return m_fDsoEnabled; }
    // The scope-ready timer runs: the start waits for the stacked scope.
    bool IsWaitingForDso() const { return m_DsoReadyTimer.isActive(); }
    int DsoChannelCount() const { return m_iDsoChannels; }
    int DsoHalfCount() const { return m_iDsoHalf; }
    const StackDsoSettings &DsoSettings() const { return m_DsoSettings; }

    // ---- Accessors ----
    // The rate the capture in the lists was taken at (its run's, or its file's after a load); the
    // set rate only while there is none. GetSampleRate(false) is the rate the next run takes.
    int64_t GetCaptureSampleRate() const { return m_i64RunSampleRate ? m_i64RunSampleRate : m_i64SampleRate; }
    // A capture that came into the lists without a run or a load (a conversion) was taken at rate.
    void SetCaptureSampleRate(int64_t rate) { m_i64RunSampleRate = rate; }
    int64_t GetSampleRate(bool fRun) const { return fRun ? m_i64RunSampleRate : m_i64SampleRate; }
    bool IsLoggerMode() const { return m_iLaWorkMode == LA_WORK_PC_DISK; }
    bool IsStreamMode() const { return m_iLaWorkMode == LA_WORK_PC_RAM || m_iLaWorkMode == LA_WORK_PC_DISK; }
    bool IsReadStatus5() const { return m_fReadStatus5; }
    void GetCaptureTimes(quint64 *stop, quint64 *trigger) const;
    QList<int> GetSelectedChannels() const;
    // The channels the current trigger uses, as the trigger set-up gives them.
    const QList<int> &TriggerChannels() const { return m_TrigChannels; }
    void SetTriggerChannels(const QList<int> &channels) { m_TrigChannels = channels; }
    AnalogChannelData *GetSeriesAnalogData(int *count) const;
    bool IsRunning() const { return m_fRunning; }
    bool IsDataReady() const { return m_fDataReady; }
    // The status timer is running: a capture is being polled.
    bool IsPolling() const { return m_StatusTimer.isActive(); }
    // A conversion thread is running.
    bool IsConverting() const;

    // The window's lists, set before every start (not owned).
    void SetCaptureLists(CaptureLists *lists) { m_pCaptureLists = lists; }
    void SetOverviewLists(CaptureSummary *overview) { m_pOverview = overview; }
    void SetAnalogLists(AnalogEnvelopeLists *analog) { m_pAnalogLists = analog; }
    // A conversion from a file is running: the overview is the loader's.
    void SetLoading(bool loading) { m_fLoading = loading; }
    // Capture memory in bytes, as the configuration dialog sets it.
    void SetMemoryDepth(int64_t bytes) { m_i64MemoryDepth = bytes; }
    int64_t MemoryDepth() const { return m_i64MemoryDepth; }
    // The trigger of the next run.
    jx::triggers::ClauseTrigRecord &CurrentTrigger() { return m_Trig; }
    const std::vector<uint8_t> &FwTrigBlock() const { return m_FwTrigBlock; }
    // The block a trigger dialog built for the current record.
    void SetFwTrigBlock(const std::vector<uint8_t> &block) { m_FwTrigBlock = block; }
    uint32_t DeviceSlot(int device) const { return m_uiSlot[device]; }
    // The 16 logic thresholds in mV (entry 2d, 2d + 1: instrument d's two groups).
    const int32_t *Thresholds() const { return m_i32Threshold; }
    // The hardware glitch filter: 16 channel bytes, then the width byte.
    uint8_t *GlitchFilter() { return m_GlitchFilter; }
    uint32_t LaSel() const { return m_iLASel; }
    uint32_t DsoSel() const { return m_iDsoSel; }
    int32_t DataWidth() const { return m_iDataWidth; }
    int32_t ChannelWidth() const { return m_iChWidth; }
    int32_t ClockMode() const { return m_i32ClockMode; }
    // Transitional storage is on (bit 1 of the capture's mode word).
    bool IsTransitionalStorage() const { return Transitional(); }
    int32_t LaWorkMode() const { return m_iLaWorkMode; }
    uint32_t UniqueId() const { return m_iUniqueID; }
    uint32_t ZuvWorkMode() const { return m_ui32ZuvWorkMode; }
    int64_t DsoSampleRate() const { return m_i64DsoSampleRate; }
    bool IsSeries() const { return m_fSeries; }
    // The start of the memory button's configuration change: the mode selected again, and the
    // record the configuration dialog edits.
    LaCaptureConfig BeginConfigChange();
    int TriggerType() const { return static_cast<int>(m_Trig.trigType); }
    int DeviceCount() const { return m_iDevCnt; }
    int32_t TriggerAddress(int device) const { return m_iTrigAddr[device]; }

signals:
    void SetRunning();
    void ClearRunning();
    void UpdateCaptureProgress(double dbProgress, int iFlag);
    void UpdateTrigCursorPos(qulonglong i64TrigPos, bool fTrigValid);
    void sig_UpdateCaptureTime(qulonglong i64CaptureTime);
    void sig_UpdateCaptureInfoPic(QPixmap pix);
    void sig_DataChange();
    void sig_UpdateDataWidth(qulonglong i64FwChMaskL, qulonglong i64FwChMaskH);
    void sig_ResetDevice();
    void sig_UpdateMappingPort(bool fMapping, QStringList strName, int iChMapBegin);
    void sig_UpdateGlitchFilter(QString strFilter, bool fDisable);
    void sig_UpdateGlitchFilterData(quint8 *i8FilterData, int iSize, int iValue);
    void sig_UpdateCaptureInfo(jx::triggers::ClauseTrigRecord *lpTrig, quint32 iUniqueID, qint32 *pui32Threshold,
                               qint32 i32ClkMode, qint32 i32ChWidth, bool fSchmitt, bool fThresByTip);
    void sig_UpdateZuvChMask(int iLASel, int iDsoSel, int iDevCnt);
    void sig_UpdateZD5TDsoChCfg(LP4W_DSO_CH_CFG *pZD5TChCfg);
    void sig_UpdateMemory(int iMemoryMB);
    // The stacked oscilloscope's name text and channel count (empty and 0 when none).
    void sig_UpdateDsoInfo(QString strSN, int iChNum);
    void sig_SWFilterDisplayUpdate(QString strText);
    void sig_UpdateWFTConvertProgress(double dbProgress, int iFlag);

public slots:
    // Makes a trigger type current: through a signal its dialog is shown (the sender is its
    // parent); called directly the dialog is built, not shown, and taken as accepted. A type
    // outside 0 .. 52 is refused.
    void on_TriggerSetting(int iTrigTypeSel);
    // The end of a configuration change: the record the user chose (the window ran the dialog
    // over BeginConfigChange's record) applied, or with none the mode selected again and the
    // capture information refreshed; then the summary picture updated. A refused choice changes
    // nothing.
    void onMemoryChanged(const ConfigDialogOutcome *chosen);
    void setVMIndex(int *pVMIdx, int iDevCnt);
    void setThreshold(int iThreshold_mv, int iPOD);
    void setLaMode(int iUniqueID, bool fRefSR = false);
    void setSampleRate(qlonglong i64SampleRate);
    void setZUVSampleRate(qlonglong i64SampleRate);
    void setLAWorkMode(int iLaWorkMode) { m_iLaWorkMode = iLaWorkMode; }
    void setClockMode(int i32ClockMode) { m_i32ClockMode = i32ClockMode; }
    void setChannelMask_128(qulonglong i64ChMaskL, qulonglong) { m_u64ChannelMask = i64ChMaskL; }
    void on_CheckDataReady();
    void on_UpdateTrigPos(qulonglong i64TrigPos, bool fTrigValid);
    void on_ThreadFinish();
    void on_setRepeatCapture(bool fRepeatCapture) { m_fRepeatCapture = fRepeatCapture; }
    void CheckDsoReady();
    // The logger status dialog's buttons.
    void onLaLogStop();
    void onLaLogCancel();
    // The stacking dialog, and the driver taken over or dropped.
    void on_ConnectDSO();

    // Glitch filters: the hardware filter's dialog, the software filter's dialog and run.
    void onGlitchFilterChanged(QWidget *pWidget);
    void onSWGlitchFilterChanged(QWidget *pWidget);
    // True when any of the 128 flag bytes is set (also in *fEnable when given).
    bool onCheckSWFilterSetting(bool *fEnable);
    // Takes 128 flag bytes (32 channels x 4), the width unit and value, and runs the filter
    // when capture data call for it.
    void onSWFilterUpdate(const quint8 *pFlags, int iType, double dPara);
    void on_UpdateSWFilter();
    // "<value> <unit>", the value in the general number format.
    QString onCalSWGlitchFilterDisplay() const;
    void onSWFilterInitProcessing();
    void onSWFilterLoadProcessing(double dbProgress);
    void onSWFilterSaveProcessing(double dbProgress);
    void onSWFilterReplaceProcessing(double dbProgress);
    void onSWFilterUpdateSize(qint64 iSize);
    void onSWFilterFinishProcessing();

private:
    // The settings block of the section from the controller's members, and back.
    void GetStateSettings(capstate::CaptureSettings *s) const;
    void PutStateSettings(const capstate::CaptureSettings &s);
    // Limits the masks to the instrument and tells the window all a load changed.
    void AnnounceLoadedState(bool fStoreTrig);
    // The data are ready: with an enabled stacked scope, wait for its acquisition and read it.
    void WaitForScope(double *p, int *f);
    void DropDso();
    // The conversion's inputs from this controller's capture.
    void ConfigureConversion(ZUV_LaConvertWfmThread &thread);
    // The software filter's worker, its signals connected once for all its runs.
    void CreateSWFilter();

    // Trigger selection helpers (ZUV_LaCaptureTrigger.cpp).
    std::unique_ptr<QDialog> BuildTrigDialog(const TrigTypeEntry &entry, QWidget *parent);
    void MakeStandardLaBlock();
    // Labels, rate, logic-analyser record and clock area (and the pass count) to the dialog.
    void LendToTrigDialog(VirtualMultiTrig_UI &dialog, bool withPassCount);
    // The dialog's state-mode clock and whether it supplies one.
    void TakeStateClock(VirtualMultiTrig_UI &dialog);
    void EmitGlitchFilter(int64_t rate);
    // The rounded logic rate, or the analog rate when analog channels are selected.
    int64_t GlitchFilterRate() const;
    void EmitGlitchFilterForSelection();
    void EmitCaptureInfo();
    bool Present() const { return m_uiSlot[0] != kNoSlot; }
    // Samples per clock of the instrument's base clock at a rate (at least 1).
    static int64_t SamplesPerClock(int64_t rate);
    int WindowChannels() const;

    void PollDeviceRam();
    void PollReadThread();
    void StartFailed();
    // The trigger blocks, the settling wait, the start time and the converters of instrument 0;
    // false after the start failure.
    bool ArmInstrumentZero();
    // Volts per code and the zero code of channel ch of instrument 0 (the other models).
    void AnalogCodeScale(int ch, bool fSingle, double *voltsPerCode, double *zeroCode, double *zeroCorrection);
    // The volts/div step a series channel uses in the analog block (nearest larger step).
    int SeriesBlockStep(int ch) const;
    const uint8_t *SeriesCalEntry(int ch, int64_t *r) const;
    void NotStarted();
    void StopTimers();
    bool Transitional() const { return (m_Trig.captureFlags & kCaptureFlagTransitional) != 0; }
    uint32_t AnalogMask() const;
    int64_t LimitedRate(int64_t rate) const;
    int TriggerPercent() const;
    void ShowDeviceFailed();
    bool ReadDeviceRam(int index, char *buffer, quint64 *len, bool syncClock);
    quint64 NowMs() const;

    LaCaptureWindow *m_pWindow;
    QTimer m_StatusTimer;
    QTimer m_DsoReadyTimer;
    qint64 m_i64TrigStopwatchStart = -1; // program-clock ms when a stream capture first triggered
    bool m_fFirstSetup = true;
    bool m_fSkipLeadingZeros = false;
    bool m_fMarkerFound = false;
    bool m_fRunning = false;
    bool m_fDataReady = false;
    // A demo instrument's capture: its pack's demo words, read once when the capture runs and
    // handed to the conversion in place of device memory.
    std::vector<char> m_DemoWords;
    size_t m_DemoReadPos = 0;
    bool IsDemoInstrument() const;
    int ActiveWorkMode() const;
    bool ReadDemoWords();
    bool m_fAbort = false;
    bool m_fTriggered = false;
    bool m_fStopRequested = false;
    std::atomic<bool> m_fDrain{false}; // read by the conversion thread's reads
    bool m_fReadStatus5 = false;
    bool m_fPolling = false;         // a poll is under way (its box may be open)
    bool m_fDeviceFailedShown = false;
    bool m_fScopeDone = false;        // no stacked oscilloscope: set by the poll that finds the data ready
    uint32_t m_uiSlot[kMaxDevices];
    int m_iDevCnt = 1;
    bool m_fRepeatCapture = false;
    bool m_fTimedCapture = false;
    int32_t m_iTimedLength = 1000;
    int32_t m_iTrigAddr[kMaxDevices] = {};
    int32_t m_iTrigByte[kMaxDevices] = {};
    int32_t m_iInfoRetries[kMaxDevices] = {};
    quint64 m_u64StartTime = 0;
    quint64 m_u64TrigTime = 0;
    quint64 m_u64StopTime = 0;
    QString m_strLoggerDir;
    bool m_fLoading = false;
    CaptureLists *m_pCaptureLists = nullptr;
    CaptureSummary *m_pOverview = nullptr;
    AnalogEnvelopeLists *m_pAnalogLists = nullptr;
    std::vector<uint8_t> m_CaptureBuffer;
    int64_t m_i64MemoryDepth = 268435456;
    int64_t m_i64BufferSize = 0;
    uint64_t m_u64BytesReceived = 0;
    uint64_t m_u64UsableBufferSize = 0;
    int64_t m_i64EndPos[kMaxDevices];
    int64_t m_i64ReadPos[kMaxDevices] = {};
    double m_dbExtClk = 200.0;
    int32_t m_iExtClkUnit = 2;
    AnalogChannelData *m_pSeriesAnalog = nullptr;
    int m_iSeriesAnalogCount = 0;
    int32_t m_iLaWorkMode = LA_WORK_DEVICE_RAM;
    uint32_t m_iUniqueID = 2230;
    int32_t m_i32ClockMode = 0;
    bool m_fTrigStateMode = false;
    bool m_fClock6 = false;
    uint8_t m_StateModeBlock[36] = {};
    uint8_t m_TrigStateModeBlock[36] = {};
    uint8_t m_GlitchFilter[24] = {}; // 16 channel bytes, then the width byte
    int64_t m_i64DsoSampleRate = 50000000;
    int64_t m_i64SampleRate = 50000000;
    int64_t m_i64RunSampleRate = 50000000;
    int32_t m_iChWidth = 16;
    int32_t m_iDataWidth = 1;
    uint32_t m_iLASel = 15;
    uint32_t m_iDsoSel = 3;
    uint64_t m_u64ChannelMask = ~0ull;
    uint32_t m_ui32ZuvWorkMode = 0;
    int32_t m_i32Threshold[16];
    bool m_fSeries = false;
    double m_dbTemperature = 35.0; // instrument temperature (C), used strictly between 0 and 100
    std::vector<std::vector<uint8_t>> m_SeriesCal; // one inflated record per series instrument
    LP4W_DSO_CH_CFG m_ZD5TChCfg;
    jx::triggers::ClauseTrigRecord m_Trig;
    std::vector<uint8_t> m_FwTrigBlock;
    QList<int> m_TrigChannels;
    TrigSettingTable m_TrigTable;
    int32_t m_i32LastSentThreshold[16] = {}; // what resendChangedThresholds sent last (mV)
    bool m_fConvertLimit = false;
    uint64_t m_u64RingStart = 0, m_u64RingEnd = 0, m_u64RingThird = 0;
    // The stacked oscilloscope's records of the last capture, its rate, the record marker and
    // its name text (at most 39 characters in files).
    std::vector<AnalogChannelData> m_DsoData;
    StackDsoSettings m_DsoSettings;
    uint64_t m_u64DsoSerial = 0;       // the current driver's serial when this controller took it
    bool m_fDsoEnabled = false;
    int m_iDsoChannels = 0;
    int m_iDsoHalf = 0;
    int m_iDsoStatus = 0;              // last arm status; bit 2: armed
    bool m_fScopeArmed = false;        // the scope was armed for this run
    int64_t m_i64StackSampleRate = 200000000;
    int32_t m_i32DsoMarker = 1;
    QByteArray m_strDsoInfo;
    uint8_t m_SWFilterSetting[160] = {};
    int32_t m_iSWFilterType = 0;       // width unit: 0 samples, 1 ms, 2 us, 3 ns
    double m_dbSWFilterPara = 0.0;     // width in that unit
    bool m_fSWFilterActive = false;    // a width and at least one flag
    bool m_fSWFilterChanged = false;   // the dialog was accepted since the last run
    bool m_fDataPresent = false;
    bool m_fSWNewData = false;
    bool m_fSWWidthValid = true;
    bool m_fSWSizeUpdated = false;
    qint64 m_i64SWSize = 0;
    QString m_strSWFilterFolder;
    std::unique_ptr<SWFilterThread> m_pSWFilter;
    QString m_strLoggerFile;
    std::unique_ptr<LaLogStatusView> m_pLogStatus; // made at the first logger start
    QPointer<ZUV_LaConvertWfmThread> m_pThread; // the conversion under way, deleted when it ends
};
