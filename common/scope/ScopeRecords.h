// The fixed-layout element records of the oscilloscope settings record: what the hardware
// library delivers per resolution mode, one simulated signal per channel, one digital display
// row and one bus decode. Their bytes cross libraries and files as they are, so every field is
// fixed-width and every size and offset is asserted below.
#pragma once

#include <cstddef>
#include <cstdint>

#if !defined(__BYTE_ORDER__) || __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "the scope records are little-endian byte images laid over host integers"
#endif

// One resolution mode of the instrument (element of CtrlPanelParam::listResolution).
struct ResolutionInfo
{
    int64_t i64MaxRate = 0;    // highest real sample rate (S/s)
    int64_t i64MaxRateEx = 0;  // highest interpolated rate (S/s)
    int32_t iAdcBits = 0;      // ADC bits of the mode
    int16_t sMaxChannels = 0;  // most switched-on channels per group the mode supports
    uint8_t ucFlags = 0;       // kRateDouble, kRateQuadruple
    uint8_t ucPad = 0;

    static constexpr uint8_t kRateDouble = 0x1;
    static constexpr uint8_t kRateQuadruple = 0x2;
};

// The simulated signal of one channel of a demo instrument.
struct DemoSignal
{
    int32_t iOn = 1;
    int32_t iKind = 0;                // waveform kind
    int64_t i64Frequency = 1000;      // Hz
    int64_t i64Amplitude = 1000000;   // µV
    int64_t i64Offset = 0;            // µV
};

// One digital display row: one channel as a logic trace, or several read together as a bus.
// Value-initialise it (LA_CH_SETTING row{}) or start from DefaultDigitalLine.
struct LA_CH_SETTING
{
    char name[32];        // row label, NUL-terminated
    uint8_t kind;         // kKindChannel or kKindBus; any other value draws nothing
    int8_t colorIndex;    // -1 white, else an index into the channel palette
    int8_t radix;         // bus text: 0 hex, 1 bin, 2 oct, 3 dec, 4 ASCII, 7 signed dec
    uint8_t flags;        // the digital entry dialog's flags; 0 on creation
    int8_t width;         // channels in the row (1 for a channel row)
    uint8_t channels[32]; // digital channel numbers; channels[k] gives bit k of a bus

    static constexpr uint8_t kKindChannel = 0;
    static constexpr uint8_t kKindBus = 1;
};
using DigitalLine = LA_CH_SETTING;

// One configured bus decode. Bytes 64 to 1231 belong to the decoder's own dialog; the rest is
// the oscilloscope program's. Value-initialise it (_BUS_DECODE_CFG cfg{}).
struct _BUS_DECODE_CFG
{
    char szDecodeName[64];     // decoder display name, NUL-terminated Latin-1
    uint16_t wDecoderWord;
    uint16_t wChCount;         // channels the decode uses (0: the decoder's own count)
    uint32_t uDecoderField;
    uint64_t u64SampleRate;
    uint32_t uParams[32];      // 16 pairs of decoder parameters
    uint32_t uChannelMap[256]; // 128 pairs
    char szBusName[32];        // row label, NUL-terminated Latin-1
    int8_t cColor;             // channel colour number, -1 none (white)
    uint8_t byFormat;          // display format as LA_CH_SETTING::radix
    uint8_t byRowFlags;        // bit 3: the user suspended the row
    uint8_t fAnalog;           // not 0: decodes analog channels through iThreshold
    int32_t iThreshold[16];    // mV at the probe tip, per analog channel
    uint8_t reserved[4];
};

static_assert(sizeof(ResolutionInfo) == 24);
static_assert(offsetof(ResolutionInfo, iAdcBits) == 16);
static_assert(offsetof(ResolutionInfo, sMaxChannels) == 20);
static_assert(offsetof(ResolutionInfo, ucFlags) == 22);
static_assert(sizeof(DemoSignal) == 32);
static_assert(sizeof(LA_CH_SETTING) == 69);
static_assert(offsetof(LA_CH_SETTING, kind) == 32);
static_assert(offsetof(LA_CH_SETTING, width) == 36);
static_assert(offsetof(LA_CH_SETTING, channels) == 37);
static_assert(sizeof(_BUS_DECODE_CFG) == 1336);
static_assert(offsetof(_BUS_DECODE_CFG, wChCount) == 66);
static_assert(offsetof(_BUS_DECODE_CFG, u64SampleRate) == 72);
static_assert(offsetof(_BUS_DECODE_CFG, uParams) == 80);
static_assert(offsetof(_BUS_DECODE_CFG, uChannelMap) == 208);
static_assert(offsetof(_BUS_DECODE_CFG, szBusName) == 1232);
static_assert(offsetof(_BUS_DECODE_CFG, cColor) == 1264);
static_assert(offsetof(_BUS_DECODE_CFG, byRowFlags) == 1266);
static_assert(offsetof(_BUS_DECODE_CFG, fAnalog) == 1267);
static_assert(offsetof(_BUS_DECODE_CFG, iThreshold) == 1268);

// The default digital row n: "D<n>" on channel n.
LA_CH_SETTING DefaultDigitalLine(int n);
