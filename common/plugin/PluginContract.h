#pragma once
// The binary records a decode host and a decoder plug-in exchange. Host and plug-ins are built
// apart, so every offset and width below is binding (little-endian, natural x64 alignment) and
// is checked at compile time.

#include <cstddef>
#include <cstdint>

// The one identity word every host of the suite presets at _JXPLUGIN offset 40 before it asks a
// plug-in to describe itself ("JXHOST01" read as little-endian bytes).
constexpr uint64_t kJxHostIdentityWord = 0x313054534F48584Aull;

// Interface version and record sizes.
constexpr uint32_t kJxPluginVersion = 512;
constexpr uint32_t kJxPluginInfoSize = 176;
constexpr uint32_t kPluginCfgSize = 1952;
constexpr uint32_t kDecodeQuickSetSize = 88;

// Capability flags of _JXPLUGIN offset 8. The hosts read bits 30 and 7; the other bits are set as
// the plug-ins have always set them, and no host of the suite reads them.
constexpr uint32_t kPluginFlagReportCallback = 0x40000000; // lines may go through the host's line callback
constexpr uint32_t kPluginFlagColouredReport = 0x80;       // report lines carry colour prefixes
constexpr uint32_t kPluginFlagStandard = 0x1C;             // bits 2-4, set by every plug-in that reports
constexpr uint32_t kPluginFlagBit6 = 0x40;                 // set by about half of the plug-ins
constexpr uint32_t kPluginFlagBit5 = 0x20;                 // bits 5 and 0: the XY plug-in's
constexpr uint32_t kPluginFlagBit0 = 0x01;
// The flags of a plug-in whose coloured report lines may go through the line callback.
constexpr uint32_t kPluginFlagsReporting = kPluginFlagReportCallback | kPluginFlagColouredReport | kPluginFlagStandard;

// Extended-request word of DECODE_QUICKSET offset 0 (the upper 16 bits are what counts).
constexpr uint32_t kQuickSetExtendedRequest = 0x96940000;

// Display and control flags of _PLUGINCFG offset 156.
enum PluginCfgFlag : uint32_t {
    kCfgGray = 0x1,             // show values in Gray code
    kCfgRecordList = 0x2,       // the DataConv argument is a record list
    kCfgNoExpand = 0x4,         // records cannot be expanded in the host's views
    kCfgGrayToBinary = 0x8,     // values are Gray code to be shown as binary
    kCfgDsoChannels = 0x100,    // inputs are oscilloscope channels (labels count from 1)
    kCfgNoReport = 0x200,       // write no report
    kCfgValueOnly = 0x400,      // labels carry the value only
    kCfgPortShift = 0x800,      // port letters start one letter later
    kCfgPortLabels = 0x1000,    // channels labelled by port letter and bit
    kCfgDrawsItself = 0x8000,   // the plug-in draws its decode row through DrawItQ
};

// Display radix of _PLUGINCFG offset 152.
enum PluginRadix : uint32_t { kRadixHex = 0, kRadixDec = 1, kRadixOct = 2, kRadixBin = 3, kRadixAscii = 4 };

