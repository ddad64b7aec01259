#pragma once
// The table of the 29 built-in protocol modules. Ids, product flags and which optional slots a
// module fills are fixed here; each module family registers its row of operations for its id at
// start-up. An id whose module has not registered counts as not in the table.

#include "apps/mixscope/protocol/session/PAProtocolEntry.h"

#include <cstdint>

constexpr int kPAProtocolCount = 29;

struct PAProtocolFixed
{
    uint32_t id;
    uint32_t productFlags;
    uint32_t optionalSlots;   // PAOptionalSlot bits the module fills
    const char *name;
};

// The fixed data of entry i (0 to 28); entry 29 is all zero.
const PAProtocolFixed &PAProtocolFixedEntry(int i);

// Registers a module's row for its id: the fixed product flags are taken, empty mandatory slots
// that have a shared default get it, and the optional slots are kept exactly as the fixed data
// lists them. False (nothing registered) for an id that is not a built-in one, a missing
// mandatory operation without a default, or an optional slot that the fixed data does not list
// (or one it lists left empty). A second registration replaces the first.
bool PARegisterProtocolModule(uint32_t id, const PAProtocolOps &ops);
// Forgets a registration (tests).
void PAUnregisterProtocolModule(uint32_t id);

// Index of the registered entry of id, -1 when none.
int PAFindProtocolEntry(uint32_t id);
// The entry at index i (0 to 28, else the all-zero terminator).
const PAProtocolEntry &PAProtocolTableEntry(int i);

// Whether id is registered and offered under the product mask.
bool PAProtocolOffered(uint32_t id, uint32_t productMask);
