#pragma once
// The request an oscilloscope-side program hands to the Dso exports of the CAN plug-in: the line,
// the rates and CAN FD, and, on return, the records. Fields the plug-in does not use are carried
// as they are.

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct CanScopeRecord {
    uint8_t reserved0[32];        // 0
    char szName[32];              // 32: out: "CAN Bus", also the report mapping's name
    uint8_t reserved64[4];        // 64
    uint64_t u64HostValue;        // 68: copied to _PLUGINCFG offset 168
    uint64_t u64SampleRate;       // 76: Hz
    int32_t iSamples;             // 84: samples in the program's buffer
    uint32_t *pCodes;             // 88: out: kind in bits 0-4, the value from bit 5 (Idle, Unknown: bit 31)
    uint32_t *pPositions;         // 96: out: low 32 bits of the records' start samples
    uint64_t pSpare;              // 104: non-zero: DsoFreeRes releases the spare buffer
    int32_t iCount;               // 112: out: entries, 0 when nothing was decoded
    const int32_t *pColumnWidths; // 116: out: report column widths after the clock, ended by 0
    uint8_t reserved124[128];     // 124
    int32_t iCanH;                // 252: non-zero: the line is CAN_H, else CAN_L(Rx)
    int32_t iNominalRate;         // 256: bit/s, 0 = detect
    uint8_t reserved260[36];      // 260
    int32_t iFd;                  // 296: non-zero: CAN FD
    int32_t iDataRate;            // 300: data-phase bit/s
    int32_t iIsoCrc;              // 304: non-zero: ISO CRC
    uint8_t reserved308[968];     // 308
};
#pragma pack(pop)

static_assert(sizeof(CanScopeRecord) == 1276);
static_assert(offsetof(CanScopeRecord, szName) == 32);
static_assert(offsetof(CanScopeRecord, u64HostValue) == 68);
static_assert(offsetof(CanScopeRecord, u64SampleRate) == 76);
static_assert(offsetof(CanScopeRecord, iSamples) == 84);
static_assert(offsetof(CanScopeRecord, pCodes) == 88);
static_assert(offsetof(CanScopeRecord, pPositions) == 96);
static_assert(offsetof(CanScopeRecord, pSpare) == 104);
static_assert(offsetof(CanScopeRecord, iCount) == 112);
static_assert(offsetof(CanScopeRecord, pColumnWidths) == 116);
static_assert(offsetof(CanScopeRecord, iCanH) == 252);
static_assert(offsetof(CanScopeRecord, iNominalRate) == 256);
static_assert(offsetof(CanScopeRecord, iFd) == 296);
static_assert(offsetof(CanScopeRecord, iDataRate) == 300);
static_assert(offsetof(CanScopeRecord, iIsoCrc) == 304);

extern "C" {
typedef int32_t (*PFN_CanDsoDllInfo)(char *name, int32_t *present);
typedef int32_t (*PFN_CanDsoAnalysis)(CanScopeRecord *record, const uint16_t *samples);
typedef int32_t (*PFN_CanDsoDataConv)(uint32_t code, char *text, int32_t size);
typedef int32_t (*PFN_CanDsoFreeRes)(CanScopeRecord *record);
}