extern "C" {

// Sample access: writes the 16-byte sample word valid at the index and returns the index at which
// the next stored change begins, or -1 in the last run (or outside the capture, where only the
// first 8 bytes are zeroed).
typedef int64_t (*PluginSampleAccessFn)(int64_t index, uint8_t *word16);

// Data check: bit 0 of the result set when there is nothing to decode. The host reads no
// argument; plug-ins pass whatever they hold (decoder object, settings, a flag).
typedef uint32_t (*PluginDataCheckFn)(void *a, void *b, intptr_t c);

// Report lines: appends count bytes to the host's report buffer; (nullptr, 0) ends the report.
typedef bool (*PluginReportLineFn)(const char *bytes, uint32_t count);

struct _JXPLUGIN {
    uint32_t dwSize;         // 0: record size, 176
    uint32_t dwVersion;      // 4: interface version, 512
    uint32_t dwFlags;        // 8: capability flags (kPluginFlag...)
    uint32_t dwInputs;       // 12: number of input channels the decoder takes
    int32_t iSecondary;      // 16: secondary count, not interpreted by the hosts
    char szName[16];         // 20: short name, NUL-terminated; the host's key for the decoder
    uint8_t reserved36[4];   // 36
    uint64_t u64Identity;    // 40: in: host identity word; out: column-width table address (or as in, or 0)
    uint8_t reserved48[128]; // 48
};

struct _PLUGINCFG {
    uint32_t dwSize;                  // 0: 1952
    uint8_t reserved4[20];            // 4
    PluginSampleAccessFn pfnSample;   // 24: sample access, set by the host
    PluginDataCheckFn pfnDataCheck;   // 32: data check, set by the host
    PluginReportLineFn pfnReportLine; // 40: report-line callback or null
    uint8_t reserved48[32];           // 48
    uint32_t dwMaxCh;                 // 80: channels the settings dialogs offer
    uint8_t reserved84[4];            // 84
    uint64_t u64ChangeCount;          // 88: stored changes of the capture, 0 without capture
    int64_t i64Marks[7];              // 96: [0] capture end, [1] trigger cursor, [2..6] cursors A..E (samples)
    uint32_t dwRadix;                 // 152: display radix (PluginRadix)
    uint32_t dwFlags;                 // 156: display and control flags (PluginCfgFlag)
    uint32_t dwInputCount;            // 160: inputs in use (0: take _JXPLUGIN +12)
    uint8_t reserved164[4];           // 164
    uint64_t u64Reserved168;          // 168
    uint64_t u64Reserved176;          // 176
    int64_t i64First;                 // 184: first sample of the decode range
    int64_t i64Last;                  // 192: last sample of the decode range, 0 = capture end
    uint32_t dwLabelColor;            // 200: colour index of the host's decode label
    uint32_t dwFour;                  // 204: 4, set by the host at creation
    int64_t i64TriggerTs;             // 208: trigger time stamp in ps
    uint64_t u64Continue;             // 216: nonzero: report passes run until the stop word
    uint8_t reserved224[24];          // 224
    int32_t iDlgResult;               // 248: ConfigDialog result, 1 accepted, 2 cancelled
    uint32_t dwHostWord252;           // 252: host word, 0 before a decode
    uint64_t u64SampleRate;           // 256: samples per second
    char szReportName[32];            // 264: report mapping name; empty = no report
    uint32_t *pCodes;                 // 296: out: record codes published by Analysis
    int64_t *pPositions;              // 304: out: sample positions published by Analysis
    uint8_t reserved312[12];          // 312
    uint32_t dwLabelTextColor;        // 324: out of DataConv: text colour (COLORREF)
    uint32_t dwLabelFillColor;        // 328: out of DataConv: fill colour (COLORREF)
    uint32_t dwLabelStyle;            // 332: out of DataConv: 24 when colours were set
    uint8_t reserved336[64];          // 336
    uint32_t dwHostWord400;           // 400: host word, 0 before a decode
    uint16_t wDecoderFlags;           // 404: bit 0: settings stored before; others decoder-specific
    uint8_t reserved406[2];           // 406
    int32_t iChannelMap[256];         // 408: capture channel feeding each input
    uint8_t reserved1432[256];        // 1432
    uint32_t dwSettings[32];          // 1688: decoder settings words
    uint8_t reserved1816[32];         // 1816
    int32_t iProgress;                // 1848: progress per mille (shared word, atomic access)
    uint8_t reserved1852[4];          // 1852
    uint32_t *pStopWord;              // 1856: host's stop word (shared word, atomic access)
    uint8_t reserved1864[72];         // 1864
    uint32_t *pHostCodes;             // 1936: host's copy of the last codes
    int64_t *pHostPositions;          // 1944: host's copy of the last positions
};

struct DECODE_QUICKSET {
    uint32_t dwChannels;      // 0: in: request word; out: channels the quick set-up assigns
    uint32_t dwThreshold;     // 4: logic threshold for every channel group
    uint64_t u64SampleRate;   // 8: sample rate to select, 0 = keep the host's
    int32_t iRailCount;       // 16: extended: number of rail names (0..7)
    uint32_t dwAnalogValue;   // 20: extended: analog value (x 1000 by the host)
    char szRails[7][8];       // 24: extended: rail names
    uint8_t reserved80[8];    // 80
};

} // extern "C"

// The progress word and the stop word are shared between the host's threads and the decode
// thread; both sides use these accessors.
inline int32_t PluginLoadProgress(const _PLUGINCFG *cfg)
{
    return __atomic_load_n(&cfg->iProgress, __ATOMIC_RELAXED);
}
inline void PluginStoreProgress(_PLUGINCFG *cfg, int32_t value)
{
    __atomic_store_n(&cfg->iProgress, value, __ATOMIC_RELAXED);
}
inline bool PluginStopRequested(const _PLUGINCFG *cfg)
{
    const uint32_t *stop = cfg->pStopWord;
    return stop && __atomic_load_n(stop, __ATOMIC_RELAXED) != 0;
}
inline uint32_t PluginLoadStopWord(const uint32_t *stop)
{
    return stop ? __atomic_load_n(stop, __ATOMIC_RELAXED) : 0;
}
inline void PluginStoreStopWord(uint32_t *stop, uint32_t value)
{
    if (stop)
        __atomic_store_n(stop, value, __ATOMIC_RELAXED);
}

