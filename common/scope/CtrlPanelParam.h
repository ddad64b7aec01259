// The oscilloscope's complete settings record: every control-panel value in one value type
// that the user interface, the acquisition worker and the hardware, analysis, rendering and
// automation libraries copy freely. The setters keep its rules (the horizontal invariant
// time/div = 10^12 / rate x length / 10, the device tables, clamps) and answer change flags;
// Save and Load give its tag-length-value bytes.
//
// Units: times in ps and voltages in µV (int64), rates in S/s, vertical positions in divisions.
// Comments give each field's save tag.
#pragma once

#include "common/scope/AnalysisItems.h"
#include "common/scope/ScopeRecords.h"
#include "common/scope/TrigParam.h"

#include <QByteArray>
#include <QList>

#include <cstdint>

// Change flags every setter answers (0: nothing changed).
namespace ChangeFlag {
constexpr uint32_t kTimeDiv = 0x1;
constexpr uint32_t kSampleRate = 0x2;
constexpr uint32_t kRecordLength = 0x4;
constexpr uint32_t kHorzPos = 0x8;          // always with kTrigParams
constexpr uint32_t kVoltDiv = 0x10;
constexpr uint32_t kPosition = 0x20;
constexpr uint32_t kAcquisition = 0x80;     // mode, average count, high-resolution bits, ADC bits
constexpr uint32_t kPictureOnly = 0x40;     // a new picture, no panel to rebuild
constexpr uint32_t kChannel = 0x100;        // channel on/off or probe
constexpr uint32_t kDisplay = 0x200;        // display panel
constexpr uint32_t kZoomView = kChannel | kDisplay;
constexpr uint32_t kCursor = 0x400;         // cursor panel
constexpr uint32_t kCursorDigital = kCursor;
constexpr uint32_t kDemo = 0x800;
constexpr uint32_t kTrigType = 0x1000;
constexpr uint32_t kTrigParams = 0x2000;    // level, hold-off, position
constexpr uint32_t kMathSettings = 0x4000;  // math settings for the analysis engine
constexpr uint32_t kMathPosition = 0x8000;  // a math trace moved
constexpr uint32_t kMath = 0x20000;
constexpr uint32_t kRearm = 0x80000000u;    // the worker re-applies the settings and re-arms
constexpr uint32_t kAll = 0xFFFFFFFFu;
constexpr uint32_t kAllPanels = kAll & ~kRearm;        // every group, no re-arm
constexpr uint32_t kModeSwitch = kAll & ~0x00070000u;  // entering or leaving validation mode
} // namespace ChangeFlag

// uModeFlags bits.
namespace ModeFlag {
constexpr uint32_t kRoll = 0x2;
constexpr uint32_t kStream = 0x4;           // continuous roll, with kRoll
constexpr uint32_t kValidation = 0x10;      // EV or power sequence, by iValidationMode
constexpr uint32_t kValidationFreeRun = 0x20;
constexpr uint32_t kValidationPaused = 0x80;
constexpr uint32_t kPersistence = 0x400;
} // namespace ModeFlag

class CtrlPanelParam : public MEAS_SETTINGS
{
public:
    static constexpr int kChannels = 256;
    static constexpr int kPanels = 4;
    static constexpr int kNameSize = 64;
    static constexpr uint64_t kChannelOff = 0x100; // i64ChannelWord bit
    static constexpr int64_t kPs = 1000000000000;  // ps per second

    // A record with defaults; both lists given and non-empty become the trigger lists.
    explicit CtrlPanelParam(const QList<int32_t> &trigTypes = {}, const QList<TrigParamPtr> &trigParams = {});
    CtrlPanelParam(const CtrlPanelParam &) = default;
    CtrlPanelParam &operator=(const CtrlPanelParam &) = default;

    // Resets every setting that is not a device table, a label, the cursor sources, the demo
    // signals or the measurement items; ends with UpdateRateTables. Answers kAll.
    uint32_t SetDefault();
    void SetTrigParams(const QList<int32_t> &trigTypes, const QList<TrigParamPtr> &trigParams);

