#pragma once
// Where the HD Audio link decoder keeps its settings in the host's _PLUGINCFG, its record codes
// and its table of verb names.
//   160 channel count: the channel numbers that follow at 408 (3 to 7)
//   408 ... SYNC, BCLK, RST# (only with an RST# channel), data line 0, data line 1 (code 1 or 2),
//       data lines 2 and 3 (code 2)
//   the fields below: HdaOptions (404), HdaRange (1688; its other bits are left as they are) and
//       HdaColorWord (1692, 1696: 16 colour nibbles, one per colour slot)

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Hda {

constexpr TypedField<bool> kConfiguredField{"settings made", kDecoderFlagsWord, 0, 1, 1, 0, 1, SettingsField::kDialogDerived};
// Decode SDO (clear: SDI).
constexpr TypedField<bool> kSdoField{"decode SDO", kDecoderFlagsWord, 1, 1, 0};
// 0 one line, 1 two, 2 four; 3 reads as 2.
constexpr TypedField<uint32_t> kLineCodeField{"data-line code", kDecoderFlagsWord, 2, 2, 0, 0, 2};
constexpr TypedField<bool> kRstField{"an RST# channel is given", kDecoderFlagsWord, 4, 1, 0};
// Sample-information words; 0 the buffer's ends.
constexpr TypedField<uint32_t> kRangeFrom{"From", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"To", 0, 4, 4, 0, 0, 6};
constexpr SettingsField kColourSlots[16] = {
    {"colour slot 0", 1, 0, 4, 0},   {"colour slot 1", 1, 4, 4, 1},   {"colour slot 2", 1, 8, 4, 2},
    {"colour slot 3", 1, 12, 4, 3},  {"colour slot 4", 1, 16, 4, 4},  {"colour slot 5", 1, 20, 4, 5},
    {"colour slot 6", 1, 24, 4, 0},  {"colour slot 7", 1, 28, 4, 0},  {"colour slot 8", 2, 0, 4, 1},
    {"colour slot 9", 2, 4, 4, 1},   {"colour slot 10", 2, 8, 4, 1},  {"colour slot 11", 2, 12, 4, 3},
    {"colour slot 12", 2, 16, 4, 0}, {"colour slot 13", 2, 20, 4, 1, 0, 15, SettingsField::kDialogDerived},
    {"colour slot 14", 2, 24, 4, 12, 0, 15, SettingsField::kDialogDerived},
    {"colour slot 15", 2, 28, 4, 1, 0, 15, SettingsField::kDialogDerived}};
constexpr SettingsField kFields[] = {
    kConfiguredField, kSdoField,       kLineCodeField,  kRstField,       kRangeFrom,      kRangeTo,
    kColourSlots[0],  kColourSlots[1], kColourSlots[2], kColourSlots[3], kColourSlots[4], kColourSlots[5],
    kColourSlots[6],  kColourSlots[7], kColourSlots[8], kColourSlots[9], kColourSlots[10], kColourSlots[11],
    kColourSlots[12], kColourSlots[13], kColourSlots[14], kColourSlots[15]};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

constexpr uint16_t kConfigured = uint16_t(kConfiguredField.Mask());
constexpr uint16_t kSdo = uint16_t(kSdoField.Mask());
constexpr uint16_t kLineCodeMask = uint16_t(kLineCodeField.Mask());
constexpr uint16_t kRst = uint16_t(kRstField.Mask());

constexpr uint32_t kDefaultColoursLow = DefaultWord(kFields, 1);
constexpr uint32_t kDefaultColoursHigh = DefaultWord(kFields, 2);
static_assert(kDefaultColoursLow == 0x00543210 && kDefaultColoursHigh == 0x1C103111);

// Record codes (bits 0-15 of a record word; bits 16-31 the field's value). The record after a
// Response at the same position is the raw 32-bit response.
enum Code : uint32_t {
    kFrameSync = 0,
    kPreamble = 1,
    kStreamTag = 2,
    kValid = 3,
    kUnsol = 4,
    kRespReserved = 5,
    kResponse = 6,
    kCmdReserved = 7,
    kCAd = 8,
    kNid = 9,
    kVid4 = 10,
    kVid12 = 11,
    kPayload = 12,
    kInStreamTag = 13,
    kLength = 14,
    kSample = 15,
};
constexpr int kCodes = 16;

// Name, bit count and colour slot of each code.
extern const char *const kCodeNames[kCodes];
extern const int kCodeWidths[kCodes];
extern const int kCodeSlots[kCodes];
// The name of a code, "Unknown" above 15.
const char *CodeName(uint32_t code);
// The bits a field's value is shown over: the code's width, except that a payload of a 4-bit
// verb ID carries 16 bits (the record does not say which verb it followed, its value does).
inline int ShownWidth(uint32_t code, uint32_t value)
{
    if (code >= uint32_t(kCodes))
        return 16;
    if (code == kPayload && value > 0xFF)
        return 16;
    return kCodeWidths[code];
}

inline uint16_t Options(const _PLUGINCFG *cfg) { return cfg->wDecoderFlags; }
inline bool Sdo(const _PLUGINCFG *cfg) { return kSdoField.get(cfg); }
inline bool HasRst(const _PLUGINCFG *cfg) { return kRstField.get(cfg); }
// The data-line code, a code of 3 read as 2 (four lines): only four data-line channels exist.
inline int LineCode(const _PLUGINCFG *cfg)
{
    const int code = int(kLineCodeField.get(cfg));
    return code > 2 ? 2 : code;
}
inline uint32_t &Range(_PLUGINCFG *cfg) { return cfg->dwSettings[0]; }
inline uint32_t Range(const _PLUGINCFG *cfg) { return cfg->dwSettings[0]; }
inline int ColourOf(const _PLUGINCFG *cfg, int slot) { return slot >= 0 && slot < 16 ? int(kColourSlots[slot].Get(cfg)) : 0; }

// The channel roles of a block, as indexes into the channel map (-1 when absent).
struct Roles {
    int sync = 0, bclk = 1, rst = -1;
    int data[4] = {-1, -1, -1, -1};
    int lines = 1;
    int count = 3; // entries of the channel map in use
};
Roles RolesOf(const _PLUGINCFG *cfg);

// The verb name of a 12-bit verb ID, or null when no row names it.
const char *VerbName(uint32_t id);
// The rows of the verb table (the end row not counted).
int VerbCount();

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
const int32_t *ColumnWidthTable();
// The name of input `index` under the block's options, or null past the list.
const char *InputName(const _PLUGINCFG *cfg, int index);

} // namespace Hda
