#pragma once
// The records of the EDID and HDCP description tables: field lists walked over the bytes of an
// EDID block or an HDCP register, the block tables that place the lists in a 128-byte block, and
// the HDCP register tables. One definition serves the AUX decoder and the DDC/EDID decoder; the
// tables are generated from data/EdidTables.json (EdidTables.h).

#include <cstdint>

namespace jx::edid {

// Record flags (EdidFieldDesc::flags).
inline constexpr uint32_t kJoinNext = 0x01;         // the next record is part of this field
inline constexpr uint32_t kNoFormatter = 0x02;      // formatted from format and names even with a formatter
inline constexpr uint32_t kSameRow = 0x04;          // the row stays open for the next record's text
inline constexpr uint32_t kRememberValue = 0x08;    // the value becomes the remembered value
inline constexpr uint32_t kJumpIfValue = 0x10;      // jump to jumpLabel when the value is non-zero
inline constexpr uint32_t kJumpIfRemembered = 0x20; // ... when the remembered value (before) is non-zero
inline constexpr uint32_t kJumpToResult = 0x30;     // ... to the label the formatter returned, when non-zero
inline constexpr uint32_t kJumpAlways = 0x40;       // ... always
inline constexpr uint32_t kJumpMask = 0x70;
inline constexpr uint32_t kResetAccumulator = 0x80; // clear the accumulator before the record

// Widths that end a walk.
inline constexpr int32_t kEndOfBranch = -1;
inline constexpr int32_t kEndOfList = -2;

// One field of a field list.
struct EdidFieldDesc
{
    const char *title;              // written into the row's title column, or null
    const char *format;             // printf pattern of the value text, or null (no text)
    int32_t width;                  // 1-8 bits; kEndOfBranch or kEndOfList end a walk
    int32_t bitOffset;              // position in the entry's bytes (ExtractEdidField)
    const char *const *valueNames;  // null-terminated names indexed by the value, or null
    uint32_t flags;
    int32_t jumpLabel;
    int32_t label;                  // 0 = none; unique within a list
};

// Formatter operations of the decoder state that the tables name.
enum class EdidFormatter : uint8_t {
    None,
    FmtManufacturerName,
    FmtManufactureDate,
    FmtScreenSize,
    FmtGamma,
    FmtChromaticity,
    FmtStandardTiming,
    FmtDescriptor18,
    FmtChecksum,
    FmtHdcpKsv,
    FmtHdcpDebugBytes,
    FmtVtbCounts,
    FmtVtbDetailedTiming,
    FmtVtbCvt,
    FmtVtbStandardTiming,
    FmtUnusedByte,
    FmtLsStringTableSize,
    FmtLsStringLength,
    FmtLsStringByte,
    FmtLsLanguage,
};

// Entry flags (EdidBlockEntry::entryFlags).
inline constexpr int32_t kRepeatWhileResult = 0x01;
inline constexpr int32_t kSelectorGated = 0x02; // taken when selector bit (entryFlags >> 4) & 0xF is set
inline constexpr int32_t kSkipOnResultBit2 = 0x04;
inline constexpr int32_t kSkipAfter = 0x08;

// One entry of an EDID block table; length 0 ends the table.
struct EdidBlockEntry
{
    uint32_t key;                 // block offset of the first byte; 0xFF: reached in sequence only
    int32_t length;               // data bytes
    const EdidFieldDesc *fields;
    EdidFormatter formatter;
    int32_t entryFlags;
    int32_t skip;
};
inline constexpr uint32_t kSequenceOnlyKey = 0xFF;

// One entry of an HDCP register table; length 0 ends the table.
struct HdcpRegisterEntry
{
    uint32_t offset;
    int32_t length;
    const EdidFieldDesc *fields;
    EdidFormatter formatter;
};

} // namespace jx::edid
