#pragma once
// The eMMC command names the MMC decoder prints after "CMD" and the index (each begins with a
// colon: "CMD8:SEND_EXT_CSD"). Generated at build time from the trigger editors' eMMC command
// list, so the two never drift apart; where the decoder's text differs from the list's title the
// name file keeps the decoder's text as an override.

#include <cstdint>

namespace jx::sd {

extern const char *const MmcCommandNameTable[64];     // by command index 0-63
extern const char *const MmcCmd0VariantNameTable[2];  // CMD0 variant 1 (pre-idle) and 2 (boot initiation)

// One override: the index, the decoder's text and the list's title text (":" + text after " - "),
// null when the list has no entry for the index. Ends with index -1.
struct MmcNameOverride {
    int32_t index;
    const char *name;
    const char *title;
};
extern const MmcNameOverride MmcCommandNameOverrides[];

// Variant 0: the table entry of the index; 1 or 2: the CMD0 variant (the index is not read);
// "" for anything out of range.
inline const char *MmcCommandName(int index, int variant = 0)
{
    if (variant == 1 || variant == 2)
        return MmcCmd0VariantNameTable[variant - 1];
    if (variant != 0 || index < 0 || index > 63)
        return "";
    return MmcCommandNameTable[index];
}

} // namespace jx::sd
