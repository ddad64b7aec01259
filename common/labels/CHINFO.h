// One label row of the waveform view: a channel, a bus, a decode or a scope channel. The view's
// label table is an array of these; the panels that edit a label work on a copy and hand it back
// by pointer (LPCHINFO). The record owns its channel list, and a copy copies the list. Its 160
// bytes are also written byte for byte into the label store files, so the layout is fixed (the
// 8 bytes of the list pointer mean nothing in a stored record).
#pragma once

#include <cstddef>
#include <cstdint>

// Label kinds.
enum ChLabelKind : int32_t {
    kLabelSignal = 0,    // one logic channel
    kLabelGroup = 1,     // a parallel bus of logic channels
    kLabelDecode = 2,    // a decoder's row
    kLabelKind3 = 3,
    kLabelExtScope = 4,  // a channel of a stacked external oscilloscope
    kLabelScope = 5,     // a channel of the instrument's own oscilloscope ("DSO CH%d")
};

// Bits of CHINFO::uiFlags; the bits not named here belong to the waveform view.
constexpr uint32_t kChFlagMapped = 1u << 0;        // channels shown under their port names
constexpr uint32_t kChFlagExpanded = 1u << 1;      // members shown as sub-rows
constexpr uint32_t kChFlagInverse = 1u << 2;       // inverse display
constexpr uint32_t kChFlagSuspendDecode = 1u << 3; // decoding suspended
constexpr uint32_t kChFlagSwapped = 1u << 6;       // group members in swapped order
constexpr uint32_t kChFlagUserDefined = 1u << 7;   // group members chosen one by one
constexpr uint32_t kChFlagSyncHw = 1u << 9;        // scope settings follow the capture settings

// Channel numbers in a channel list: below 4096 a logic channel, 4096 + k channel k + 1 of an
// external oscilloscope, 8192 + k channel k of the built-in oscilloscope.
constexpr int32_t kExtScopeChannelBase = 0x1000;
constexpr int32_t kScopeChannelBase = 0x2000;

// Value display types (CHINFO::uiValueType).
enum ChValueType : uint32_t {
    kValueHex = 0,
    kValueDec = 1,
    kValueOct = 2,
    kValueBin = 3,
    kValueAscii = 4,
    kValueAnalog = 6,
    kValueAnalog2sComp = 7,
    kValue2sComp = 8,
};

struct CHINFO
{
    CHINFO();
    CHINFO(const CHINFO &other);
    CHINFO &operator=(const CHINFO &other);
    ~CHINFO();

    // Replaces the channel list by a copy of count entries of list (none for count <= 0).
    void SetChannels(const int32_t *list, int32_t count);
    // Entry i of the channel list, or fallback when the list has no such entry.
    int32_t Channel(int32_t i, int32_t fallback = -1) const;

    char szName[32];          // label name, UTF-8, NUL-terminated
    int32_t iType;            // ChLabelKind
    int32_t iChCount;         // entries of piChannel
    int32_t *piChannel;       // channel numbers, owned
    uint32_t uiColor;         // colour index 0..15
    int32_t iHeight;          // row height in pixels
    int32_t iDecodeIndex;     // position in the decoder display-name list, -1 none
    char szDecodeName[16];    // decoder name (the decoder list's key), Latin-1, NUL-terminated
    char szDisplayName[48];   // decoder display name, Latin-1, NUL-terminated
    uint32_t uiValueType;     // ChValueType
    uint32_t uiFlags;         // kChFlag... bits
    uint8_t reserved132[4];
    int64_t i64VoltDiv;       // volts per division, microvolts
    int32_t iOffset;          // vertical offset, tenths of a division
    uint8_t reserved148[12];
};
using LPCHINFO = CHINFO *;

static_assert(sizeof(CHINFO) == 160);
static_assert(offsetof(CHINFO, iType) == 32 && offsetof(CHINFO, iChCount) == 36 && offsetof(CHINFO, piChannel) == 40);
static_assert(offsetof(CHINFO, uiColor) == 48 && offsetof(CHINFO, iHeight) == 52 && offsetof(CHINFO, iDecodeIndex) == 56);
static_assert(offsetof(CHINFO, szDecodeName) == 60 && offsetof(CHINFO, szDisplayName) == 76);
static_assert(offsetof(CHINFO, uiValueType) == 124 && offsetof(CHINFO, uiFlags) == 128);
static_assert(offsetof(CHINFO, i64VoltDiv) == 136 && offsetof(CHINFO, iOffset) == 144);
