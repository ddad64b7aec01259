#pragma once
// The request an oscilloscope-side program hands to the Dso exports of the USB 1.1 plug-in: the
// inputs and options of the decode and, on return, the records. Fields the plug-in does not use
// are carried as they are.

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct UsbScopeRecord {
    uint8_t reserved0[32];        // 0
    char szName[32];              // 32: out: "USB1.1", also the report mapping's name
    uint8_t reserved64[4];        // 64
    uint64_t u64HostValue;        // 68: copied to _PLUGINCFG offset 168
    uint64_t u64SampleRate;       // 76: Hz
    int32_t iSamples;             // 84: samples in the program's buffer
    uint32_t *pCodes;             // 88: out: record codes (the scope code scheme), iCount entries
    uint32_t *pPositions;         // 96: out: low 32 bits of the records' start samples
    uint64_t pSpare;              // 104: non-zero: DsoFreeRes releases the spare buffer
    int32_t iCount;               // 112: out: entries, 0 when nothing was decoded
    const int32_t *pColumnWidths; // 116: out: report column widths after the clock, ended by 0
    uint8_t reserved124[128];     // 124
    int32_t iDPlus;               // 252: D+ input (bit of the sample word)
    int32_t iDMinus;              // 256: D- input
    int32_t iSpeed;               // 260: 0 automatic, 1 low speed, 2 full speed
    int32_t iBytesPerLine;        // 264: report bytes a line: 0 eight, else 16
    int32_t iMarkedPid;           // 268: marked PID index 0-9
    int32_t iFilter;              // 272: PID filter bits 0-9
    int32_t iFormat;              // 276: 0 hexadecimal, 1 decimal, 2 binary, 3 ASCII
    uint8_t reserved280[996];     // 280
};
#pragma pack(pop)

static_assert(sizeof(UsbScopeRecord) == 1276);
static_assert(offsetof(UsbScopeRecord, szName) == 32);
static_assert(offsetof(UsbScopeRecord, u64HostValue) == 68);
static_assert(offsetof(UsbScopeRecord, u64SampleRate) == 76);
static_assert(offsetof(UsbScopeRecord, iSamples) == 84);
static_assert(offsetof(UsbScopeRecord, pCodes) == 88);
static_assert(offsetof(UsbScopeRecord, pPositions) == 96);
static_assert(offsetof(UsbScopeRecord, pSpare) == 104);
static_assert(offsetof(UsbScopeRecord, iCount) == 112);
static_assert(offsetof(UsbScopeRecord, pColumnWidths) == 116);
static_assert(offsetof(UsbScopeRecord, iDPlus) == 252);
static_assert(offsetof(UsbScopeRecord, iFormat) == 276);

extern "C" {
typedef int32_t (*PFN_UsbDsoDllInfo)(char *name, int32_t *present);
typedef int32_t (*PFN_UsbDsoAnalysis)(UsbScopeRecord *record, const uint16_t *samples);
typedef int32_t (*PFN_UsbDsoDataConv)(uint32_t code, char *text, int32_t size);
typedef int32_t (*PFN_UsbDsoFreeRes)(UsbScopeRecord *record);
}
