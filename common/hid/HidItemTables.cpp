#include "common/hid/HidItemTables.h"

#include <cstdio>
#include <cstring>

namespace hid {

#define HID_ITEM(name, prefix, length, namer) {name, prefix, length, HidNamer::namer}
const HidItem HidItemTable[kHidItemRows + 1] = {
    HID_ITEM("USAGE_PAGE", 0x05, 2, UsagePage),        HID_ITEM("USAGE_PAGE", 0x06, 3, UsagePage),
    HID_ITEM("USAGE", 0x09, 2, Usage),                 HID_ITEM("USAGE_MINIMUM", 0x19, 2, Usage),
    HID_ITEM("USAGE_MAXIMUM", 0x29, 2, Usage),
    HID_ITEM("DESIGNATOR_INDEX", 0x39, 2, None),       HID_ITEM("DESIGNATOR_INDEX", 0x3A, 3, None),
    HID_ITEM("DESIGNATOR_INDEX", 0x3B, 5, None),       HID_ITEM("DESIGNATOR_MINIMUM", 0x49, 2, None),
    HID_ITEM("DESIGNATOR_MINIMUM", 0x4A, 3, None),     HID_ITEM("DESIGNATOR_MINIMUM", 0x4B, 5, None),
    HID_ITEM("DESIGNATOR_MAXIMUM", 0x59, 2, None),     HID_ITEM("DESIGNATOR_MAXIMUM", 0x5A, 3, None),
    HID_ITEM("DESIGNATOR_MAXIMUM", 0x5B, 5, None),     HID_ITEM("STRING_INDEX", 0x69, 2, None),
    HID_ITEM("STRING_INDEX", 0x6A, 3, None),           HID_ITEM("STRING_INDEX", 0x6B, 5, None),
    HID_ITEM("STRING_MINIMUM", 0x79, 2, None),         HID_ITEM("STRING_MINIMUM", 0x7A, 3, None),
    HID_ITEM("STRING_MINIMUM", 0x7B, 5, None),         HID_ITEM("STRING_MAXIMUM", 0x89, 2, None),
    HID_ITEM("STRING_MAXIMUM", 0x8A, 3, None),         HID_ITEM("STRING_MAXIMUM", 0x8B, 5, None),
    HID_ITEM("COLLECTION", 0xA1, 2, Collection),       HID_ITEM("END_COLLECTION", 0xC0, 1, None),
    HID_ITEM("INPUT", 0x81, 2, MainFlags),             HID_ITEM("INPUT", 0x82, 3, MainFlags),
    HID_ITEM("OUTPUT", 0x91, 2, MainFlags),            HID_ITEM("OUTPUT", 0x92, 3, MainFlags),
    HID_ITEM("FEATURE", 0xB1, 2, MainFlags),           HID_ITEM("FEATURE", 0xB2, 3, MainFlags),
    HID_ITEM("LOGICAL_MINIMUM", 0x15, 2, None),        HID_ITEM("LOGICAL_MINIMUM", 0x16, 3, None),
    HID_ITEM("LOGICAL_MINIMUM", 0x17, 5, None),        HID_ITEM("LOGICAL_MAXIMUM", 0x25, 2, None),
    HID_ITEM("LOGICAL_MAXIMUM", 0x26, 3, None),        HID_ITEM("LOGICAL_MAXIMUM", 0x27, 5, None),
    HID_ITEM("PHYSICAL_MINIMUM", 0x35, 2, None),       HID_ITEM("PHYSICAL_MINIMUM", 0x36, 3, None),
    HID_ITEM("PHYSICAL_MINIMUM", 0x37, 5, None),       HID_ITEM("PHYSICAL_MAXIMUM", 0x45, 2, None),
    HID_ITEM("PHYSICAL_MAXIMUM", 0x46, 3, None),       HID_ITEM("PHYSICAL_MAXIMUM", 0x47, 5, None),
    HID_ITEM("UNIT_EXPONENT", 0x55, 2, UnitExponent),  HID_ITEM("UNIT", 0x65, 2, Unit),
    HID_ITEM("UNIT", 0x66, 3, Unit),                   HID_ITEM("UNIT", 0x67, 5, Unit),
    HID_ITEM("REPORT_SIZE", 0x75, 2, None),            HID_ITEM("REPORT_SIZE", 0x76, 3, None),
    HID_ITEM("REPORT_SIZE", 0x77, 5, None),            HID_ITEM("REPORT_ID", 0x85, 2, ReportId),
    HID_ITEM("REPORT_COUNT", 0x95, 2, None),           HID_ITEM("REPORT_COUNT", 0x96, 3, None),
    HID_ITEM("REPORT_COUNT", 0x97, 5, None),           HID_ITEM("PUSH", 0xA4, 1, None),
    HID_ITEM("POP", 0xB4, 1, None),                    HID_ITEM("DELIMITER", 0xA9, 2, Delimiter),
    {nullptr, 0, 0, HidNamer::None},
};
#undef HID_ITEM

const HidValueName UsagePageNames[] = {
    {0x01, "Generic Desktop"}, {0x02, "Simulation Controls"}, {0x03, "VR Controls"}, {0x04, "Sports Controls"},
    {0x05, "Gaming Controls"}, {0x07, "Keyboard"}, {0x08, "LEDs"}, {0x09, "Button"}, {0x0A, "Ordinals"},
    {0x0B, "Telephony Devices"}, {0x0C, "Consumer Devices"}, {0x0D, "Digitizers"}, {0x10, "Unicode"},
    {0x14, "Alphnumeric Display"}, {0x80, "Monitor"}, {0x81, "Monitor Enumerated Values"},
    {0x82, "VESA Virtual Controls"}, {0x83, "VESA Command"}, {0x84, "Power Device"}, {0x85, "Battery System"},
    {0xFF00, "Vendor Defined Page 1"}, {0, nullptr},
};

// The Digitizers page's usages, used for every usage whatever page is current.
const HidValueName UsageNames[] = {
    {0x00, "Undefined"}, {0x01, "Digitizer"}, {0x02, "Pen"}, {0x03, "Light Pen"}, {0x04, "Touch Screen"},
    {0x05, "Touch Pad"}, {0x06, "White Board"}, {0x07, "Coordinate Measuring Machine"}, {0x08, "3-D Digitizer"},
    {0x09, "Stereo Plotter"}, {0x0A, "Articulated Arm"}, {0x0B, "Armature"}, {0x0C, "Multiple Point Digitizer"},
    {0x0D, "Free Space Wand"}, {0x0E, "Configuration"}, {0x20, "Stylus"}, {0x21, "Puck"}, {0x22, "Finger"},
    {0x30, "Tip Pressure"}, {0x31, "Barrel Pressure"}, {0x32, "In Range"}, {0x33, "Touch"}, {0x34, "Untouch"},
    {0x35, "Tap"}, {0x36, "Quality"}, {0x37, "Data Valid"}, {0x38, "Transducer Index"},
    {0x39, "Tablet Function Keys"}, {0x3A, "Program Change Keys"}, {0x3B, "Battery Strength"}, {0x3C, "Invert"},
    {0x3D, "X Tilt"}, {0x3E, "Y Tilt"}, {0x3F, "Azimuth"}, {0x40, "Altitude"}, {0x41, "Twist"},
    {0x42, "Tip Switch"}, {0x43, "Secondary Tip Switch"}, {0x44, "Barrel Switch"}, {0x45, "Eraser"},
    {0x46, "Tablet Pick"}, {0x47, "Confidence"}, {0x48, "Width"}, {0x49, "Height"}, {0x51, "Contact Identifier"},
    {0x52, "Input Mode"}, {0x53, "Device Identifier"}, {0x54, "Contact count"}, {0x55, "Contact Count Maximum"},
    {0x56, "Sacn Time"}, {0x57, "Surface switch"}, {0x58, "Button switch"}, {0x59, "Pad Type"},
    {0x60, "Latency Mode"}, {0, nullptr},
};

const HidValueName CollectionNames[] = {{0, "Physical"}, {1, "Application"}, {2, "Logical"}, {0, nullptr}};

const HidFlagName MainFlagNames[9] = {
    {0x001, "Dat,", "Cnst,"}, {0x002, "Ary,", "Var,"},   {0x004, "Abs,", "Rel,"},
    {0x008, "NWrap,", "Wrap,"}, {0x010, "Lin,", "NLin,"}, {0x020, "Prf,", "NPrf,"},
    {0x040, "NNull,", "Null,"}, {0x080, "NVol,", "Vol,"}, {0x100, "Bit,", "Buf,"},
};

const char *const UnitExponentNames[16] = {"0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",
                                           "-8", "-7", "-6", "-5", "-4", "-3", "-2", "-1"};

const HidValueName UnitNames[] = {
    {0x0, "None"}, {0x11, "SI Lin:Distance"}, {0x12, "SI Rot:Angular Pos"}, {0x13, "Eng Lin:Distance"},
    {0x14, "Eng Rot:Angular Pos"}, {0x101, "SI Lin:Mass"}, {0x1001, "SI Lin:Time"}, {0xF011, "SI Lin:Vel"},
    {0xF111, "SI Lin:Momentum"}, {0xE011, "SI Lin:Acceleration"}, {0xE111, "SI Lin:Force"},
    {0xE121, "SI Lin:Energy"}, {0xF0D121, "SI Lin:Volts"}, {0x100001, "SI Lin:Amps"}, {0xF001, "SI Lin:Hertz"},
    {0xD121, "SI Lin:Power"}, {0x10001, "SI Lin:Temperature"}, {0x101001, "SI Lin:Battery Capacity"},
    {0xF012, "SI Rot:Angular Vel"}, {0xE012, "SI Rot:Angular Aceel"}, {0x103, "Eng Lin:Mass"},
    {0x1003, "Eng Lin:Time"}, {0xF013, "Eng Lin:Vel"}, {0xE013, "Eng Lin:Acceleration"},
    {0xE113, "Eng Lin:Force"}, {0xE123, "Eng Lin:Energy"}, {0xF0D123, "Eng Lin:Volts"},
    {0x100003, "Eng Lin:Amps"}, {0xF003, "Eng Lin:Hertz"}, {0xD123, "Eng Lin:Power"},
    {0x10003, "Eng Lin:Temperature"}, {0x101003, "Eng Lin:Battrey Capacity"}, {0xF113, "Eng Lin:Momentum"},
    {0xF014, "Eng Rot:Angular Vel"}, {0xE014, "Eng Rot:Angular Accel"}, {0, nullptr},
};

const char *const DelimiterNames[2] = {"Close", "Open"};

namespace {

const char *lookUp(const HidValueName *table, uint32_t key)
{
    for (; table->text; ++table)
        if (table->key == key)
            return table->text;
    return nullptr;
}

bool put(char *text, size_t size, const char *value)
{
    if (!text || size == 0)
        return false;
    text[0] = 0;
    if (!value)
        return false;
    std::snprintf(text, size, "%s", value);
    return true;
}

} // namespace

HidItemLookup FindHidItem(uint8_t prefix)
{
    HidItemLookup found;
    for (const HidItem *row = HidItemTable; row->name; ++row) {
        if (row->prefix == prefix) {
            found.found = true;
            found.name = row->name;
            found.length = row->length;
            found.namer = row->namer;
            found.row = int32_t(row - HidItemTable);
            break;
        }
    }
    return found;
}

bool NameHidItemValue(HidNamer namer, uint32_t value, char *text, size_t size)
{
    switch (namer) {
    case HidNamer::UsagePage: return put(text, size, lookUp(UsagePageNames, value));
    case HidNamer::Usage: {
        const char *name = lookUp(UsageNames, value);
        return put(text, size, name ? name : "Vendor Usage");
    }
    case HidNamer::Collection: return put(text, size, lookUp(CollectionNames, value));
    case HidNamer::MainFlags: {
        char flags[80] = {};
        for (int32_t bit = 0; bit < 8; ++bit)
            std::strcat(flags, (value & MainFlagNames[bit].mask) ? MainFlagNames[bit].set : MainFlagNames[bit].clear);
        if (value & MainFlagNames[8].mask)
            std::strcat(flags, MainFlagNames[8].set);
        flags[std::strlen(flags) - 1] = 0; // the last comma
        return put(text, size, flags);
    }
    case HidNamer::UnitExponent: return put(text, size, UnitExponentNames[value & 0xF]);
    case HidNamer::Unit: return put(text, size, lookUp(UnitNames, value));
    case HidNamer::ReportId: return put(text, size, value == 0 ? "Reserved" : nullptr);
    case HidNamer::Delimiter: return put(text, size, DelimiterNames[value & 1]);
    case HidNamer::None: break;
    }
    return put(text, size, nullptr);
}

} // namespace hid
