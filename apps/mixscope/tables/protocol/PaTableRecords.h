#pragma once
// The record forms of the protocol-analyser modules' constant tables and the ids of the module
// operations those tables name. A table row holds an operation id, never a function pointer: a
// module binds the ids of its family to its own members when it is built, so the tables build
// and are checked without the modules. The tables themselves are generated from the data files
// in apps/mixscope/tables/data into PaTables.h.

#include <cstdint>

namespace jx::pa {

// A statistics node as the constant lists give it: no children, no records. The modules copy
// it into a PAStatItem (PaStatNodeCopy.h); childCount goes to the item's second field.
struct PaStatNode
{
    uint16_t id;         // 0xFFFF ends a list
    uint16_t childCount; // nodes that follow a heading as its children
    const char *name;
    uint32_t key;
    int32_t count;
    int32_t total;
};
inline constexpr uint16_t kPaStatEndId = 0xFFFF;

// A rate offered by a settings page; the entry whose rate is 0 ends a list.
struct DataRateChoice
{
    const char *text; // shown, in the module's unit (bit/s or kbit/s)
    int32_t rate;     // bits per second
};

// Operations of the USB PD capture-word parser that the data-object tables pick.
enum class UsbPdOp : uint8_t {
    None,
    UsbPdFormatFixedSupplyPdo,
    UsbPdFormatBatteryPdo,
    UsbPdFormatVariableSupplyPdo,
    UsbPdFormatAugmentedPdo,
    UsbPdFormatFixedRequest,
    UsbPdFormatBatteryRequest,
    UsbPdFormatAugmentedRequest,
};

// A power data object kind: ((object & mask) >> shift) == value selects format.
struct UsbPdPdoKind
{
    uint32_t mask;
    uint32_t shift;
    uint32_t value;
    UsbPdOp format;
};

// How a request data object is formatted; number is carried but read by nobody.
struct UsbPdRdoFormat
{
    uint64_t number;
    UsbPdOp format;
};

// Operations of the USB 1.1 capture-word parser that the PID table picks.
enum class Usb11Op : uint8_t {
    None,
    Usb11ParseToken,
    Usb11ParseData,
    Usb11ParseHandshake,
};

// A packet identifier; the row with PID byte 0 ends the table.
struct Usb11Pid
{
    uint32_t pid;     // compared on its low byte
    const char *name; // null in the end row
    Usb11Op parse;
};

// Formatting operations of the SMBus module (smart battery and SPD).
enum class SmbusOp : uint8_t {
    None,
    SbsFormatWord,
    SbsFormatBatteryMode,
    SbsFormatBatteryStatus,
    SbsFormatSpecInfo,
    SbsFormatDate,
    SbsFormatText,
    WriteNoText,
    SpdFormatBytesUsed,
    SpdFormatRevision,
    SpdFormatDramType,
    SpdFormatModuleType,
    SpdFormatDensityBanks,
    SpdFormatAddressing,
    SpdFormatVoltage,
    SpdFormatOrganization,
    SpdFormatBusWidth,
    SpdFormatFineTimebase,
    SpdFormatMtbDividend,
    SpdFormatMtbDivisor,
    SpdFormatMinCycleTime,
    SpdFormatCasLatencies,
    SpdFormatMtbTime,
    SpdFormatUpperNibbles,
    SpdFormatTrasMin,
    SpdFormatTrcMin,
    SpdFormatHex,
    SpdFormatOptionalFeatures,
    SpdFormatThermalRefresh,
    SpdFormatThermalSensor,
    SpdFormatDeviceType,
    SpdFormatManufacturerId,
    SpdFormatYear,
    SpdFormatWeek,
};

// One Smart Battery Data command; its position in the table is its code.
struct SbsCommand
{
    uint32_t code;
    const char *name;
    const char *unit;  // appended to the value text
    uint32_t kind;     // SbsFormatWord: 0 hexadecimal, 1 decimal, 3 boolean; 2 own form
    bool defined;      // clear for reserved codes, which have no operation
    SmbusOp format;
};

// One described byte of a DDR3 SPD EEPROM; byte 0xFFFFFFFF ends the table.
struct SpdByte
{
    uint32_t byte;
    const char *name; // null in the end entry
    SmbusOp format;
};
inline constexpr uint32_t kSpdEndByte = 0xFFFFFFFF;

// SPD byte numbers named as a range, without a value text.
struct SpdByteRange
{
    uint32_t first;
    uint32_t last; // inclusive
    const char *name;
};

// A unit of the record list's duration texts; limit 0 ends the table.
struct DurationUnit
{
    uint64_t limit; // picoseconds: the first unit whose limit exceeds a span is used
    int32_t digits; // fraction digits
    const char *unit;
};

} // namespace jx::pa
