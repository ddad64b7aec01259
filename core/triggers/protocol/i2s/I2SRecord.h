#pragma once
// The I2S trigger's settings as the record keeps them (the protocol area of the trigger record)
// and the 78-byte firmware block built from them. The dialog hands the texts and choices of its
// form to WriteI2SRecord; everything the firmware sees is derived here.
//
//   +112 i32 full scale (mV)      +116 method  +117 comparison  +118 timing preset  +119 unit
//   +120 f64 entry A  +128 f64 entry B (voltage and dB)
//   +136/+140 A value/care, +144/+148 B value/care, right-aligned (value unit)
//   +152..+157 timing display bytes  +158 1 once written
//   +240 SCK  +244 WS  +248 SD (u32)  +252..+281 the firmware parameters (block +48..+77)

#include "common/triggers/ClauseTrigRecord.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

namespace jx::triggers::i2s {

constexpr int kI2SBlockSize = 78;
constexpr int kI2SParamsOffset = 252;
constexpr int kI2SParamsSize = 30;

namespace off {
constexpr int kFullScale = 112;
constexpr int kMethod = 116;
constexpr int kCompare = 117;
constexpr int kPreset = 118;
constexpr int kUnit = 119;
constexpr int kNumberA = 120;
constexpr int kNumberB = 128;
constexpr int kPatternA = 136;
constexpr int kCareA = 140;
constexpr int kPatternB = 144;
constexpr int kCareB = 148;
constexpr int kTimingShown = 152;   // six bytes, in TimingEntry order
constexpr int kWritten = 158;
constexpr int kSck = 240;
constexpr int kWs = 244;
constexpr int kSd = 248;
constexpr int kKind = 252;
constexpr int kDataBits = 255;
constexpr int kHoldCount = 256;
constexpr int kSetupCount = 257;
constexpr int kPeriodMaxCount = 258;
constexpr int kPeriodMinCount = 259;
constexpr int kHighMinCount = 260;
constexpr int kLowMinCount = 261;
constexpr int kLevel = 262;
constexpr int kDuration = 263;
constexpr int kCompareCode = 265;
constexpr int kValueA = 266;
constexpr int kMaskA = 270;
constexpr int kValueB = 274;
constexpr int kMaskB = 278;
} // namespace off

enum I2SMethod { kDataMatch, kRisingEdge, kFallingEdge, kGlitch, kMute, kClip, kTimingViolation, kMethodCount };
enum I2SCompare { kEqual, kNotEqual, kAtLeast, kAtMost, kInRange, kNotInRange, kCompareCount };
enum I2SPreset { kMaster, kSlave, kCustom };
enum I2SUnit { kUnitValue, kUnitVoltage, kUnitDb };
enum I2SAudio { kBoth, kLeft, kRight };
// The six timing entries, in the order of their display bytes +152..+157.
enum TimingEntry { kPeriodMin, kPeriodMax, kLowDutyMin, kHighDutyMin, kSetupTime, kHoldTime, kTimingCount };

// Custom timing entries hold what a display byte holds.
constexpr int kCustomTimingMaxNs = 255;

// What the dialog's form holds when OK is pressed.
struct I2SForm
{
    int sck = 0, ws = 1, sd = 2;
    int dataBits = 8;            // 8, 16, 24 or 32
    int method = kDataMatch;
    int compare = kEqual;
    int audio = kBoth;
    int unit = kUnitValue;
    int preset = kMaster;
    QString fullScale = QStringLiteral("2000");
    QString entryA = QStringLiteral("00h");
    QString entryB = QStringLiteral("00h");
    QString duration = QStringLiteral("1");
    std::array<QString, kTimingCount> timing;   // the Custom texts, ns
};

// The preset texts the timing entries show (ns), and the counts a preset writes.
const std::array<const char *, kTimingCount> &PresetTimingTexts(int preset);

// 5 ns steps less one, in one byte: ceil(t / 5) - 1, so 0 ns gives 255.
uint8_t TimingCount(int ns);
// The level of a voltage (useDb false, mV against fullScale, 0 meaning 2000) or a dB value as a
// sample code of dataBits bits, bounded to the codes a 32-bit word holds.
int32_t LevelToCode(bool useDb, double level, int dataBits, int fullScale);
// The leading decimal number of a text, 0 when there is none.
double LeadingNumber(const QString &text);

// Clears the record (keeping the sample rate at +32) and encodes the form into it.
void WriteI2SRecord(const I2SForm &form, ClauseTrigRecord &record);
// The default record the protocol analyser's I2S setting turns into: channels and marks only.
void MakeI2SDefaultRecord(ClauseTrigRecord &record, const uint16_t channels[3]);
// The 78-byte block of the record.
std::unique_ptr<uint8_t[]> BuildI2SBlock(const ClauseTrigRecord &record);

} // namespace jx::triggers::i2s
