#pragma once
// Where the PWM decoder keeps its settings in the host's _PLUGINCFG.
//   404 InputFlags: 1 once the dialog has written the settings, 0 after the defaults
//   408.. ChannelMap[0..5]: the PWM (or Pulse1) input, then Direction1, Pulse2, Direction2,
//         Pulse3, Direction3
//   the fields below: words 0 to 5 (word 3 the speed-curve word, word 4 the encoder lines)

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Pwm {

constexpr int kInputs = 6;
using F = SettingsField;
// 1 once the dialog has written the settings.
constexpr TypedField<uint32_t> kWritten{"written by the dialog", kDecoderFlagsWord, 0, 16, 0, 1, 1, F::kDialogDerived};
// Word 0.
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", 0, 4, 4, 0, 0, 6};
constexpr TypedField<int> kCycles{"cycles per revolution - 1", 0, 8, 4, 0, 0, 15};
constexpr TypedField<bool> kShowFullBit{"show 0 %/100 %", 0, 12, 1, 0};
// s, ms, us.
constexpr TypedField<uint32_t> kPeriodUnit{"period unit", 0, 13, 2, 0, 0, 2};
constexpr TypedField<bool> kDrawCurveBit{"draw the curve row", 0, 15, 1, 0};
// Kept only while the curve row is drawn.
constexpr TypedField<bool> kSourceBit{"draw the source", 0, 16, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<uint32_t> kAlignment{"source alignment", 0, 17, 2, 0, 0, 2};
// One of the three curves (the dialog keeps the first set).
constexpr TypedField<bool> kDutyCurveBit{"duty curve", 0, 19, 1, 1, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kFreqCurveBit{"frequency curve", 0, 20, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kRpmCurveBit{"RPM curve", 0, 21, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<int> kCurveColourIndex{"curve colour", 0, 24, 4, 14};
constexpr TypedField<int> kSourceColourIndex{"source colour", 0, 28, 4, 11};
// The duty deciles 0-9 % .. 90-100 %: words 1 and 2.
constexpr SettingsField kDecileColours[10] = {
    {"0-9 % colour", 1, 0, 4, 4},   {"10-19 % colour", 1, 4, 4, 12}, {"20-29 % colour", 1, 8, 4, 5},
    {"30-39 % colour", 1, 12, 4, 13}, {"40-49 % colour", 1, 16, 4, 3}, {"50-59 % colour", 1, 20, 4, 2},
    {"60-69 % colour", 1, 24, 4, 10}, {"70-79 % colour", 1, 28, 4, 1}, {"80-89 % colour", 2, 0, 4, 0},
    {"90-100 % colour", 2, 4, 4, 9}};
// Word 2, kept only while the curve row (and its kind) allows them.
constexpr TypedField<bool> kDrawZeroHzBit{"Draw 0 Hz", 2, 8, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kSpeedModeBit{"speed-curve mode", 2, 9, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kEncoderBit{"encoder conversion", 2, 10, 1, 0, 0, 1, F::kDialogDerived};
// The speed-curve word (word 3), set in the speed-curve dialog: each curve's colour, whether it is
// on (the first always) and its direction polarity, the composed curve and the zero line.
constexpr SettingsField kSpeedCurveColours[3] = {{"speed curve 1 colour", 3, 0, 4, 10, 0, 15, F::kDialogDerived},
                                                 {"speed curve 2 colour", 3, 8, 4, 11, 0, 15, F::kDialogDerived},
                                                 {"speed curve 3 colour", 3, 16, 4, 12, 0, 15, F::kDialogDerived}};
constexpr SettingsField kSpeedCurveOn[3] = {{"speed curve 1 on", 3, 4, 1, 1, 0, 1, F::kDialogDerived},
                                            {"speed curve 2 on", 3, 12, 1, 0, 0, 1, F::kDialogDerived},
                                            {"speed curve 3 on", 3, 20, 1, 0, 0, 1, F::kDialogDerived}};
constexpr SettingsField kSpeedCurvePolarity[3] = {{"speed curve 1 polarity", 3, 5, 1, 0, 0, 1, F::kDialogDerived},
                                                  {"speed curve 2 polarity", 3, 13, 1, 0, 0, 1, F::kDialogDerived},
                                                  {"speed curve 3 polarity", 3, 21, 1, 0, 0, 1, F::kDialogDerived}};
constexpr TypedField<bool> kComposedBit{"composed curve", 3, 24, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kZeroLineBit{"zero line", 3, 25, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<uint32_t> kEncoderLines{"encoder lines", 4, 0, 32, 255};
// Word 5: periods begin at rising edges, duty of the high time.
constexpr TypedField<uint32_t> kStartHighBit{"periods begin at rising edges", 5, 31, 1, 1};
constexpr TypedField<uint32_t> kDutyHighBit{"duty of the high time", 5, 30, 1, 1};
constexpr SettingsField kSettingsFields[] = {
    kWritten,           kRangeFrom,           kRangeTo,           kCycles,           kShowFullBit,
    kPeriodUnit,        kDrawCurveBit,        kSourceBit,         kAlignment,        kDutyCurveBit,
    kFreqCurveBit,      kRpmCurveBit,         kCurveColourIndex,  kSourceColourIndex, kDecileColours[0],
    kDecileColours[1],  kDecileColours[2],    kDecileColours[3],  kDecileColours[4], kDecileColours[5],
    kDecileColours[6],  kDecileColours[7],    kDecileColours[8],  kDecileColours[9], kDrawZeroHzBit,
    kSpeedModeBit,      kEncoderBit,          kSpeedCurveColours[0], kSpeedCurveColours[1], kSpeedCurveColours[2],
    kSpeedCurveOn[0],   kSpeedCurveOn[1],     kSpeedCurveOn[2],   kSpeedCurvePolarity[0], kSpeedCurvePolarity[1],
    kSpeedCurvePolarity[2], kComposedBit,     kZeroLineBit,       kEncoderLines,     kStartHighBit,
    kDutyHighBit};
constexpr FieldTable kFieldTable = MakeFieldTable(kSettingsFields);

// Set in word 2 by the defaults; the dialog keeps it, no one reads it.
constexpr uint32_t kWord2DefaultsMark = 1u << 13;
// Word 2's bits the dialog shows; the others it keeps as they came.
constexpr uint32_t kWord2Shown = 0x7FF;
constexpr uint32_t kDefaultWords[6] = {DefaultWord(kSettingsFields, 0), DefaultWord(kSettingsFields, 1),
                                       DefaultWord(kSettingsFields, 2) | kWord2DefaultsMark,
                                       DefaultWord(kSettingsFields, 3), DefaultWord(kSettingsFields, 4),
                                       DefaultWord(kSettingsFields, 5)};
static_assert(kDefaultWords[0] == 0xBE080000u && kDefaultWords[1] == 0x1A23D5C4u && kDefaultWords[2] == 0x2090u &&
              kDefaultWords[3] == 0x000C0B1Au && kDefaultWords[4] == 255u && kDefaultWords[5] == 0xC0000000u);

// Word 0.
constexpr uint32_t kShowFull = kShowFullBit.Mask();
constexpr uint32_t kDrawCurve = kDrawCurveBit.Mask();
constexpr uint32_t kSource = kSourceBit.Mask();
constexpr uint32_t kDutyCurve = kDutyCurveBit.Mask();
constexpr uint32_t kFreqCurve = kFreqCurveBit.Mask();
constexpr uint32_t kRpmCurve = kRpmCurveBit.Mask();
// Word 2.
constexpr uint32_t kDrawZeroHz = kDrawZeroHzBit.Mask();
constexpr uint32_t kSpeedMode = kSpeedModeBit.Mask();
constexpr uint32_t kEncoder = kEncoderBit.Mask();
// Word 5.
constexpr uint32_t kStartHigh = kStartHighBit.Mask();
constexpr uint32_t kDutyHigh = kDutyHighBit.Mask();
// Speed-curve word (word 3).
constexpr uint32_t kCurveOn[3] = {kSpeedCurveOn[0].Mask(), kSpeedCurveOn[1].Mask(), kSpeedCurveOn[2].Mask()};
constexpr uint32_t kCurvePolarity[3] = {kSpeedCurvePolarity[0].Mask(), kSpeedCurvePolarity[1].Mask(),
                                        kSpeedCurvePolarity[2].Mask()};
constexpr uint32_t kComposedOn = kComposedBit.Mask();
constexpr uint32_t kZeroLine = kZeroLineBit.Mask();

inline uint32_t Word(const _PLUGINCFG *cfg, int k) { return cfg->dwSettings[k]; }
inline uint32_t &Word(_PLUGINCFG *cfg, int k) { return cfg->dwSettings[k]; }
inline int CurveColour(uint32_t speedWord, int curve) { return int(kSpeedCurveColours[curve % 3].From(speedWord)); }
inline int CyclesPerRevolution(const _PLUGINCFG *cfg) { return kCycles.get(cfg) + 1; }
inline bool SpeedMode(const _PLUGINCFG *cfg) { return Word(cfg, 2) & kSpeedMode; }
// Colour index c[k] of duty decile k (k = 9: 90 % to 100 %).
int DecileColour(const _PLUGINCFG *cfg, int k);

// The input names of the PWM mode ("PWM" only) and the speed-curve mode.
const char *InputName(const _PLUGINCFG *cfg, int index);

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Pwm
