#pragma once
// The capture configuration passed by value between the capture controller, the configuration
// dialogs, the channel limit and the capture summary.

#include <QString>

#include <cstdint>

// Storage mode of a capture.
enum LA_WORK_MODE : int32_t {
  LA_WORK_PC_RAM = 0,     // stream to PC memory
  LA_WORK_DEVICE_RAM = 1, // store in the instrument's memory
  LA_WORK_PC_DISK = 2,    // stream to disk (the logger)
};

// Analog channel settings of the LP4W series: 32 channels, four per instrument.
constexpr int kLp4wDsoChannels = 32;

struct LP4W_DSO_CH_CFG {
  double dbOffsetDiv[kLp4wDsoChannels];   // vertical offset in divisions
  int64_t i64VoltDiv[kLp4wDsoChannels];   // µV (or µA) per division
  int64_t i64ChWord[kLp4wDsoChannels];    // bandwidth, coupling, channel off
  int32_t iProbeType[kLp4wDsoChannels];   // 0 voltage, 1 current
  double dbProbeFactor[kLp4wDsoChannels]; // attenuation or 1000 / (mV/A)
};
static_assert(sizeof(LP4W_DSO_CH_CFG) == 32 * (8 + 8 + 8 + 4 + 8), "LP4W_DSO_CH_CFG layout");

// Capture-flag bit: transitional storage (long time recording).
constexpr uint32_t kCaptureFlagTransitional = 0x2;

// Input-option bits of ui32ZuvWorkMode.
constexpr uint32_t kZuvSchmittLp4w = 0x1;
constexpr uint32_t kZuvHysteresisGroup1 = 0x100;
constexpr uint32_t kZuvHysteresisGroup2 = 0x200;
constexpr uint32_t kZuvSenseGroup1 = 0x1000;
constexpr uint32_t kZuvSenseGroup2 = 0x2000;

struct LaCaptureConfig {
  int32_t iLaWorkMode = 0;
  uint32_t iLASel = 0;
  uint32_t iDsoSel = 0;
  int64_t i64SampleRate = 0;
  int64_t i64DsoSampleRate = 0;
  int64_t i64Threshold_uv[16] = {}; // entry 2d: group 1 of instrument d, 2d + 1: group 2
  uint32_t ui32CaptureFlags = 0;
  uint32_t ui32ZuvWorkMode = 0;
  int32_t i32ClockMode = 0;
  double dbExtClk = 0.0;
  int32_t iExtClkUnit = 0;
  QString strLoggerDir;
  LP4W_DSO_CH_CFG ZD5TChCfg = {};
  uint32_t iMemoryMB = 0;
  // Facts about the instruments, supplied by the controller and never taken back.
  uint32_t iPCMemoryMB = 0;
  int32_t iTrigPos = 0;
  double dbMemRatio = 0.0;
  uint32_t iLaChCnt = 0;
  int32_t iDsoChCnt = 0;
  uint64_t i64DevMemory = 0;
  uint64_t i64MaxSampleRate = 0;
  uint32_t iDevCnt = 0;
  bool fExtChannel = false;
  int32_t iThresMax_uv = 0;
  int32_t iThresMin_uv = 0;
  int32_t iThresStep_uv = 0;
  uint32_t iDevSlot = 0;

  bool transitional() const { return (ui32CaptureFlags & kCaptureFlagTransitional) != 0; }
};

// Whole-record comparison: the channel limit's caller applies a result only when it differs.
bool operator==(const LaCaptureConfig &a, const LaCaptureConfig &b);
inline bool operator!=(const LaCaptureConfig &a, const LaCaptureConfig &b) { return !(a == b); }

// PC memory offered to a capture streaming to PC RAM, from the usable physical memory in KiB:
// 320 MiB stay with the program.
uint32_t UsablePcMemoryMB(int64_t usableKiB);

// Thresholds: the controller keeps millivolts, the record microvolts; back is truncated.
int64_t ThresholdToMicrovolts(int32_t millivolts);
int32_t ThresholdFromMicrovolts(int64_t microvolts);

// Memory depth taken back from a record: 0 stands for the default 250 MiB.
uint32_t MemoryMBTakenBack(uint32_t memoryMB);

// What the user chose in a capture configuration dialog, as the window hands it to the capture.
struct ConfigDialogOutcome
{
    bool accepted = false;
    LaCaptureConfig config;    // the edited record (the one passed in when not accepted)
    bool updateChInfo = false; // the dialog class's "update channel labels" choice after the run
};