    // ---- Device tables: from the hardware library when a window opens; not restored by Load.
    int32_t iChannelCount = 0;      // 1001 analog channel slots in use (at most 256)
    int32_t iGroupCount = 0;        // 1002 channel groups, one per instrument
    int64_t i64MemorySize = 0;      // 1059 acquisition memory; limits the record lengths
    QList<ResolutionInfo> listResolution;  // 1003
    QList<int64_t> listTimeDiv;     // 1004 ascending, ps
    QList<int64_t> listRecordLength;// 1005 ascending, points
    QList<int64_t> listVoltDiv;     // 1006 at probe factor 1, largest first
    QList<int64_t> listOffsetMax;   // 1007 per volt/div entry
    QList<int64_t> listOffsetMin;   // 1008 per volt/div entry (negative)
    QList<int64_t> listOffsetStep;  // 1009 per volt/div entry
    QList<int64_t> listSampleRate;  // 1010 real rates, ascending (UpdateRateTables)
    QList<int64_t> listSampleRateEx;// 1011 real and interpolated rates (UpdateRateTables)
    int64_t i64MaxRateEx = 2000000000;  // 1012 bound of the interpolated rates
    int64_t i64HorzPosMin = 0;      // 1013 while stopped
    int64_t i64HorzPosMax = 0;      // 1014 while stopped

    // ---- Horizontal and acquisition.
    int32_t iSampleRateIdx = 0;     // last index StepSampleRate found
    int32_t iDisplayLayout = 0;     // 1015 0 one panel, 1 1x2, 2 2x1, 3 2x2, 4 1x3, 5 3x1, 6 1x4, 7 4x1
    int32_t iPanelCount = 1;        // 1016 panels of the layout (1-4)
    int32_t iParam1017 = 0;         // 1017 carried
    int32_t iCurChannel = 0;        // 1018 selected analog channel (may hold anything after Load)
    int32_t iHorzMode = 1;          // 1019 1: a length change keeps time/div, else keeps the rate
    int32_t iParam1020 = 0;         // 1020 carried
    int32_t iCurMathIdx = 0;        // current math item
    int32_t iZoomView = 1;          // 1078 1 and 2 reserve a zoom strip
    int32_t iRunState = -1;         // 1021 -1 running, 0 stopped
    uint32_t uModeFlags = 0;        // 1076 ModeFlag bits
    int32_t iValidationMode = 0;    // 1077 0 EV, 1 power sequence
    int64_t i64SampleRate = 10000000;    // 1023 (also the digital sample rate)
    int64_t i64TimeDiv = 100000000;      // 1024 ps
    int64_t i64RecordLength = 10000;     // 1025 points
    int64_t i64HorzPos = 0;              // 1026 trigger position, ps
    // Roll display span, ps: where a roll-mode record loaded from a file is shown. Not part of
    // the byte form; set when such a record is read back.
    int64_t i64RollSpanStart = 0;
    int64_t i64RollSpanEnd = 0;
    int32_t iAcqMode = 0x100;       // 1073 0x100 sample, 0x200 average, 0x300 envelope, 0x400 peak, 0x500 high res
    int32_t iAvgCount = 2;          // 1074 frames averaged
    int32_t iHiResBits = 1;         // 1075 extra bits of high resolution (1-4)
    int32_t iAdcBits = 8;           // 1034
    int64_t i64EffectiveRate = 10000000; // 1048 effective (interpolated) rate

    // ---- Trigger.
    uint8_t bProtocolTrig = 0;      // 1027 bit 13 of the current type
    int32_t iTrigType = 0;          // 1028 low 13 bits select the TrigParam
    QList<int32_t> listTrigType;    // 1029 type ids with an object
    QList<TrigParamPtr> listTrigParam; // parallel to listTrigType; copies share the objects
    int32_t iTrigMode = 0;          // 1031 0 Auto, 1 Normal, 2 Single
    int64_t i64TrigHoldoff = 0;     // 1032 ps, 0 off
    int32_t iTrigCoupling = 0;      // 1033 0 DC, 1 HF reject, 2 LF reject, 3 noise reject

    // ---- Analog channels.
    char szChannelName[kChannels][kNameSize] = {}; // 1062 labels, NUL-terminated UTF-8
    int64_t i64VoltDiv[kChannels];      // 1035 µV/div with the probe factor
    double dbPosition[kChannels];       // 1036 divisions
    int64_t i64ChannelWord[kChannels];  // 1037 bits 0-3 bandwidth, 4-7 coupling, 0x100 off, 0x1000 kept
    int32_t iProbeType[kChannels];      // 1038 probe (unit) kind, 0 voltage
    double dbProbeFactor[kChannels];    // 1039
    int32_t iPanelMask[kChannels + 2];  // 1040 bit p: drawn in panel p; 256 and 257 not saved

    // ---- Demo generator.
    uint8_t bDemo = 0;
    QList<DemoSignal> listDemoSignal;   // 256 entries

