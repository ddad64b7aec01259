#pragma once
// Where the HD Audio link decoder keeps its settings in the host's _PLUGINCFG, its record codes
// and its table of verb names.
//   160 channel count: the channel numbers that follow at 408 (3 to 7)
//   404 HdaOptions: bit 0 settings made, bit 1 decode SDO (clear: SDI), bits 2-3 data-line code
//       (0 one line, 1 two, 2 four; 3 reads as 2), bit 4 an RST# channel is given
//   408 ... SYNC, BCLK, RST# (only with bit 4), data line 0, data line 1 (code 1 or 2), data
//       lines 2 and 3 (code 2)
//   1688 HdaRange: bits 0-3 From, bits 4-7 To (sample-information word; 0 the buffer's ends);
//        the other bits are left as they are
//   1692, 1696 HdaColorWord: the low and high halves of 16 colour nibbles, one per colour slot

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Hda {

constexpr uint16_t kConfigured = 0x0001;
constexpr uint16_t kSdo = 0x0002;
constexpr uint16_t kLineCodeMask = 0x000C;
constexpr uint16_t kRst = 0x0010;

constexpr uint32_t kDefaultColoursLow = 0x00543210;
constexpr uint32_t kDefaultColoursHigh = 0x1C103111;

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
inline bool Sdo(const _PLUGINCFG *cfg) { return Options(cfg) & kSdo; }
inline bool HasRst(const _PLUGINCFG *cfg) { return Options(cfg) & kRst; }
// The data-line code, a code of 3 read as 2 (four lines): only four data-line channels exist.
inline int LineCode(const _PLUGINCFG *cfg)
{
    const int code = (Options(cfg) & kLineCodeMask) >> 2;
    return code > 2 ? 2 : code;
}
inline uint32_t &Range(_PLUGINCFG *cfg) { return cfg->dwSettings[0]; }
inline uint32_t Range(const _PLUGINCFG *cfg) { return cfg->dwSettings[0]; }
inline uint64_t ColourWord(const _PLUGINCFG *cfg)
{
    return uint64_t(cfg->dwSettings[1]) | uint64_t(cfg->dwSettings[2]) << 32;
}
inline void SetColourWord(_PLUGINCFG *cfg, uint64_t word)
{
    cfg->dwSettings[1] = uint32_t(word);
    cfg->dwSettings[2] = uint32_t(word >> 32);
}
inline int ColourOf(const _PLUGINCFG *cfg, int slot) { return int((ColourWord(cfg) >> (4 * slot)) & 0xF); }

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
