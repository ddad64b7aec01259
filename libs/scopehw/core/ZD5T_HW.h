// The back end of one oscilloscope of the four-channel series, over the manager binding (or with
// none: a demo object). It keeps the live register image that the numbered parameters edit and
// the sent image last written, chooses and loads the FPGA image, and converts levels and offsets
// into the instrument's DAC codes through the calibration records.
#pragma once

#include "libs/scopehw/core/AbstractDsoHW.h"
#include "libs/scopehw/core/CalibrationRecord.h"
#include "libs/scopehw/core/RegisterImage.h"

#include <QString>

class TrigParam;
class TrigParam_Pattern;

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace scopehw {

class cUSB3;
class TekAFG;

#pragma pack(push, 1)
// One channel's scale (GetData 4097), 40 bytes.
struct ChannelScaleRecord
{
    double zeroCode;
    double offset;
    double voltsPerCode;
    double spare;
    double probe;
};
#pragma pack(pop)
static_assert(sizeof(ChannelScaleRecord) == 40, "channel scale record is 40 bytes");

extern const ResolutionRecord kRateTable[15];

// The statistics unit's result for one channel (GetData 0x1100), 64 bytes.
struct HardwareStatistics
{
    int32_t position = 0;     // stack position
    int32_t channel = -1;     // -1: none chosen
    double acRms = 0;         // volts
    double rms = 0;           // volts
    double frequency = 0;     // hertz
    double mean = 0;          // volts
    int64_t maximum = 0;      // microvolts
    int64_t minimum = 0;      // microvolts
    uint8_t levelsValid = 0;
    uint8_t frequencyValid = 0;
};
static_assert(sizeof(HardwareStatistics) == 64, "statistics result is 64 bytes");

// The volt/div table: the row of a front-end word (-1: none), and a row's values.
int VoltDivRowOf(uint16_t frontEnd);
int32_t VoltDivOfRow(int row);
uint16_t AttenuatorOfRow(int row);
uint16_t GainCodeOfRow(int row);

class ZD5T_HW : public AbstractDsoHW
{
public:
    ZD5T_HW(cUSB3 *usb, uint32_t device, QString workFolder);
    ~ZD5T_HW() override;
    // The enumeration's pool task: opens device n and brings up a back end when its product id is
    // one of the series (500-504, 550-554); null otherwise.
    static std::unique_ptr<ZD5T_HW> CreateForDevice(cUSB3 *usb, uint32_t device, const QString &workFolder);
    ZD5T_HW(const ZD5T_HW &) = delete;
    ZD5T_HW &operator=(const ZD5T_HW &) = delete;

    // Numbered parameters; `value` points at the id's own type (int, int64, double or pointer).
    bool SetParam(uint32_t id, const void *value) override;
    bool GetParam(uint32_t id, int64_t *value) override;
    bool GetData(uint32_t id, void *out) override;
    std::vector<int64_t> GetValueList(int kind) const override;

    bool IsWatchDogExpired() const override;
    bool ReconnectDevice(uint32_t device) override;
    int DeviceNumber() const override { return usb_ ? int(device_) : -1; }

    // The controller's slots.
    _DEV_INFO GetInfo() override;
    void Close() override;
    bool IsSettingChanged(bool first) override;
    bool Arm(bool first) override;
    bool Stop() override;
    bool ForceTrigger() override;
    bool ReadWaveform(WAVE_DATA *w, int position, std::atomic<double> *progress) override;
    int GetStatus() override;

    // The frame header of a block read into the record at this object's stack position: sizes,
    // rates, trigger settings and the trigger point refined on the samples (b: the trailer byte).
    void ParseFrameHeader(WAVE_DATA *w, int b, bool logic);
    // A history-mode block: H header bytes, then D sample bytes of 1024-point records.
    void StoreHistoryFrame(const uint8_t *block, int64_t H, int64_t D, WAVE_DATA *w, uint32_t mask, int position);
    // A record held by the host: its trailer taken off and parsed (SetParam 0x62177040).
    bool DecodeFrameTrailer(WAVE_DATA *w);
    // The 16-channel logic probe: identified by its text (type codes 32-35), its two threshold
    // groups set through the binding's bridge transfer.
    bool IdentifyLogicProbe();
    bool SetLogicThreshold(int group, int64_t millivolts);
    // Transitions per logic channel for every eighth threshold code, to the work folder's
    // Temp/ZD5T_La_Thres.txt (SetParam 0x62170001); 0.
    int ScanLogicThresholds();
    QString thresholdScanPath() const;
    // Diagnostics (SetParam 0x62177020: the LA clock-debug image; 0x62177021: the memory test).
    bool RunDiagnosticCommand(uint32_t id, const void *value);
    bool RunMemoryTest();
    bool WaitMemoryTestState();
    bool SendMemoryTestCommand(int k);
    bool WaitMemoryTestCalibration();
    void AppendMemoryTestLog(const QString &text);
    void ResetMemoryTestLog();
    QString memoryTestLogPath() const;
    static int memoryTestStage();
    static constexpr uint64_t kMemoryTestWaitMs = 30000;
    const QString &probeName() const { return probeName_; }
    bool probeReady() const { return probeReady_; }
    // Status registers 8-15 into volts and hertz for the result's channel.
    void ComputeHardwareStatistics(const uint32_t registers[8], HardwareStatistics &result) const;
    const HardwareStatistics &hardwareStatistics() const { return statistics_; }
    // One new back end per supported instrument the binding finds (pool tasks from two on).
    std::vector<AbstractDsoHW *> Enumerate(cUSB3 *usb);
    // The demo device: the object itself.
    std::vector<AbstractDsoHW *> EnumerateDemo() { return {this}; }

    // Shared by every back end of the process: rejected blocks in a row, and acquisitions read.
    static int64_t NextAcquisitionNumber();
    static int MismatchCount();

    // Register and FPGA images.
    static void SetDefaultRegisterImage(RegisterImage &image);
    RegisterImage BuildRegisterImage();
    bool WriteRegisterImage(const RegisterImage &image);
    bool LoadFpgaImage(int resolutionCode, bool logic, int protocolId, bool roll, bool initial);
    double ReadTemperature();
    int MaxChannelsAtRate(int resolutionCode = -1, int64_t rate = -1) const;
    int ActiveChannelLimit(const RegisterImage &image, int64_t rate) const;
    int MemoryDepthCode(const RegisterImage &image, int64_t depth, int64_t rate) const;
    double BaseAdcRate(int resolutionCode = -1) const;
    int FrameLayoutCode(const RegisterImage &image) const;
    int FrameSampleBits(const RegisterImage &image) const;
    int LevelToDacCode(int resolutionCode, int channel, int32_t voltDiv, int64_t level) const;
    int OffsetToDacCode(int channel, int32_t voltDiv, double offset) const;
    static int StackDelayCorrection(int channels, int position);
    static void OffsetRangeTriple(std::vector<int64_t> &list, int64_t voltDiv);

    // Trigger settings into the live image (SetParam 2000); times in counts of the sample tick.
    void ConvertTriggerSettings(const TrigParam *trigger);
    uint64_t TriggerTimeCount(double value, int32_t unit) const;
    static constexpr size_t kPatternTableBytes = 412;
    bool patternTable() const { return patternTable_; }
    bool protocolChanged() const { return protocolChanged_; }

    // Calibration.
    bool DefaultCalibrationRecord(CalibrationRecord &record, bool computedOnly) const;
    void DeriveCalibrationTables(CalibrationRecord &record) const;
    uint64_t PackFineGainWord(const int16_t table[32][8], int channels, int bucket, std::vector<double> &levels) const;
    int FineGainCode(double ratio) const;
    bool LookupChannelCalibration(int channel, const RegisterImage &image, double &gain, int32_t &centre, double &step,
                                  double &residual, double &spare) const;
    static int TemperatureBucket(double degrees);
    // Sources: 0 cache file, 1 instrument EEPROM, 2 defaults. Null record: the object's own.
    bool ReadCalibrationRecord(int source, CalibrationRecord *record, int index);
    // Destinations: 0 cache file, 1 instrument EEPROM (read-only here: nothing is written).
    bool StoreCalibrationRecord(int destination, const CalibrationRecord *record, int index, int32_t revision);
    bool AccessCalibrationCache(const QString &folder, int slotOffset, uint8_t *buffer, int length,
                                const QString &serial, bool read);
    bool ReloadFactoryCalibration();
    QString serialText() const;
    static constexpr int kSlotBytes = 6144;
    static constexpr int kMaxCompressed = 6140;

    // Self-calibration (SetParam 0x62170000, 0x62170003, 0x62170005), on the caller's thread.
    // The DC source: (target 0/1 = output, 2 = progress; command 6 = level of `value` volts,
    // 7 = outputs off; progress command 0 carries the board temperature).
    using SourceFn = void (*)(int target, int command, int, int, double value);
    // 0 done; 1 offset search, 2 DAC step, 3 gain, 5 interleave, 6 second offset search failed.
    int RunHardwareCalibration(SourceFn fn);
    bool RunSignalPathCompensation(const uint8_t *stop);
    bool RunAdcFineGainCompensation(const uint8_t *stop);
    bool SearchOffsetDac(SourceFn fn, int mode, const uint8_t *stop);
    bool CalibrateDacStep(SourceFn fn, bool verify);
    bool CalibrateGain(SourceFn fn);
    bool CalibrateInterleaveGain(SourceFn fn, bool skip);
    void PrepareCalibrationAcquisition();
    bool CaptureFrame(uint8_t *buffer, uint32_t &bytes, bool arm);
    // The trimmed mean level (codes off `mid`) of channel c over n + 2 frames; NaN when the
    // channel yields no samples within its bound.
    double MeasureChannelLevel(int n, int mid, int channel, uint8_t *buffer, uint32_t bufferBytes, uint16_t *samples,
                               int capacity);
    bool ExtractChannelSamples(int channel, const uint8_t *buffer, uint32_t bytes, uint16_t *samples, int &count) const;
    void SetSourceLevel(SourceFn fn, double millivolts);
    void SourceOutputsOff(SourceFn fn);
    // The mean of the values without the smallest and the largest.
    static double TrimmedMean(std::vector<double> values);
    // The longest the heating before the warm pass may take (virtual time counts).
    static constexpr uint64_t kHeatingLimitMs = 2 * 3600 * 1000;
    // The function generator's LAN resource, tried when no USB generator answers (the full
    // calibration creates the generator when the host gives no source).
    void setGeneratorResource(const QString &resource) { generatorResource_ = resource; }
    // The samples each calibration capture holds: the instrument's 64,000. A test against the
    // simulated front end, whose steady inputs repeat every 4,096 samples, may take fewer.
    void setCalibrationDepth(int32_t samples) { calibrationDepth_ = samples; }
    // What the last full calibration through SetParam 0x62170000 reported.
    int lastCalibrationResult() const { return lastCalibrationResult_; }

    // State the tests and the slots read.
    const RegisterImage &liveImage() const { return live_; }
    RegisterImage &liveImage() { return live_; }
    const RegisterImage &sentImage() const { return sent_; }
    CalibrationRecord &calibration(int k) { return cal_[k]; }
    int modelCode() const { return modelCode_; }
    int probeType() const { return probeType_; }
    int64_t calibrationState() const { return calibrationState_; }
    double boardTemperature() const { return boardTemp_; }
    void setBoardTemperature(double t) { boardTemp_ = t; }
    void setStackPosition(int p) { stackPosition_ = p; }
    void setProductId(int id) { productId_ = id; }
    int resolutionMode() const { return resolutionMode_; }
    bool imageDirty() const { return imageDirty_; }
    bool initialImage() const { return initialImage_; }
    bool segmented() const { return segmented_; }
    bool captureModeChanged() const { return captureModeChanged_; }
    uint64_t idWord(int k) const { return idWords_[k]; }
    bool probeSeen() const { return probeSeen_; }
    int64_t triggerPosition() const { return triggerPosition_; }

private:
    friend class ZD5T_HWTest;
    // SetParam's work, under the state lock for every id but the long procedures'.
    bool applyParam(uint32_t id, const void *value);
    bool setChannelParam(uint32_t which, int ch, const void *value);  // which: a DsoHwParam channel base
    void commit();
    void setHorizontalPosition(int64_t x);
    bool selectStatistics(int channel);
    void storeHeaderSettings(WAVE_DATA *w);
    bool readStatus(uint32_t status[32]);
    int enabledFactor();
    bool readDeviceRecord();
    void checkLogicProbe();
    void BringUpCalibration();
    void ReadStatusSlot();
    std::vector<uint8_t> BuildPatternTable(const TrigParam_Pattern &pattern, uint32_t &typeWord);
    // Self-calibration helpers.
    bool calibrationStopped() const;
    void setUpGainRow(int row);
    bool startGainRow(int row);                  // gain set-up at full rate; false when stopped
    int startRateRow(int rateRow, bool capture); // its rate (and a first capture); its block
    double measureLevel(int channel);
    void applyMask(uint32_t mask);
    void setAllOffsetCodes(uint16_t code);
    bool captureArmed(int count, uint32_t bytes = 512 * 1024);
    CalibrationRecord &recordOfMode();
    std::vector<int> calibrationRateRows() const;
    const uint8_t *stop_ = nullptr;       // the running procedure's stop byte (null: none)
    CalibrationRecord *working_ = nullptr; // the record the procedures fill
    std::vector<uint8_t> calBuffer_;      // 512 KiB capture buffer
    std::vector<uint16_t> calSamples_;
    int lastCalibrationResult_ = 0;
    std::unique_ptr<TekAFG> generator_;   // only while a calibration runs without a source
    QString generatorResource_;
    int32_t calibrationDepth_ = 64000;
    bool pollMemoryTestStatus(std::vector<uint8_t> &reply);

    // The demo object's signal settings per channel (kept; the demo read does not use them).
    struct DemoState
    {
        struct Channel
        {
            uint8_t enable = 0;
            int32_t kind = 0;
            int64_t frequency = 0, amplitude = 0, offset = 0;
        } channel[4];
    };
    std::unique_ptr<DemoState> demo_;
    bool demoSettingsArrived(int ch) const { return demoArrived_[ch]; }
    bool demoArrived_[4] = {false, false, false, false};
    void fillDemoBlock(uint8_t *dest, int64_t size, int64_t rate);
    // The demo's statistics unit: counts over a demo block of the chosen channel, as the
    // instrument counts over its acquisition.
    void countDemoStatistics();
    void fillChannelScales(WAVE_DATA *w);
    void fillHeader(WAVE_DATA *w, int64_t bytes, int enabled);
    bool imagesEqual(const RegisterImage &a, const RegisterImage &b) const;
    // The run bit (with a binding) and the follower bits (stack position not 0 or external
    // synchronisation) that every arm sets in the image it sends.
    void setArmBits(RegisterImage &img) const;
    // The register images and the status the slots keep are read by the host's GUI thread
    // (numbered parameters, data blocks) while its acquisition worker arms, stops, polls and
    // reads: every slot and parameter call holds this lock, the slots nest (Arm stops, Stop
    // reads), and a waveform read gives it up only while its block crosses the link. The long
    // procedures (calibrations, threshold scan, diagnostics) run without it: they own the
    // instrument while they run and take it in the slots they call.
    mutable std::recursive_mutex stateMutex_;
    _DEV_INFO info_;
    bool streamEnded_ = false;
    int64_t streamBytesPending_ = 0;
    int64_t segmentsPending_ = 0;
    int64_t frameBytes_ = 0;

    cUSB3 *usb_;
    uint32_t device_;
    QString workFolder_;
    int stackPosition_ = 0;
    RegisterImage sent_;
    RegisterImage live_;
    bool patternTable_ = false;
    CalibrationRecord cal_[3];
    double fineGainFactor_[128];
    int64_t sampleRate_ = 1;
    int64_t logicRate_ = 1;
    int64_t requestedDepth_ = 10000;
    int64_t appliedDepth_ = 10000;
    int64_t timeScale_ = 0;
    int64_t triggerPosition_ = 0;
    int64_t horizontalDelay_ = 0;   // ps beyond half the record
    HardwareStatistics statistics_;
    int acquireMode_ = 0;
    int groupCount_ = 0;
    double probe_[4] = {1.0, 1.0, 1.0, 1.0};
    int32_t voltDiv_[4] = {1, 1, 1, 1};
    double offset_[4] = {0, 0, 0, 0};
    int32_t positionCode_[4] = {8000, 8000, 8000, 8000};
    bool offsetAsVoltage_ = false;
    bool protocolChanged_ = false;
    int protocolId_ = 0;
    bool interleaveCorrection_ = false;
    bool armed_ = false;
    bool calibrating_ = false;
    bool fixed20480_ = false;
    bool captureTimeOverride_ = false;
    bool busy_ = false;
    bool clockDebug_ = false;
    bool probeSeen_ = false;
    bool probeReady_ = false;
    bool probePolled_ = false;   // a poll saw the probe (the bring-up's check is not a poll)
    bool initialImage_ = true;
    bool externalSync_ = false;
    bool history_ = false;
    bool imageDirty_ = false;
    bool segmented_ = false;
    bool captureModeChanged_ = false;
    bool thresholdApplied_ = false;
    int modelCode_ = -1;
    int probeType_ = -1;
    int productId_ = 0;
    int resolutionMode_ = 0;
    bool rollImage_ = false;
    bool logicLoaded_ = false;
    double dieTemp_ = 25.0;
    double boardTemp_ = 25.0;
    int64_t thresholds_[2] = {0, 0};
    QString probeName_;
    uint8_t probeCalibration_[64] = {};   // offsets then slopes of groups 0-3; valid with 0xAA at 32
    int64_t calibrationState_ = 0;
    bool externalClock_ = false;
    uint32_t pendingCount_ = 0;
    uint64_t idWords_[2] = {0, 0};
};

} // namespace scopehw
