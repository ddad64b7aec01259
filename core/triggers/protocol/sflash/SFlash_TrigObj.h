#pragma once
// One serial-flash transaction condition (objects 0-7 of the serial-flash clause structure): the
// line mode of the command, address and data phases, the command byte(s), the address, dummy
// cycles and up to four data bytes at an offset, each phase equal or not equal to its values.
// It encodes itself into its condition entry and six side bytes, and owns the editor the clause
// dialog shows for it.
//
// Analyser entry (47 bytes at record byte 380 + 47 k): 0-1 not written; 2 not-equal flags (bits
// 0-2) and the address mode one-hot (3-7); 3 command mode one-hot, bit 5 octal command with data
// out; 4 data mode one-hot, bit 5 DTR, 6 fixed offset, 7 data out; 5-8 command A/B value and
// mask; 9 command and address cycles; 10-17 address value and mask (split over 10/11 and 29/30
// with DTR); 18-19 end count; 20-27 data (stream A with DTR); 28 DTR address cycles; 29-36 the
// DTR address halves; 37-38 second end count; 39-46 stream B.
// The oscilloscope program's entry (43 bytes at 380 + 43 k) lacks bytes 0-1 and keeps each end
// count in one byte; its data offset has no high byte.
// Side bytes: 124 + k dummy cycles, 132 + k address width, 140 + k offset low, 148 + k mirror
// byte (bit 0) and first data byte in stream B (bit 1), 156 + k data byte count, 164 + k offset
// high (analyser only).

#include "core/triggers/clause/cTrigObj.h"

#include <cstdint>

class SFlash_TrigObjWidget;

namespace jx::triggers::sflash {
constexpr int kConditionOffset = 380;
constexpr int kAnalyserEntrySize = 47;
constexpr int kScopeEntrySize = 43;
constexpr int kDummyOffset = 124;
constexpr int kAddrWidthOffset = 132;
constexpr int kDataOffsetLow = 140;
constexpr int kMirrorOffset = 148;
constexpr int kDataCountOffset = 156;
constexpr int kDataOffsetHigh = 164;
constexpr int kEnableOffset = 231;
constexpr int kDataBytes = 4;

// The two programs' condition layouts.
enum class SFlashLayout
{
    Analyser,   // 47-byte entries, 16-bit end counts and offsets
    Scope,      // 43-byte entries, 8-bit end counts and offsets
};
int EntrySize(SFlashLayout layout);

enum LineMode : uint8_t { kNone = 0, kSingle = 1, kDual = 2, kQuad = 3, kOctal = 4 };
// Data lines of a mode: 1, 2, 4, 8 for single ... octal (and 1 for none).
int LineCount(int mode);
} // namespace jx::triggers::sflash

class SFlash_TrigObj : public cTrigObj
{
    Q_OBJECT

public:
    // withEditor false: no editor widget (record tests, the fuzz target).
    SFlash_TrigObj(int32_t state, int32_t number, bool withEditor = true,
                   jx::triggers::sflash::SFlashLayout layout = jx::triggers::sflash::SFlashLayout::Analyser);
    ~SFlash_TrigObj() override;

    // Storing takes the editor's contents first.
    bool Encode(bool encode, jx::triggers::ClauseTrigRecord *record) override;
    void HideEditor() override;
    void Reset() override;
    void UpdateEditor() override;

    SFlash_TrigObjWidget *EditorWidget() const;
    jx::triggers::sflash::SFlashLayout Layout() const { return m_Layout; }

    uint8_t m_u8CmdNotEqual = 0;
    uint8_t m_u8AddrNotEqual = 0;
    uint8_t m_u8DataNotEqual = 0;
    uint8_t m_u8AddrMode = 0;     // LineMode
    uint8_t m_u8DTR = 0;
    uint8_t m_u8CmdMode = 0;
    uint8_t m_u8DataMode = 0;
    uint8_t m_u8FixedOffset = 0;
    uint8_t m_u8DataOut = 0;      // 0 In, 1 Out
    uint8_t m_u8CmdAValue = 0, m_u8CmdAMask = 0, m_u8CmdBValue = 0, m_u8CmdBMask = 0;
    uint32_t m_u32AddrValue = 0, m_u32AddrMask = 0;
    uint16_t m_u16DataOffset = 0; // bytes
    uint8_t m_DataValue[jx::triggers::sflash::kDataBytes] = {};
    uint8_t m_DataMask[jx::triggers::sflash::kDataBytes] = {};
    int32_t m_iDummyCycles = 0;   // 0 ... 24
    int32_t m_iAddrWidth = 0;     // 8, 16, 24 or 32
    uint8_t m_u8MirrorByte = 0;

private:
    jx::triggers::sflash::SFlashLayout m_Layout;
};