    // ---- Cursor sets, one per display panel.
    uint8_t bCursorVersion = 0;         // 1079 0xFF while Load has not seen it
    int16_t wCursorFlags[kPanels];      // 1041 bits 0-3 function, 4-7 unit, 0x1000 bars linked
    uint8_t bCursorByteA[kPanels];      // 1060 active bar of the level pair
    uint8_t bCursorByteB[kPanels];      // 1061 active bar of the time pair
    float fHBar1[kPanels];              // 1042 level bar 1
    float fHBar2[kPanels];              // 1043
    int64_t i64VBar1[kPanels];          // 1044 time bar 1, ps
    int64_t i64VBar2[kPanels];          // 1045
    int8_t cCursorSource[kPanels];      // 1080 -1: the current channel
    int8_t cCursorGroup = 0;            // the cursor tab's current group 0-3 (not saved)

    // ---- Digital channels and buses.
    uint8_t bDigitalOn = 0;             // 1050
    uint8_t bDigitalMode = 0;           // 1063
    int64_t i64DigitalLevel1 = 1600000; // 1053 threshold of bank 1 (D0-D7), µV
    int64_t i64DigitalLevel2 = 1600000; //      threshold of bank 2
    QList<DigitalLine> listDigitalLine; // 1054
    uint8_t bDigitalPanel = 0;          // 1049
    double dbDigitalHeight = 0.25;      // 1051
    double dbDigitalPos = 2.0;          // 1052
    uint8_t bBusPanel = 0;              // 1055
    double dbBusHeight = 0.25;          // 1056
    double dbBusPos = -2.0;             // 1057
    QList<_BUS_DECODE_CFG> listBus;     // 1058
    int32_t iPersistLevel = 0;          // 1046
    uint8_t bPersistReserved[12] = {};  // 1047 carried

    // ---- Analysis settings (the measurement ones are the MEAS_SETTINGS base: 1064-1067).
    uint32_t uMeasItemVersion = 0;      // 1072 (Save writes kMeasItemVersion)
    QList<MathItem> listMathItem;       // 1068
    uint32_t uMathItemVersion = 0;      // 1070
    QList<CtrlPanelSubItem> listFftItem;// 1069
    uint32_t uFftItemVersion = 0;       // 1071
    QByteArray aExtra;                  // carried
    int64_t reservedWords[3] = {};      // carried

    // ---- What SetPersistence saved on entry.
    uint8_t bPersistSaved = 0;
    int64_t i64SavedRate = 0;
    int64_t i64SavedLength = 0;
    uint8_t bSavedProtocolTrig = 0;
    int32_t iSavedTrigType = 0;
    int32_t iSavedAdcBits = 0;
    uint8_t bSavedDigitalOn = 0;
    uint32_t iSavedFlags = 0;
    int64_t i64SavedHorzPos = 0;

    // ---- Queries.
    bool IsRollMode() const { return uModeFlags & ModeFlag::kRoll; }
    bool IsStreamMode() const { return uModeFlags & ModeFlag::kStream; }
    bool IsValidationMode() const { return uModeFlags & ModeFlag::kValidation; }
    bool IsEVMode() const { return IsValidationMode() && iValidationMode == 0; }
    bool IsEVRunning() const;
    uint32_t EVPauseState() const;
    bool IsDemo() const { return bDemo != 0; }
    MEAS_SETTINGS &MeasSettings() { return *this; }
    const MEAS_SETTINGS &MeasSettings() const { return *this; }
    TrigParam *GetTrigParam() const;
    bool IsChannelOn(int ch) const;             // false outside 0..255
    int64_t RawVoltDiv(int ch) const;           // volt/div without the probe factor; 0 outside 0..255
    int ActiveChannel() const;
    int GetActiveChannel() const { return ActiveChannel(); }
    QList<int> GetShownChannels() const;
    int MaxChannelsPerGroup() const;
    bool IsShownInPanel(int panel, int set) const;
    bool IsGroupInWindow(int panel, int group) const { return IsShownInPanel(panel, group); }
    QList<int64_t> GetRecordLengthList() const;
    // What the persistence display compares: true when a change restarts its accumulation.
    bool DisplayDiffers(const CtrlPanelParam &other) const;
    // Bus-decode pixel and time conversions of a `width`-pixel screen whose samples at `rate`
    // are counted from `origin`.
    double TimeToPixel(int width, int64_t t, int64_t rate, int64_t origin) const;
    int64_t PixelToTime(int width, int x, int64_t rate, int64_t origin) const;

