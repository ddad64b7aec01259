#pragma once
// The MCTP message description table: one row per bit field of the transport header and of the
// message layouts the decoder knows. The byte interpreter walks it under a layout key; record
// texts take a field's name from it by the row id, which is also the record code of the field.

#include <cstdint>
#include <vector>

namespace mctp {

struct MctpValueName {
    uint64_t value;
    const char *shortName;
    const char *longName;
};

struct MctpFieldRow {
    uint32_t id;        // byte 0 field class, byte 1 message code, byte 2 index in its layout
    int32_t offset;     // byte of the packet (0 header version .. 5 first message byte); -4 the PEC
    int32_t lowBit;     // lowest bit of the field in its byte
    int32_t highBit;    // highest bit
    const char *name;   // the field name of record texts and the report
    uint32_t layoutKey; // 0xFFFFFFFF for the transport header rows
    uint8_t endMark;    // last row of its layout
    uint8_t spare[3];   // [0]: the field takes every byte after it (the walk's rest-of-message rows)
    const MctpValueName *values; // value names, or none
    int32_t length;     // bytes a multi-byte field covers; 0 within one byte
    uint32_t spareWord;
};
static_assert(sizeof(MctpFieldRow) == 48, "row layout");
static_assert(sizeof(MctpValueName) == 24, "value-name layout");

constexpr uint32_t kHeaderKey = 0xFFFFFFFFu;
constexpr uint32_t kUnknownTypeKey = 0x00A2;
constexpr int32_t kAbsent = 0x7FFFFF;

// Field classes the walk acts on.
constexpr uint32_t kClassSourceEid = 0x44, kClassSom = 0x45, kClassEom = 0x46, kClassSequence = 0x47,
                   kClassTagOwner = 0x48, kClassTag = 0x49, kClassIc = 0x4A, kClassType = 0x4B,
                   kClassData = 0x4C, kClassPec = 0x4D, kClassControlData = 0x66;

// The value-name tables (generated from tables/mctp_value_names.txt), each closed by an entry
// without names.
extern const MctpValueName kMctpMessageTypeNames[], kControlCommandNames[], kControlCompletionNames[],
    kSpdmCodeNames[], kSpdmErrorNames[], kSpdmStandardIdNames[], kSpdmVersionNames[], kSpdmAlgTypeNames[],
    kPldmTypeNames[], kPldmCommandNames[], kPldmCompletionNames[], kSetEidOperationNames[], kEidAssignmentNames[],
    kEidAllocationNames[], kEndpointTypeNames[], kEndpointIdTypeNames[], kAllocateOperationNames[],
    kAllocationStatusNames[], kRoutingEntryTypeNames[], kVendorIdFormatNames[], kRateLimitNames[],
    kNcsiResponseNames[], kNcsiReasonNames[], kNcsiAenTypeNames[], kNcsiPacketTypeNames[], kNvmeMessageTypeNames[],
    kNvmeSlotNames[], kNvmeMebNames[], kNvmeOpcodeNames[], kNvmeControlPrimitiveNames[], kNvmePcieOpcodeNames[],
    kNvmeAdminOpcodeNames[], kNvmeStatusNames[], kCxlFmApiCommandNames[], kCxlCciCommandNames[],
    kCxlReturnCodeNames[], kCxlCategoryNames[], kNcsiCommandReasonNames[];
// The short name of a value in a table (its low byte compared), or none.
const char *ValueShortName(const MctpValueName *table, uint32_t value);
// The entry whose value equals `value` whole (16-bit codes and opcodes), or none.
const MctpValueName *FindWholeValue(const MctpValueName *table, uint64_t value);
// The name of a value that a few tables give to whole ranges ("Reserved", "Vendor Specific"),
// or none.
const char *ReservedRangeName(const MctpValueName *table, uint32_t value);
// The name of a PLDM completion code that only some commands give (GetPLDMVersion,
// GetPLDMCommands), or none.
const char *PldmCompletionName(uint32_t command, uint32_t code);
// The name (or the long text) of a 16-bit NC-SI reason code, or none.
const char *NcsiReasonName(uint32_t code, bool longText);

// The rows as built (generated from tables/mctp_field_rows.txt), in table order.
const MctpFieldRow *FieldRows();
int FieldRowCount();
// The row whose id equals a record code (of rows with the same id the last), or none.
const MctpFieldRow *FindRowById(uint32_t id);
// The first row after row `after` (-1: from the start) whose layout key is `key`, or -1. The
// byte walk visits a layout's rows in table order through it instead of trying every row.
int NextRowOfKey(uint32_t key, int after);
// The rows of a layout key in table order (none: empty).
const std::vector<int> &RowsOfKey(uint32_t key);
// Rows that take every following byte of the message (the offset adjust steps after each).
bool IsRestOfMessage(const MctpFieldRow &row);

} // namespace mctp
