#pragma once
// The SD command and application-command names the SD/SDIO decoder prints after "CMD" or "ACMD"
// and the index (each begins with a colon: "CMD17:READ_SINGLE_BLOCK"; an index without a name
// gives ""). Generated at build time from the trigger editors' SD command list, so the two never
// drift apart; where the decoder's text differs from the list's title the name file keeps the
// decoder's text as an override. The list holds no application commands: the name file does.

#include <cstdint>

namespace jx::sd {

extern const char *const SdCommandNameTable[64];    // by command index 0-63
extern const char *const SdAppCommandNameTable[64]; // by application-command index 0-63

// One override: the index, the decoder's text ("" for none) and the list's title text (":" +
// text after " - "), null when the list has no entry for the index. Ends with index -1.
struct SdNameOverride {
    int32_t index;
    const char *name;
    const char *title;
};
extern const SdNameOverride SdCommandNameOverrides[];

// "" for an index out of range.
inline const char *SdCommandName(int index)
{
    return index < 0 || index > 63 ? "" : SdCommandNameTable[index];
}
inline const char *SdAppCommandName(int index)
{
    return index < 0 || index > 63 ? "" : SdAppCommandNameTable[index];
}

} // namespace jx::sd
