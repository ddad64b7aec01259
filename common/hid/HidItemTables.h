#pragma once
// The HID report descriptor's short items: the 57 recognised prefix bytes with their names and
// lengths, the tables that name an item's value, and the search and naming over them. One copy
// for every reader of report descriptors (the HID decoder plug-ins and the protocol analyser's
// HID over I2C module); constant tables, searched linearly, each ended by a terminator row.

#include <cstddef>
#include <cstdint>

namespace hid {

// Which table names an item's data value.
enum class HidNamer : uint8_t { None, UsagePage, Usage, Collection, MainFlags, UnitExponent, Unit, ReportId, Delimiter };

// One recognised short-item prefix byte (tag, type and size bits together).
struct HidItem {
    const char *name;  // nullptr ends the table
    uint8_t prefix;
    uint8_t length;    // bytes including the prefix: 1, 2, 3 or 5
    HidNamer namer;
};
constexpr int32_t kHidItemRows = 57;
extern const HidItem HidItemTable[kHidItemRows + 1];

struct HidValueName {
    uint32_t key;
    const char *text; // nullptr ends the table
};
extern const HidValueName UsagePageNames[];
extern const HidValueName UsageNames[];
extern const HidValueName CollectionNames[];
extern const HidValueName UnitNames[];
struct HidFlagName {
    uint32_t mask;
    const char *clear;
    const char *set;
};
extern const HidFlagName MainFlagNames[9];
extern const char *const UnitExponentNames[16];
extern const char *const DelimiterNames[2];

struct HidItemLookup {
    bool found = false;
    const char *name = nullptr;
    int32_t length = 2; // an unknown prefix is taken with one data byte
    HidNamer namer = HidNamer::None;
    int32_t row = -1;   // the row's index in HidItemTable, -1 when not found
};
HidItemLookup FindHidItem(uint8_t prefix);

// The namer's text for a value; false (and an empty text) when the namer gives nothing.
bool NameHidItemValue(HidNamer namer, uint32_t value, char *text, size_t size);

} // namespace hid
