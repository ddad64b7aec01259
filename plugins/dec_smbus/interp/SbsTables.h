#pragma once
// The Smart Battery Data commands as this plug-in shows them: each command's name, how the
// interpreter writes its word and how the Smart Battery report does, and the flag, status, error
// and version names both use. One table for both, so the two never disagree on a command.
#include <cstdint>

namespace SMBus {
namespace Sbs {

// How the interpreter writes a command's data.
enum class WordFormat : uint8_t {
    kHex,       // "%04Xh"
    kUnsigned,  // "%d <unit>"
    kSigned,    // a current: above 0x7FFF taken as negative
    kPercent,   // 0 to 100, else "--"
    kBoolean,
    kTemperature, // 0.1 K
    kModeFlags,
    kStatusFlags,
    kSpecInfo,
    kDate,
    kText,      // a block of characters
    kNone,      // no data table (ManufacturerData)
};

// How the Smart Battery report handles a command's data bytes.
enum class ReportHandling : uint8_t { kWord, kSpecInfo, kDate, kText, kRaw };

struct Command {
    const char *name;        // the report's name, without the bracketed code
    WordFormat format;
    const char *unit;        // the interpreter's unit text, or null
    ReportHandling handling;
    int kind;                // the report's word kind (unit and content form) for kWord
};

constexpr int kCommands = 64;
// Command 0x00 to 0x3F.
const Command &CommandOf(int code);
// The interpreter's row name: the name with the code in brackets ("Voltage(09)").
const char *RowName(int code);
// The report's unit of a word kind (AtRate has its own).
const char *KindUnit(int kind, int code);

struct Flag {
    uint16_t bit;
    const char *name;
};
// The Battery Mode bits in the order they are listed.
constexpr int kModeFlags = 8;
extern const Flag kModeFlagTable[kModeFlags];

struct StatusBit {
    uint16_t bit;
    const char *name;        // the interpreter's name
    const char *reportName;  // the Smart Battery report's name
    bool alarm;              // alarm group, else status group
};
constexpr int kStatusBits = 12;
extern const StatusBit kStatusTable[kStatusBits];

// The error code of bits 3..0 of Battery Status.
const char *ErrorName(int code);
// The version name of a SpecificationInfo word (its bits 7..0), ending in a blank.
const char *VersionName(uint16_t word);

} // namespace Sbs
} // namespace SMBus
