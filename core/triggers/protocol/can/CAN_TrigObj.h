#pragma once
// One CAN match condition (objects 0-7 of the CAN clause structure): an 11-bit or 29-bit
// identifier, up to eight data bytes at a data offset, or both, with don't-care bits. It encodes
// itself into its 27-byte entry at record offset 344 + 27 n and its trigger-mode byte at 113 + n,
// and owns the editor the clause dialog shows for it.

#include "core/triggers/clause/cTrigObj.h"

#include <cstdint>

class CAN_TrigObjWidget;

namespace jx::triggers::can {
constexpr int kDataBytes = 8;
constexpr int kMaxDataOffset = 63;
enum TrigMode : uint8_t
{
    kMode11Bit = 0,
    kMode29Bit = 1,
    kModeData = 2,
    kMode11BitData = 3,
    kMode29BitData = 4,
};
// Bits 13-15 of the entry's first word: compare the identifier, 29-bit identifier, compare data.
uint16_t CompareCode(uint8_t mode);
} // namespace jx::triggers::can

class CAN_TrigObj : public cTrigObj
{
    Q_OBJECT

public:
    // withEditor false: no editor widget.
    CAN_TrigObj(int32_t state, int32_t number, bool withEditor = true);

    // Storing takes the editor's contents first. A condition is enabled while it sits in a
    // state of the program.
    bool Encode(bool encode, jx::triggers::ClauseTrigRecord *record) override;
    void Reset() override;
    void UpdateEditor() override;

    CAN_TrigObjWidget *EditorWidget() const;

    // Bits 0-10 the base identifier (the first 11 bits on the bus), 11-28 the extension.
    uint32_t m_u32IdValue = 0;
    uint32_t m_u32IdMask = 0;
    uint8_t m_DataValue[jx::triggers::can::kDataBytes] = {};
    uint8_t m_DataMask[jx::triggers::can::kDataBytes] = {};
    uint8_t m_u8Mode = jx::triggers::can::kMode11Bit;
    uint8_t m_u8DataOffset = 0;   // 0 to 63
};