    // ---- Derived tables.
    void UpdateRateTables();
    void UpdateEffectiveRate();
    void SetChannelLayout(int groupCount, int channelCount);
    void SetDemo(bool on) { bDemo = on ? 1 : 0; }
    void SetHorzPosLimits(int64_t min, int64_t max)
    {
        i64HorzPosMin = min;
        i64HorzPosMax = max;
    }

    // ---- Setters (ch -1 is the current channel; a channel outside 0..255 changes nothing).
    uint32_t SetSampleRate(int64_t rate);
    uint32_t StepSampleRate(int step);
    uint32_t SetTimeDiv(int64_t timeDiv);
    uint32_t SetTimeDivByIndex(int index);
    uint32_t StepTimeDiv(int step);
    uint32_t SetTimeDivAtLeast(int64_t timeDiv);
    uint32_t WheelTimeDiv(bool up);
    uint32_t SetRecordLength(int64_t length);
    uint32_t SetHorzPos(int64_t position);
    uint32_t SetResolution(int bits);
    uint32_t SetAcquireMode(int mode);
    uint32_t SetAverageCount(int count);
    uint32_t SetHiResBits(int bits);
    uint32_t SetChannelOn(int ch, bool on);
    uint32_t SetVoltDiv(int index, int ch);
    uint32_t SetVoltDivValue(int ch, int64_t value);
    uint32_t StepVoltDiv(int step, int ch);
    uint32_t SetPosition(double position, int ch);
    uint32_t StepPosition(int step, int ch);
    uint32_t SetProbe(int kind, double factor) { return SetProbe(iCurChannel, kind, factor); }
    uint32_t SetProbe(int ch, int kind, double factor);
    uint32_t SetMathVoltDiv(int index, int item);
    uint32_t SetMathPosition(double position);
    uint32_t SetTrigType(int type);
    uint32_t SetTrigLevel(int index, int64_t level);
    uint32_t StepTrigHoldoff(int direction);
    uint32_t SetDigitalChOn(bool on);
    uint32_t SetHBarCursor(int panel, int bar, float value);
    uint32_t SetVBarCursor(int panel, int bar, int64_t value);
    uint32_t SetDemoSignalOn(int on, int ch);
    uint32_t SetDemoFunction(int kind, int ch);
    uint32_t SetDemoFrequency(int64_t hz, int ch);
    uint32_t SetDemoAmplitude(int64_t uv, int ch);
    uint32_t SetDemoOffset(int64_t uv, int ch);
    uint32_t StepDemoFrequency(int direction, int ch);
    uint32_t StepDemoAmplitude(int direction, int ch);
    uint32_t StepDemoOffset(int direction, int ch);
    uint32_t SetZoomView(int view);
    uint32_t SetPersistence(int level, bool on);
    uint32_t SetRollMode(bool on);
    uint32_t SetStreamMode(bool on);
    uint32_t SetRollModeEx(bool on) { return SetStreamMode(on); }
    uint32_t ResetEffectiveRateLimit();
    uint32_t SetValidationMode(int mode);
    uint32_t SetEVRun(bool on);
    uint32_t SetRunState(bool run);
    uint32_t SetEVPause(bool on);
    uint32_t ZoomFftSpan(double a, double b, bool zoomIn, int item);
    uint32_t PanFftSpan(int64_t delta, int item);
    uint32_t MoveFftOffset(int64_t delta, int item);

    // ---- Tag-length-value bytes (big-endian framing, little-endian field images).
    static QByteArray Save(const CtrlPanelParam &param);
    // True when at least one record was taken and none refused. A refused record keeps what
    // came before it; the lists, labels and cursor defaults are settled either way, and the
    // device tables of the running program stay.
    static bool Load(CtrlPanelParam &param, const QByteArray &bytes);

private:
    void SaveState(int64_t horzPos);
    int ResolveChannel(int ch) const { return ch == -1 ? iCurChannel : ch; }
    uint32_t Rearm() const;
    int RateIndex() const;
    uint32_t RefitRate(int64_t timeDiv);
    int64_t ClampHorzPos(int64_t position, int64_t timeDiv) const;
    DemoSignal *DemoOf(int ch);
    uint32_t SetDemoValue(int ch, int64_t DemoSignal::*field, int64_t value, bool nonNegative);
    uint32_t StepDemoValue(int ch, int64_t DemoSignal::*field, int direction, bool nonNegative);
    CtrlPanelSubItem *FftItem(int item);
};
