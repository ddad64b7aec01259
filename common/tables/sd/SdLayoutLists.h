#pragma once
// The four layout lists of the SD/SDIO/eMMC trigger editors and the ways the editors pick a
// layout from them. Each list ends with an entry whose title and layout are null.

#include "common/tables/sd/SdFieldDesc.h"

namespace jx::sd {

extern const SdLayoutEntry MmcResponseList[]; // selector 0
extern const SdLayoutEntry MmcCommandList[];  // selector 1
extern const SdLayoutEntry SdResponseList[];  // selector 2
extern const SdLayoutEntry SdCommandList[];   // selector 3

// Layouts that the editors treat specially or that every list shares.
extern const SdFieldDesc SdUserCommandLayout[]; // combo-box rows past the built-in entries
extern const SdFieldDesc SdFilterLayout[];      // "Filter": the command filter, known by identity
extern const SdFieldDesc User48Layout[];        // "User Defined(48bit)"
extern const SdFieldDesc User136Layout[];       // "User Defined(136bit)", response lists only

inline constexpr int kSdListCount = 4;

// 2 for SD and SDIO, 0 for eMMC, plus 1 when commands are edited.
constexpr int SdListSelector(bool sdBus, bool commands)
{
    return (sdBus ? 2 : 0) + (commands ? 1 : 0);
}

// The list of a selector 0-3, or null.
const SdLayoutEntry *SdLayoutList(int selector);

// Entries of a list before its end entry (0 for a null list).
int SdLayoutEntryCount(const SdLayoutEntry *list);

// The layout a combo-box row opens: the entry's layout below the list's entry count,
// SdUserCommandLayout for a later row (a user-defined command); null for a negative row or a
// selector out of range.
const SdFieldDesc *SdLayoutForRow(int selector, int row);

// The command filter is told apart by identity, never by its contents.
inline bool SdIsFilterLayout(const SdFieldDesc *layout)
{
    return layout == SdFilterLayout;
}

// A 136-bit token (R2 and the free 136-bit layout) by its first record's top bit.
inline bool SdIs136BitLayout(const SdFieldDesc *layout)
{
    return layout != nullptr && layout[0].name != nullptr && layout[0].topBit > 48;
}

// Pattern bytes of a token: 17 for a 136-bit token, else 6.
inline int SdTokenBytes(const SdFieldDesc *layout)
{
    return SdIs136BitLayout(layout) ? 17 : 6;
}

} // namespace jx::sd
