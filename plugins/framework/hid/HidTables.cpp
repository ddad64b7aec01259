/*
 * Splits a report descriptor into items one byte at a time and turns HID descriptor fields into
 * display text. The walk keeps its place in the caller's ReportDescWalk, so bytes must arrive in
 * order and each descriptor needs its own state or a Reset. The prefix byte fixes an item's
 * length, and the texts are made once, when the last byte arrives. The field formatter keeps no
 * state and picks its formats from the table by row.
 */
#include "plugins/framework/hid/HidTables.h"

#include "plugins/framework/format/ValueFormat.h"

#include <cstdio>
#include <cstring>

namespace hid {

const HidDescField HidDescFieldTable[kHidDescFieldRows + 1] = {
    {"HID Descriptor Address(%s)", 2, ""},
    {"wHIDDescLength(%s)", 2, "%d bytes HID Descriptor"},
    {"bcdVersion(%s)", 2, "Compliant with Version 1.00"},
    {"wReportDescLength(%s)", 2, "%d bytes Report Descriptor"},
    {"wReportDescRegister(%s)", 2, "Identifier to read Report Descriptor"},
    {"wInputRegister(%s)", 2, "Identifier to read Input Report"},
    {"wMaxInputLength(%s)", 2, "%d bytes length field of Input Report"},
    {"wOutputRegister(%s)", 2, "Identifier to read Output Report"},
    {"wMaxOutputLength(%s)", 2, "%d bytes length field of Output Report"},
    {"wCommandRegister(%s)", 2, "Identifier for Command Register"},
    {"wDataRegister(%s)", 2, "Identifier for Data Register"},
    {"wVendorID(%s)", 2, "Vendor ID 0x%04X"},
    {"wProductID(%s)", 2, "Device ID %04X"},
    {"wVersionID(%s)", 2, "Version 1.%02X"},
    {"RESERVED(%s)", 2, "RESERVED"},
    {"RESERVED(%s)", 2, "RESERVED"},
    {nullptr, 0, nullptr},
};

bool WalkReportDescByte(ReportDescWalk &walk, uint8_t byte, int64_t position, HidItemDone *done)
{
    // A count of zero marks this byte as a prefix. An unknown prefix still gets a length from the
    // lookup, which keeps the walk in step with the items after it.
    if (walk.count == 0) {
        const HidItemLookup item = FindHidItem(byte);
        walk.prefix = byte;
        walk.length = item.length;
        walk.name = item.name;
        walk.namer = item.namer;
        walk.unknown = !item.found;
        walk.value = 0;
    } else {
        // For 26 FF 00, FF arrives at count 1 and is shifted by 0, then 00 at count 2 by 8, giving
        // 0x00FF. The cast keeps a fourth data byte of 0x80 or more from overflowing a signed int.
        walk.value |= uint32_t(byte) << (8 * (walk.count - 1));
    }
    ++walk.count;
    if (walk.count < walk.length)
        return false;

    walk.count = 0;
    if (done) {
        *done = HidItemDone();
        done->prefix = walk.prefix;
        done->value = walk.value;
        done->length = walk.length;
        done->name = walk.name ? walk.name : "";
        done->unknown = walk.unknown;
        done->position = position;
        // Descriptor texts are always hexadecimal, whatever radix the host shows values in.
        FormatValueDefault(walk.displayFlags, walk.prefix, 0, 8, done->prefixText, sizeof done->prefixText);
        // An item without data, such as C0, leaves both texts empty.
        if (walk.length > 1) {
            FormatValueDefault(walk.displayFlags, walk.value, 0, (walk.length - 1) * 8, done->dataText,
                               sizeof done->dataText);
            if (!NameHidItemValue(walk.namer, walk.value, done->valueText, sizeof done->valueText))
                std::snprintf(done->valueText, sizeof done->valueText, "%s", done->dataText);
        }
    }
    walk.unknown = false;
    return true;
}

bool FormatHidDescField(int32_t row, const char *raw, uint32_t value, char *label, size_t labelSize, char *info,
                        size_t infoSize)
{
    if (label && labelSize)
        label[0] = 0;
    if (info && infoSize)
        info[0] = 0;
    // The terminator row is refused too, because its formats are null.
    if (row < 0 || row >= kHidDescFieldRows)
        return false;
    const HidDescField &field = HidDescFieldTable[row];
    if (label && labelSize)
        std::snprintf(label, labelSize, field.label, raw ? raw : "");
    if (info && infoSize)
        std::snprintf(info, infoSize, field.info, value); // fixed texts ignore the value
    return true;
}

} // namespace hid
