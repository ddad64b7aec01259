#pragma once
// The description of the tokens on the CMD line of an SD, SDIO or eMMC bus that the trigger
// editors draw and edit: for every command and response the hardware trigger can match, its
// fields in transmission order. Pure constant data, generated at build time from the tables in
// common/tables/sd/data, so nothing runs at start-up.

#include <cstdint>

namespace jx::sd {

// Edit flags of a field (SdFieldDesc::flags). Neither SDF_BIN nor SDF_DEC: hexadecimal.
inline constexpr uint32_t SDF_BIN = 0x400;        // value shown and typed in binary
inline constexpr uint32_t SDF_DEC = 0x800;        // value shown and typed in decimal
inline constexpr uint32_t SDF_NOMATCH = 0x1000;   // left out of the trigger pattern (the end bit)
inline constexpr uint32_t SDF_TITLEDESC = 0x2000; // no description: the list entry's title stands in
inline constexpr uint32_t SDF_TITLENUM = 0x4000;  // the edit starts with the first number of the title
inline constexpr uint32_t SDF_NOMENU = 0x8000;    // no value menu: the user types the value
inline constexpr uint32_t SDF_FIXED = 0x10000;    // value is fixedText; the edit is read-only

// One field of a token or of a register group. An array of them ends with the all-zero record;
// readers stop at the first record whose name is null.
struct SdFieldDesc
{
    const char *name;               // shown in the description pane; may hold a line break
    const char *label;              // drawn above the bit cells; null widens the previous label
    int32_t width;                  // bits; for a group, the sum of its members' widths
    int32_t topBit;                 // most significant bit: token bits in a layout, register bits in a group
    const char *fixedText;          // "0"/"1", binary with "b" (SDF_BIN) or hexadecimal with "h"; only with SDF_FIXED
    const SdFieldDesc *members;     // non-null: a group, replaced by its members depth first
    const char *const *valueNames;  // null-terminated value menu, first entry the don't-care choice
    uint32_t flags;                 // SDF_* edit flags
    const char *description;        // help text under the name, or null
};

// One entry of a layout list: the combo-box text and the layout it opens.
struct SdLayoutEntry
{
    const char *title;
    const SdFieldDesc *layout;
};

} // namespace jx::sd
