#pragma once
// One 10BASE-T1S match condition (objects 0-7 of the 10BASE-T1S clause structure, or the one
// condition of the single-condition dialog): destination and source address, EtherType/Length
// and up to eight data bytes at an offset, each byte a value with a mask. It encodes itself into
// its 52-byte entry at record offset 344 + 52 n and owns the editor shown for it.

#include "core/triggers/protocol/dali/ConditionFamily.h"

#include <cstdint>

class XBaseT1S_TrigObjWidget;

namespace jx::triggers::t1s {
constexpr int kAddressBytes = 6;
constexpr int kDataBytes = 8;
constexpr int kMaxDataOffset = 1499;
constexpr int kIpv4Offset = 12;       // the IPv4 source and destination addresses in the frame
constexpr uint8_t kDataRaw = 0;
constexpr uint8_t kDataIpv4 = 1;

// Offsets inside a condition entry.
namespace entry {
constexpr int kReserved = 3;          // 3-4, written as zero
constexpr int kDestValue = 5;
constexpr int kDestMask = 11;
constexpr int kSourceValue = 17;
constexpr int kSourceMask = 23;
constexpr int kTypeValue = 29;
constexpr int kTypeMask = 31;
constexpr int kOffsetLow = 33;
constexpr int kOffsetHigh = 34;       // bits 0-2 offset bits 8-10, bit 7 offset enabled
constexpr int kCount = 35;            // bits 0-3 data bytes with a mask
constexpr int kDataValue = 36;
constexpr int kDataMask = 44;
constexpr uint8_t kOffsetEnabled = 0x80;
} // namespace entry
} // namespace jx::triggers::t1s

class XBaseT1S_TrigObj : public jx::triggers::EditedCondition<XBaseT1S_TrigObjWidget>
{
    Q_OBJECT

public:
    // withEditor false: no editor widget.
    XBaseT1S_TrigObj(int32_t state, int32_t number, bool withEditor = true);

    // The data offset, 0-1499, from its two fields.
    int DataOffset() const { return m_u8OffsetHigh << 8 | m_u8OffsetLow; }
    void SetDataOffset(int offset);

    uint8_t m_Reserved[2] = {};    // read from the entry, never written back
    uint8_t m_DestValue[jx::triggers::t1s::kAddressBytes] = {};
    uint8_t m_DestMask[jx::triggers::t1s::kAddressBytes] = {};
    uint8_t m_SourceValue[jx::triggers::t1s::kAddressBytes] = {};
    uint8_t m_SourceMask[jx::triggers::t1s::kAddressBytes] = {};
    uint8_t m_TypeValue[2] = {};
    uint8_t m_TypeMask[2] = {};
    uint8_t m_u8OffsetLow = 0;     // offset bits 0-7
    uint8_t m_u8OffsetHigh = 0;    // offset bits 8-10
    bool m_fOffsetEnabled = false;
    uint8_t m_u8DataCount = 0;     // data bytes whose mask is not zero
    uint8_t m_DataValue[jx::triggers::t1s::kDataBytes] = {};
    uint8_t m_DataMask[jx::triggers::t1s::kDataBytes] = {};
    uint8_t m_u8DataType = jx::triggers::t1s::kDataRaw;

protected:
    // The entry's count is recounted from the masks.
    void EncodeEntry(bool encode, uint8_t *recordBytes, uint8_t *entry) override;
};
