#pragma once
// The stream record an outside host hands to InitProc, DecodeProc and ReportProc: the plug-in
// delivers its records into the host's own storage through these callbacks.

#include <cstddef>
#include <cstdint>

extern "C" {

struct HostStreams {
    uint64_t user;                                                     // 0: passed back first
    void (*pfnDeclare)(uint64_t user, int32_t stream, int32_t elemSize); // 8
    void (*pfnClear)(uint64_t user, int32_t stream);                     // 16
    void (*pfnReset)(uint64_t user, int32_t stream);                     // 24
    // 32: optional read by index: address of element `index`, or null. Hosts that leave it null
    // get 0 for every read.
    const void *(*pfnGet)(uint64_t user, int32_t stream, int64_t index);
    int64_t (*pfnCount)(uint64_t user, int32_t stream);                  // 40: low 32 bits read, signed
    // 48: optional overwrite by index; null means the host keeps what was appended.
    void (*pfnSet)(uint64_t user, int32_t stream, int64_t index, const void *elem);
    void (*pfnAppend)(uint64_t user, int32_t stream, const void *elem);  // 56
    const void *(*pfnLast)(uint64_t user, int32_t stream);               // 64: null when empty
};

} // extern "C"

constexpr int32_t kHostStreamPositions = 0; // 8-byte sample positions
constexpr int32_t kHostStreamCodes = 1;     // 4-byte record codes

static_assert(sizeof(HostStreams) == 72);
static_assert(offsetof(HostStreams, pfnDeclare) == 8);
static_assert(offsetof(HostStreams, pfnClear) == 16);
static_assert(offsetof(HostStreams, pfnReset) == 24);
static_assert(offsetof(HostStreams, pfnGet) == 32);
static_assert(offsetof(HostStreams, pfnCount) == 40);
static_assert(offsetof(HostStreams, pfnSet) == 48);
static_assert(offsetof(HostStreams, pfnAppend) == 56);
static_assert(offsetof(HostStreams, pfnLast) == 64);
