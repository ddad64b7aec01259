#pragma once
// The DALI command tables, read by the labels and the report alike: the command codes with their
// names (special commands at codes 256-287, control-gear commands at their opcodes), the names
// of the 24-bit device commands and of the 24-bit special commands of address byte C1h, and
// how an answer to each command code is described.
//
// The address byte classes of IEC 62386, tested in this order: short address (below 80h), group
// address (80h-9Fh), broadcast (FEh, FFh), special command (odd, A1h-DFh); every other byte has
// no class.

#include <cstdint>
#include <string>

namespace Dali {

enum class AddressClass { kShort, kGroup, kBroadcast, kSpecial, kNone };

AddressClass ClassOf(uint32_t addressByte);
inline uint32_t ShortAddress(uint32_t addressByte) { return (addressByte >> 1) & 63; }
inline uint32_t GroupNumber(uint32_t addressByte) { return (addressByte >> 1) & 15; }

// Command codes 0-255 are control-gear opcodes, 256-287 the special commands of A1h-DFh.
constexpr uint32_t kCommandCodes = 288;
uint32_t SpecialCommandCode(uint32_t addressByte);

struct CommandEntry {
    uint32_t code;
    const char *name;
};
// 304 entries: 0-15 empty, 16-47 the special commands by (address byte >> 1) & 63, 48-303 the
// control-gear commands by 48 + opcode.
constexpr int kCommandTableSize = 304;
const CommandEntry &DaliCommandTable(int entry);
// The control-gear name of an opcode (0-255).
const char *ControlGearName(uint32_t opcode);
// The name of the special command of an address byte (odd, A1h-DFh).
const char *SpecialCommandName(uint32_t addressByte);

// The 24-bit device commands by opcode 0-72 (empty where none), and the special commands of
// address byte C1h by second byte (256 entries, empty where none).
constexpr uint32_t kDeviceCommandCount = 73;
const char *DaliDeviceCommandNames(uint32_t opcode);
const char *DaliExtendedSpecialNames(uint32_t secondByte);
// Second bytes of C1h that carry data in the third byte.
bool ExtendedSpecialTakesData(uint32_t secondByte);
// Second bytes of C1h that are commands without data.
bool ExtendedSpecialWithoutData(uint32_t secondByte);

// The two texts of the 24-bit special commands C5h, C7h and C9h; false for other bytes.
bool SpecialPairTexts(uint32_t addressByte, const char **first, const char **second);

// How an answer is read: 300 entries by command code, each with its kind, texts and bit fields
// (bits numbered from the most significant, bit k is mask 80h >> k).
constexpr int kResponseTableSize = 300;
enum ResponseKind : int32_t { kNothing = 0, kYesNo = 1, kList = 2, kFields = 3, kInOrOutOfRange = 4 };
struct ResponseField {
    int32_t firstBit; // -1 ends the list
    int32_t lastBit;
    int32_t minimum;
    int32_t maximum;
};
struct ResponseEntry {
    int32_t kind = kNothing;
    const char *const *texts = nullptr;
    int32_t textCount = 0;
    ResponseField fields[8] = {{-1, -1, 0, 0}, {-1, -1, 0, 0}, {-1, -1, 0, 0}, {-1, -1, 0, 0},
                               {-1, -1, 0, 0}, {-1, -1, 0, 0}, {-1, -1, 0, 0}, {-1, -1, 0, 0}};
};
// The entry of a command code; codes past the table have kind 0.
const ResponseEntry &DaliResponseTable(uint32_t code);

// The answer text of the report: the entry's reading of the byte and "(0x%02Xh)" of it.
std::string DescribeResponse(uint32_t code, uint32_t byte);

} // namespace Dali