#define JX_CHECK_FIELD(rec, field, off) static_assert(offsetof(rec, field) == (off), #rec "." #field)
static_assert(sizeof(void *) == 8, "the plug-in contract is a 64-bit layout");

static_assert(sizeof(_JXPLUGIN) == 176);
JX_CHECK_FIELD(_JXPLUGIN, dwVersion, 4);
JX_CHECK_FIELD(_JXPLUGIN, dwFlags, 8);
JX_CHECK_FIELD(_JXPLUGIN, dwInputs, 12);
JX_CHECK_FIELD(_JXPLUGIN, iSecondary, 16);
JX_CHECK_FIELD(_JXPLUGIN, szName, 20);
JX_CHECK_FIELD(_JXPLUGIN, u64Identity, 40);
JX_CHECK_FIELD(_JXPLUGIN, reserved48, 48);

static_assert(sizeof(_PLUGINCFG) == 1952);
JX_CHECK_FIELD(_PLUGINCFG, pfnSample, 24);
JX_CHECK_FIELD(_PLUGINCFG, pfnDataCheck, 32);
JX_CHECK_FIELD(_PLUGINCFG, pfnReportLine, 40);
JX_CHECK_FIELD(_PLUGINCFG, dwMaxCh, 80);
JX_CHECK_FIELD(_PLUGINCFG, u64ChangeCount, 88);
JX_CHECK_FIELD(_PLUGINCFG, i64Marks, 96);
JX_CHECK_FIELD(_PLUGINCFG, dwRadix, 152);
JX_CHECK_FIELD(_PLUGINCFG, dwFlags, 156);
JX_CHECK_FIELD(_PLUGINCFG, dwInputCount, 160);
JX_CHECK_FIELD(_PLUGINCFG, u64Reserved168, 168);
JX_CHECK_FIELD(_PLUGINCFG, i64First, 184);
JX_CHECK_FIELD(_PLUGINCFG, i64Last, 192);
JX_CHECK_FIELD(_PLUGINCFG, dwLabelColor, 200);
JX_CHECK_FIELD(_PLUGINCFG, dwFour, 204);
JX_CHECK_FIELD(_PLUGINCFG, i64TriggerTs, 208);
JX_CHECK_FIELD(_PLUGINCFG, u64Continue, 216);
JX_CHECK_FIELD(_PLUGINCFG, iDlgResult, 248);
JX_CHECK_FIELD(_PLUGINCFG, dwHostWord252, 252);
JX_CHECK_FIELD(_PLUGINCFG, u64SampleRate, 256);
JX_CHECK_FIELD(_PLUGINCFG, szReportName, 264);
JX_CHECK_FIELD(_PLUGINCFG, pCodes, 296);
JX_CHECK_FIELD(_PLUGINCFG, pPositions, 304);
JX_CHECK_FIELD(_PLUGINCFG, dwLabelTextColor, 324);
JX_CHECK_FIELD(_PLUGINCFG, dwLabelFillColor, 328);
JX_CHECK_FIELD(_PLUGINCFG, dwLabelStyle, 332);
JX_CHECK_FIELD(_PLUGINCFG, dwHostWord400, 400);
JX_CHECK_FIELD(_PLUGINCFG, wDecoderFlags, 404);
JX_CHECK_FIELD(_PLUGINCFG, iChannelMap, 408);
JX_CHECK_FIELD(_PLUGINCFG, reserved1432, 1432);
JX_CHECK_FIELD(_PLUGINCFG, dwSettings, 1688);
JX_CHECK_FIELD(_PLUGINCFG, iProgress, 1848);
JX_CHECK_FIELD(_PLUGINCFG, pStopWord, 1856);
JX_CHECK_FIELD(_PLUGINCFG, pHostCodes, 1936);
JX_CHECK_FIELD(_PLUGINCFG, pHostPositions, 1944);

static_assert(sizeof(DECODE_QUICKSET) == 88);
JX_CHECK_FIELD(DECODE_QUICKSET, dwThreshold, 4);
JX_CHECK_FIELD(DECODE_QUICKSET, u64SampleRate, 8);
JX_CHECK_FIELD(DECODE_QUICKSET, iRailCount, 16);
JX_CHECK_FIELD(DECODE_QUICKSET, dwAnalogValue, 20);
JX_CHECK_FIELD(DECODE_QUICKSET, szRails, 24);
JX_CHECK_FIELD(DECODE_QUICKSET, reserved80, 80);
