/*
 * Holds the fixed table of patterns and hands it out in two ways: whole, for filling a list, and
 * by row number with a range check. A row pairs a value with a mask of the bits that count, and
 * the row number is what a match condition keeps as its choice. The table is constant and has
 * static storage, so returned pointers stay valid and callers must not free them.
 */
#include "core/triggers/protocol/hidi2c/HIDDescriptorChoices.h"

namespace jx::triggers {

namespace {

// Row order is part of the stored data: the condition entry keeps the row number, so moving or
// inserting a row changes what existing records select. The mask picks the bytes that count: row 1
// has value 1Eh under mask FFFFh, so byte 0 is 1Eh and byte 1 is 00h, while a mask of FFh covers
// byte 0 alone. The array size is fixed, so one initializer too few still compiles and leaves a
// last row with null text.
const HIDDescriptorChoice kChoices[kHIDDescriptorChoiceCount] = {
    {"XXh", 0x00000000u, 0x00000000u, false, 0},
    {"wHIDDescLength:HID Desc(001Eh)", 0x0000001Eu, 0x0000FFFFu, true, 0},
    {"--- Report Descriptor ---", 0xFFFFFFFFu, 0xFFFFFFFFu, false, 0},
    {"USAGE_PAGE (05h)", 0x05u, 0xFFu, false, 0},
    {"USAGE_PAGE (06h)", 0x06u, 0xFFu, false, 0},
    {"USAGE (09h)", 0x09u, 0xFFu, false, 0},
    {"USAGE_MINIMUM (19h)", 0x19u, 0xFFu, false, 0},
    {"USAGE_MAXIMUM (29h)", 0x29u, 0xFFu, false, 0},
    {"DESIGNATOR_INDEX (39h)", 0x39u, 0xFFu, false, 0},
    {"DESIGNATOR_INDEX (3Ah)", 0x3Au, 0xFFu, false, 0},
    {"DESIGNATOR_INDEX (3Bh)", 0x3Bu, 0xFFu, false, 0},
    {"DESIGNATOR_MINIMUM (49h)", 0x49u, 0xFFu, false, 0},
    {"DESIGNATOR_MINIMUM (4Ah)", 0x4Au, 0xFFu, false, 0},
    {"DESIGNATOR_MINIMUM (4Bh)", 0x4Bu, 0xFFu, false, 0},
    {"DESIGNATOR_MAXIMUM (59h)", 0x59u, 0xFFu, false, 0},
    {"DESIGNATOR_MAXIMUM (5Ah)", 0x5Au, 0xFFu, false, 0},
    {"DESIGNATOR_MAXIMUM (5Bh)", 0x5Bu, 0xFFu, false, 0},
    {"STRING_INDEX (69h)", 0x69u, 0xFFu, false, 0},
    {"STRING_INDEX (6Ah)", 0x6Au, 0xFFu, false, 0},
    {"STRING_INDEX (6Bh)", 0x6Bu, 0xFFu, false, 0},
    {"STRING_MINIMUM (79h)", 0x79u, 0xFFu, false, 0},
    {"STRING_MINIMUM (7Ah)", 0x7Au, 0xFFu, false, 0},
    {"STRING_MINIMUM (7Bh)", 0x7Bu, 0xFFu, false, 0},
    {"STRING_MAXIMUM (89h)", 0x89u, 0xFFu, false, 0},
    {"STRING_MAXIMUM (8Ah)", 0x8Au, 0xFFu, false, 0},
    {"STRING_MAXIMUM (8Bh)", 0x8Bu, 0xFFu, false, 0},
    {"COLLECTION (A1h)", 0xA1u, 0xFFu, false, 0},
    {"END_COLLECTION (C0h)", 0xC0u, 0xFFu, false, 0},
    {"INPUT (81h)", 0x81u, 0xFFu, false, 0},
    {"INPUT (82h)", 0x82u, 0xFFu, false, 0},
    {"OUTPUT (91h)", 0x91u, 0xFFu, false, 0},
    {"OUTPUT (92h)", 0x92u, 0xFFu, false, 0},
    {"FEATURE (B1h)", 0xB1u, 0xFFu, false, 0},
    {"FEATURE (B2h)", 0xB2u, 0xFFu, false, 0},
    {"LOGICAL_MINIMUM (15h)", 0x15u, 0xFFu, false, 0},
    {"LOGICAL_MINIMUM (16h)", 0x16u, 0xFFu, false, 0},
    {"LOGICAL_MINIMUM (17h)", 0x17u, 0xFFu, false, 0},
    {"LOGICAL_MAXIMUM (25h)", 0x25u, 0xFFu, false, 0},
    {"LOGICAL_MAXIMUM (26h)", 0x26u, 0xFFu, false, 0},
    {"LOGICAL_MAXIMUM (27h)", 0x27u, 0xFFu, false, 0},
    {"PHYSICAL_MINIMUM (35h)", 0x35u, 0xFFu, false, 0},
    {"PHYSICAL_MINIMUM (36h)", 0x36u, 0xFFu, false, 0},
    {"PHYSICAL_MINIMUM (37h)", 0x37u, 0xFFu, false, 0},
    {"PHYSICAL_MAXIMUM (45h)", 0x45u, 0xFFu, false, 0},
    {"PHYSICAL_MAXIMUM (46h)", 0x46u, 0xFFu, false, 0},
    {"PHYSICAL_MAXIMUM (47h)", 0x47u, 0xFFu, false, 0},
    {"UNIT_EXPONENT (55h)", 0x55u, 0xFFu, false, 0},
    {"UNIT (65h)", 0x65u, 0xFFu, false, 0},
    {"UNIT (66h)", 0x66u, 0xFFu, false, 0},
    {"UNIT (67h)", 0x67u, 0xFFu, false, 0},
    {"REPORT_SIZE (75h)", 0x75u, 0xFFu, false, 0},
    {"REPORT_SIZE (76h)", 0x76u, 0xFFu, false, 0},
    {"REPORT_SIZE (77h)", 0x77u, 0xFFu, false, 0},
    {"REPORT_ID (85h)", 0x85u, 0xFFu, false, 0},
    {"REPORT_COUNT (95h)", 0x95u, 0xFFu, false, 0},
    {"REPORT_COUNT (96h)", 0x96u, 0xFFu, false, 0},
    {"REPORT_COUNT (97h)", 0x97u, 0xFFu, false, 0},
    {"PUSH (A4h)", 0xA4u, 0xFFu, false, 0},
    {"POP (B4h)", 0xB4u, 0xFFu, false, 0},
    {"DELIMITER (A9h)", 0xA9u, 0xFFu, false, 0},
};

} // namespace

// Carries no length; callers loop up to kHIDDescriptorChoiceCount.
const HIDDescriptorChoice *HIDDescriptorChoices()
{
    return kChoices;
}

const HIDDescriptorChoice *FindHIDDescriptorChoice(int row)
{
    // The range test comes before the indexing, so -1, which a combo box reports for no selection,
    // gives null.
    return row >= 0 && row < kHIDDescriptorChoiceCount ? &kChoices[row] : nullptr;
}

} // namespace jx::triggers
