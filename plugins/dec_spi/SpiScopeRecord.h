#pragma once
// The scope record an oscilloscope-side host hands to the Dso exports of the SPI plug-in: the
// wiring of the bus and, on return, the decoded records. Fields the plug-in does not use are
// carried as they are.

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct SpiScopeRecord {
    uint8_t reserved0[32];      // 0
    char szName[32];            // 32: out: "SPI Bus", also the report mapping's name
    uint8_t reserved64[4];      // 64
    uint64_t u64HostValue;      // 68: copied to _PLUGINCFG offset 168
    uint64_t u64SampleRate;     // 76: Hz
    int32_t iSamples;           // 84: samples in the host's buffer
    uint32_t *pCodes;           // 88: out: record codes, iCount entries
    uint32_t *pPositions;       // 96: out: low 32 bits of the sample positions
    void *pSpare;               // 104: DsoFreeRes frees the spare result buffer when set
    int32_t iCount;             // 112: out: entries
    const int32_t *pColumnWidths;    // 116: out: report column widths after the clock, ended by 0
    uint8_t reserved124[128];   // 124
    int32_t iClock;             // 252: clock channel
    int32_t iChipSelect;        // 256: chip-select channel
    int32_t iData;              // 260: SDA or SDI channel
    int32_t iSdo;               // 264: SDO channel
    int32_t iWires;             // 268: 2, 3 or 4
    int32_t iWordSize;          // 272: bits
    uint8_t bDataFalling;       // 276: SDA/SDI sampled on the falling edge
    uint8_t bSdoFalling;        // 277: SDO sampled on the falling edge
    uint8_t bCsActiveLow;       // 278
    uint8_t bMsbFirst;          // 279
    uint32_t dwGuard;           // 280: frame guard time (2 wires): the two 16-bit halves ORed
    uint8_t reserved284[992];   // 284
};
#pragma pack(pop)

static_assert(sizeof(SpiScopeRecord) == 1276);
static_assert(offsetof(SpiScopeRecord, szName) == 32);
static_assert(offsetof(SpiScopeRecord, u64HostValue) == 68);
static_assert(offsetof(SpiScopeRecord, u64SampleRate) == 76);
static_assert(offsetof(SpiScopeRecord, iSamples) == 84);
static_assert(offsetof(SpiScopeRecord, pCodes) == 88);
static_assert(offsetof(SpiScopeRecord, pPositions) == 96);
static_assert(offsetof(SpiScopeRecord, pSpare) == 104);
static_assert(offsetof(SpiScopeRecord, iCount) == 112);
static_assert(offsetof(SpiScopeRecord, pColumnWidths) == 116);
static_assert(offsetof(SpiScopeRecord, iClock) == 252);
static_assert(offsetof(SpiScopeRecord, iWires) == 268);
static_assert(offsetof(SpiScopeRecord, iWordSize) == 272);
static_assert(offsetof(SpiScopeRecord, bDataFalling) == 276);
static_assert(offsetof(SpiScopeRecord, bMsbFirst) == 279);
static_assert(offsetof(SpiScopeRecord, dwGuard) == 280);

extern "C" {
typedef int32_t (*PFN_DsoDllInfo)(char *name, int32_t *flag);
typedef int32_t (*PFN_DsoAnalysis)(SpiScopeRecord *record, const uint16_t *samples);
typedef int32_t (*PFN_DsoDataConv)(uint64_t value, char *text, int32_t size, bool group);
typedef int32_t (*PFN_DsoFreeRes)(SpiScopeRecord *record);
}
