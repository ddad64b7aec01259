#pragma once
// The record forms of the protocol-analyser modules' constant tables and the ids of the module
// operations those tables name. A table row holds an operation id, never a function pointer: a
// module binds the ids of its family to its own members when it is built, so the tables build
// and are checked without the modules. The tables themselves are generated from the data files
// in apps/mixscope/tables/data into PaTables.h.

#include <cstdint>

namespace jx::pa {

// A statistics node as the constant lists give it: no children, no records. The modules copy
// it into a PAStatItem (protocol/bases/PaStatNodeCopy.h); childCount goes to the item's second field.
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

// Formatters of the MIPI RFFE register-line writer.
enum class RffeOp : uint8_t {
    None,
    RffeFormatBusLoad,        // the capacitance name of bits 3-0
    RffeFormatBitList,        // the names of the set bits, ";"-separated
    RffeFormatTriggerCounter,
};

// The value formatter of an RFFE register; address 0 ends the table.
struct RffeRegisterFormatter
{
    int32_t address;
    RffeOp format;
};

// One row of the RFFE register map (addresses 0x00 to 0x3F in order): its name and, for the two
// registers whose lines split into fields, the field names.
struct RffeRegister
{
    int32_t address;
    const char *name;
    const char *field1;   // null where the register is shown whole
    const char *field2;
    bool special;         // rows 0x1C, 0x1F (and 0x2D on, with no effect) carry the flag
};

// A named bit of an RFFE register value; the lists are in display order.
struct RffeBitName
{
    uint8_t mask;
    const char *name;
};

// An SPMI error kind's name in the record filter and its short form for compact widgets.
struct SpmiErrorName
{
    const char *longName;
    const char *shortName;
};

// A row of the SPMI command set: the codes it covers (code AND matchMask == lowCode), the field
// the command code embeds (fieldKind 1 byte count minus one, 2 register address, 3 data, under
// fieldMask), the address the sequence carries (1 slave address, 2 master id, 0 none), the
// kinds of the frames after the command (frameCount of frame0..frame9), the fixed data byte
// count, the names and the record type.
struct SpmiCommandRow
{
    uint8_t lowCode;
    uint8_t highCode;
    uint8_t matchMask;
    uint8_t fieldMask;
    uint8_t fieldKind;
    uint8_t addressKind;
    uint8_t frameCount;
    uint16_t frame0;
    uint16_t frame1;
    uint16_t frame2;
    uint16_t frame3;
    uint16_t frame4;
    uint16_t frame5;
    uint16_t frame6;
    uint16_t frame7;
    uint16_t frame8;
    uint16_t frame9;
    uint8_t byteCount;
    const char *longName;
    const char *shortName;
    uint8_t recordType;
};

// An SVID regulator generation: its settings-page text, the text of a PROTOCOL_ID read and the
// VID table kind that turns its VID codes into volts.
struct SvidPwmSpec
{
    const char *settingsText;
    const char *protocolIdText;
    int32_t kind;
};

// An SVID register and its name (with its address); the list ends with address 0xFF.
struct SvidRegisterName
{
    int32_t address;
    const char *name;
};

// DUZ3 detail decoders (by record type) and register formatters (by register; 04h/25h and
// 05h/26h share one each).
enum class Duz3Op : uint8_t {
    None,
    Duz3DecodeSvdCommand,
    Duz3DecodeChangePowerState,
    Duz3DecodeRegisterWrite,
    Duz3DecodeRegisterRead,
    Duz3DecodeRegisterReset,
    Duz3DecodeGlobalCommands,
    Duz3DecodeVidPacket,
    Duz3DecodeAddressPacket,
    Duz3DecodeAddressOffset,
    Duz3DecodeSvtAck,
    Duz3DecodeTelemetry,
    Duz3DecodeHeaderPacket,
    Duz3FormatReg01,
    Duz3FormatReg02,
    Duz3FormatReg03,
    Duz3FormatReg04,
    Duz3FormatReg05,
    Duz3FormatReg06,
    Duz3FormatReg07,
    Duz3FormatReg08,
    Duz3FormatReg09,
    Duz3FormatReg0A,
    Duz3FormatReg0B,
    Duz3FormatReg10,
    Duz3FormatReg11,
    Duz3FormatReg20,
    Duz3FormatReg21,
    Duz3FormatReg22,
    Duz3FormatReg23,
    Duz3FormatReg24,
    Duz3FormatReg27,
    Duz3FormatReg28,
    Duz3FormatReg29,
    Duz3FormatReg2A,
    Duz3FormatReg2B,
    Duz3FormatReg2C,
    Duz3FormatReg2D,
    Duz3FormatReg40,
    Duz3FormatReg41,
    Duz3FormatReg42,
    Duz3FormatReg43,
    Duz3FormatReg44,
    Duz3FormatReg45,
    Duz3FormatReg46,
    Duz3FormatReg50,
    Duz3FormatReg51,
    Duz3FormatReg52,
    Duz3FormatReg53,
    Duz3FormatReg54,
    Duz3FormatReg55,
    Duz3FormatReg56,
    Duz3FormatReg57,
};

// The detail decoder of a DUZ3 record type; type -1 ends the table.
struct Duz3PacketDecoder
{
    int32_t type;
    Duz3Op decode;
};

// A DUZ3 register in both name sets; address -1 ends the table. Names hold at most 127 bytes.
struct Duz3RegisterEntry
{
    int32_t address;
    const char *name0;
    const char *name1;
    Duz3Op format;
};
inline constexpr int kDuz3RegisterNameBytes = 128;

// A choice of the DUZ3 multi-regulator view: first text for revision 1, second for 2.
struct Duz3ScaleEntry
{
    const char *first;
    const char *second;
    int32_t code; // the choice's data
};

// Operations of the BiSS-C capture-word parser that the word-field table names.
enum class BissCOp : uint8_t {
    None,
    BissCValue, // the word becomes its low nine bits; text, when the row has one, is written
    BissCData,  // the same, and stored back as the frame's word at its index
};

// Which field of a BiSS-C frame a capture word carries: the first row whose mask bit is set.
struct BissCWordField
{
    uint32_t mask;
    int32_t cell;      // record cell of the value; -1 holds it for the next row
    BissCOp operation;
    const char *text;  // format of the nine-bit value, or null
};

// Operations of the eSPI capture-word parser that follow a configuration write.
enum class EspiOp : uint8_t {
    None,
    EspiApplyCrcChecking,
    EspiApplyResponseModifier,
    EspiApplyAlertMode,
    EspiApplyIoModeSelect,
    EspiApplyWaitStates,
};

// A value name of an eSPI field; value 0xFFFFFFFF ends a list.
struct EspiValueName
{
    uint32_t value; // the value, or for kind 2 a bit mask
    const char *text;
};
inline constexpr uint32_t kEspiValueEnd = 0xFFFFFFFF;

// One bit field of a 32-bit eSPI register; width 0 (name null) ends a list.
struct EspiRegisterField
{
    uint32_t lsb;
    uint32_t width;
    const char *name;
    EspiOp apply;                // called with the field value on a configuration write
    const EspiValueName *values; // null: shown as a number
    uint32_t valueKind;          // 0 number, 1 the equal value, 2 every mask sharing a bit
    int32_t displayOffset;       // added when shown as a number
};

// An entry of the eSPI configuration register map; name null ends the map.
struct EspiConfigRegister
{
    uint32_t first;
    uint32_t last; // inclusive
    const char *name;
    const EspiRegisterField *fields; // null where not described field by field
};

// A command of one of the five eSPI command tables (channel-independent, peripheral, virtual
// wire, OOB, flash access), searched in that order by opcode.
struct EspiCommandRow
{
    uint8_t opcode;
    const char *name;
    int32_t length;   // data bytes of the request or of the read response; -1 none
    uint32_t flags;   // what follows the opcode (the transaction decoder's command flags)
    int32_t statId;   // statistics node counted for the command; -1 none
};

// A cycle type of the eSPI request and completion headers; it matches when its code equals the
// byte and its channel mask shares a bit with the decoder's.
struct EspiCycleTypeRow
{
    uint8_t code;
    uint8_t channelMask;
    const char *name;
    uint8_t fieldList;   // 0 tag, length; 1 + 32-bit address; 2 + 32-bit address, data;
                         // 3 + 64-bit address; 4 + 64-bit address, data; 5 message code, 4 bytes;
                         // 6 message code, 4 bytes, data; 7 data
    uint8_t flags;       // completion header follows, OOB payload, RPMC operation and device
};

// A response byte class: it matches when (byte & mask) == code; the last row takes the rest.
struct EspiResponseRow
{
    uint8_t code;
    uint8_t mask;
    const char *name;
    int32_t statId;
};

// A field of an eSPI virtual wire group: (data >> bit) & mask, named from values when it has a
// name there, else shown as a number plus offset; valid fields carry the state of the data bit
// four places higher. Name null ends a list.
struct EspiVwField
{
    uint8_t bit;
    uint8_t mask;
    const char *name;
    const EspiValueName *values; // null: shown as a number
    int32_t offset;
    bool valid;
};

// A virtual wire index the detail rows decode.
struct EspiVwGroup
{
    uint8_t index;
    const char *name;
    const EspiVwField *fields;
};

// One name of an OOB message's data field list; name null ends a list.
struct EspiFieldName
{
    const char *name;
};

// A command of an OOB destination's command table; name null ends a table.
struct EspiOobCommand
{
    uint8_t code;
    const char *name;
    const EspiFieldName *requestFields; // the data names of a request-form message; null: fields
    const EspiFieldName *fields;
};

// A tunneled SMBus slave address (bit 0 cleared) the OOB detail rows name.
struct EspiOobDestination
{
    uint8_t code;
    const char *name;
    const EspiOobCommand *commands; // null: the destination has no command table
};

// A run of Ethernet type values that share one display name; the runs are in ascending order and
// do not overlap.
struct EtherTypeNameRun
{
    uint16_t first;
    uint16_t last;
    const char *name;
};

// A Clause 45 MMD device address and its name; the rows are in ascending address order.
struct MdioDeviceName
{
    uint32_t address;
    const char *name;
};

// A Clause 45 register name of one MMD; register -1 (no name) separates two MMDs' groups.
struct MdioRegisterName
{
    int32_t mmd;
    int32_t reg;
    const char *name;
};

} // namespace jx::pa
