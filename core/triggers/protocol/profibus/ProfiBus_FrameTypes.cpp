/*
 * Holds the constant table that drives the frame condition form: per frame type, the fields in the
 * order they are shown, and where each editable one is stored. Lookups by index go through
 * ValidFrameType, so FrameTypeAt yields a valid entry for whatever index it is given.
 */
#include "core/triggers/protocol/profibus/ProfiBus_FrameTypes.h"

namespace jx::triggers::profibus {

namespace {

constexpr FrameField kSd1Fields[] = {
    {"DA", 1, FieldKind::Header, 0, nullptr}, {"SA", 1, FieldKind::Header, 1, nullptr},
    {"FC", 1, FieldKind::Header, 2, nullptr}, {"FCS", 1, FieldKind::Display, 0, nullptr},
    {"EDH", 1, FieldKind::Display, 0, "16h"},
};
// The position in the list sets the display order, while the fourth value sets the header byte
// stored: DA is shown fourth but is header byte 0.
constexpr FrameField kSd2Fields[] = {
    {"LE", 1, FieldKind::Display, 0, nullptr},   {"LEr", 1, FieldKind::Display, 0, nullptr},
    {"SD2", 1, FieldKind::Display, 0, "68h"},    {"DA", 1, FieldKind::Header, 0, nullptr},
    {"SA", 1, FieldKind::Header, 1, nullptr},    {"FC", 1, FieldKind::Header, 2, nullptr},
    {"DSAP", 1, FieldKind::Header, 3, nullptr},  {"SSAP", 1, FieldKind::Header, 4, nullptr},
    {"DU", kDataBytes, FieldKind::Data, 0, nullptr}, {"FCS", 1, FieldKind::Display, 0, nullptr},
    {"EDH", 1, FieldKind::Display, 0, "16h"},
};
constexpr FrameField kSd3Fields[] = {
    {"DA", 1, FieldKind::Header, 0, nullptr},        {"SA", 1, FieldKind::Header, 1, nullptr},
    {"FC", 1, FieldKind::Header, 2, nullptr},        {"DU", kDataBytes, FieldKind::Data, 0, nullptr},
    {"FCS", 1, FieldKind::Display, 0, nullptr},      {"EDH", 1, FieldKind::Display, 0, "16h"},
};
constexpr FrameField kSd4Fields[] = {
    {"DA", 1, FieldKind::Header, 0, nullptr},
    {"SA", 1, FieldKind::Header, 1, nullptr},
    {"EDH", 1, FieldKind::Display, 0, "16h"},
};

// The counts are written by hand and must match the arrays: kSd2Fields has 11 fields, 5 of them
// Header. SC has a null field list, and its count of 0 keeps loops from touching it.
constexpr FrameType kFrameTypes[kFrameTypeCount] = {
    {"SD1", 0x10, kSd1Fields, 5, 3, false},
    {"SD2", 0x68, kSd2Fields, 11, 5, true},
    {"SD3", 0xA2, kSd3Fields, 6, 3, true},
    {"SD4", 0xDC, kSd4Fields, 3, 2, false},
    {"SC", 0xE5, nullptr, 0, 0, false},
};

} // namespace

int ValidFrameType(int index)
{
    // Both -1, a combo box's index without a selection, and 5 become 0.
    return index >= 0 && index < kFrameTypeCount ? index : 0;
}

const FrameType &FrameTypeAt(int index)
{
    return kFrameTypes[ValidFrameType(index)];
}

} // namespace jx::triggers::profibus
