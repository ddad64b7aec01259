#pragma once
// What the host told the plug-in through SetMsgInfo, kept for the decoders (GetMsgInfo). One
// store per plug-in: plug-ins are loaded RTLD_LOCAL with hidden symbols, so each has its own.

#include <cstdint>

// The body of every plug-in's SetMsgInfo export.
void StoreMsgInfo(uint32_t type, const void *data);
// Returns what StoreMsgInfo kept, by the same type numbers.
bool GetMsgInfo(uint32_t type, void *data);
// The type-6 value, 0 when none was sent, -1 when it cannot be read.
int32_t GetHostValue6();
// Clears the store (tests, and a plug-in that is initialised again).
void ResetMsgStore();
