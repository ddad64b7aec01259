#pragma once
// Records the decode host exchanges with the waveform area and the project files: the label and
// cursor records it reads, the per-label setting record it applies, and the converted records
// and text rows it hands out. Layouts that cross files are fixed and asserted.

#include "common/labels/CHINFO.h"
#include "common/labels/CursorInfo.h"

#include <QString>

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
constexpr int kCursorTrigger = 19; // "T"

// The per-decode setting record that arrives with a decode label (390 bytes).
struct DecodeDataSetting {
    uint8_t hasSettings;     // 0: the settings words are present
    int32_t settings[32];    // 1
    uint8_t bitsMode;        // 129: 1 replace, 2 OR, else ignore
    uint16_t decoderBits;    // 130: _PLUGINCFG offset 404
    int16_t channels[128];   // 132: capture channel of inputs 0..127
    int16_t inputCount;      // 388
};
static_assert(sizeof(DecodeDataSetting) == 390);
static_assert(offsetof(DecodeDataSetting, bitsMode) == 129 && offsetof(DecodeDataSetting, channels) == 132);

// One text row for the export writers (88 bytes).
struct DECODE_DATA_LITE {
    uint8_t keep[8];   // 0: the writers' own flag; never touched here
    int64_t i64Start;  // 8: ps
    int64_t i64End;    // 16: ps
    char szText[64];   // 24: NUL-terminated
};
static_assert(sizeof(DECODE_DATA_LITE) == 88);
#pragma pack(pop)

// One converted record.
struct LA_DECODE_DATA {
    int64_t i64Time = 0;      // ps (DecodeDataCvt) or sample position (GetDecodeData)
    uint32_t crText = 0;      // COLORREF
    uint32_t crFill = 0;      // COLORREF
    QString text;
    bool noLabel = false;
    bool operator==(const LA_DECODE_DATA &o) const
    {
        return i64Time == o.i64Time && crText == o.crText && crFill == o.crFill && text == o.text && noLabel == o.noLabel;
    }
};

// Record-flag byte: group size in bits 0-4, bit 5 when the group has no label.
constexpr uint8_t kRecordGroupMask = 0x1F;
constexpr uint8_t kRecordNoLabel = 0x20;
constexpr int kRecordGroupMax = 31;
