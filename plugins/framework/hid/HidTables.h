#pragma once
// The HID descriptor's field rows and the walk that splits report-descriptor bytes into items
// (the item tables and their namers are common/hid's). Carried by both HID
// plug-ins (HID over I2C and HID over SPI); constant tables, searched linearly, each ended by a
// terminator row. The only state is the walk state its caller keeps.

#include "common/hid/HidItemTables.h"

#include <cstddef>
#include <cstdint>

namespace hid {

// One two-byte field of the HID descriptor. Row 0 is the register address a HID over I2C host
// writes before reading the descriptor; rows 1-15 are the 30-byte descriptor itself.
struct HidDescField {
    const char *label; // one "%s" for the field's raw bytes
    int32_t size;      // bytes (2); 0 ends the table
    const char *info;  // may hold one conversion for the field's little-endian value
};
constexpr int32_t kHidDescFieldRows = 16;
extern const HidDescField HidDescFieldTable[kHidDescFieldRows + 1];

// The walk over one report descriptor, kept by the caller across its bytes.
struct ReportDescWalk {
    int32_t count = 0;          // bytes of the current item seen so far
    uint8_t prefix = 0;         // the current item's prefix byte
    int32_t length = 0;         // the current item's length in bytes, prefix included
    const char *name = nullptr; // the current item's name (nullptr for an unknown prefix)
    HidNamer namer = HidNamer::None;
    uint32_t value = 0;         // data bytes so far, little-endian
    bool unknown = false;       // the current item's prefix is not in the table
    uint32_t displayFlags = 0;  // the host's display flags (Gray selections) for the value texts

    void Reset()
    {
        const uint32_t flags = displayFlags;
        *this = ReportDescWalk();
        displayFlags = flags;
    }
};

// One item the walk completed.
struct HidItemDone {
    uint8_t prefix = 0;
    uint32_t value = 0;
    int32_t length = 0;         // bytes, prefix included
    const char *name = "";      // "" for an unknown item
    bool unknown = false;
    int64_t position = 0;       // sample position of the byte that completed the item
    char prefixText[8] = {};    // the prefix in hexadecimal, two digits
    char dataText[16] = {};     // the data value in hexadecimal, 2 digits a data byte ("" without data)
    char valueText[64] = {};    // the namer's text, else dataText
};

// Feeds one byte; true when it completed an item, written to `done`.
bool WalkReportDescByte(ReportDescWalk &walk, uint8_t byte, int64_t position, HidItemDone *done);

// The label and information texts of a descriptor field; false for a row outside the table.
bool FormatHidDescField(int32_t row, const char *raw, uint32_t value, char *label, size_t labelSize, char *info,
                        size_t infoSize);

} // namespace hid
