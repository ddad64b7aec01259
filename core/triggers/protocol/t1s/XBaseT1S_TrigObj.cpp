/*
 * Moves one frame condition between its member fields and its bytes in the record, in both
 * directions, with one table of fields driving the copies. The condition's editor reads and writes
 * the same public fields, so they are where form and record meet.
 */
#include "core/triggers/protocol/t1s/XBaseT1S_TrigObj.h"

#include "core/triggers/protocol/t1s/XBaseT1S_ClauseStruct.h"
#include "core/triggers/protocol/t1s/XBaseT1S_TrigObjWidget.h"

#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::t1s;

XBaseT1S_TrigObj::XBaseT1S_TrigObj(int32_t state, int32_t number, bool withEditor)
    : EditedCondition(state, number, {kEntryOffset, kEntrySize, kEnableOffset, false})
{
    AttachEditor(this, withEditor);
}

void XBaseT1S_TrigObj::SetDataOffset(int offset)
{
    // 1499 is 0x5DB, so the low field takes 0xDB and the high field 5; bits above bit 10 are
    // dropped.
    m_u8OffsetLow = uint8_t(offset & 0xFF);
    m_u8OffsetHigh = uint8_t(offset >> 8 & 0x07);
}

void XBaseT1S_TrigObj::EncodeEntry(bool encode, uint8_t *bytes, uint8_t *e)
{
    const int n = m_iNumber;
    const struct
    {
        uint8_t *field;
        int offset;
        int length;
    } fields[] = {
        {m_DestValue, entry::kDestValue, kAddressBytes}, {m_DestMask, entry::kDestMask, kAddressBytes},
        {m_SourceValue, entry::kSourceValue, kAddressBytes}, {m_SourceMask, entry::kSourceMask, kAddressBytes},
        {m_TypeValue, entry::kTypeValue, 2}, {m_TypeMask, entry::kTypeMask, 2},
        {m_DataValue, entry::kDataValue, kDataBytes}, {m_DataMask, entry::kDataMask, kDataBytes},
    };
    if (encode) {
        e[entry::kReserved] = 0;
        e[entry::kReserved + 1] = 0;
        for (const auto &f : fields)
            std::memcpy(e + f.offset, f.field, size_t(f.length));
        e[entry::kOffsetLow] = m_u8OffsetLow;
        // Bits 3-6 keep what the entry already held. With those at zero, offset 1499 and the flag
        // set give 0x85.
        e[entry::kOffsetHigh] = uint8_t((e[entry::kOffsetHigh] & 0x78) | (m_u8OffsetHigh & 0x07) |
                                        (m_fOffsetEnabled ? entry::kOffsetEnabled : 0));
        // A partly masked byte counts as one, and the total is at most 8, so it fits the low four
        // bits.
        m_u8DataCount = 0;
        for (uint8_t mask : m_DataMask)
            m_u8DataCount += mask != 0;
        e[entry::kCount] = uint8_t((e[entry::kCount] & 0xF0) | m_u8DataCount);
        // The data type lies outside the 52-byte entry, in a run of one byte per condition, hence
        // the index by condition number.
        bytes[kDataTypeOffset + n] = m_u8DataType;
        return;
    }
    std::memcpy(m_Reserved, e + entry::kReserved, 2);
    for (const auto &f : fields)
        std::memcpy(f.field, e + f.offset, size_t(f.length));
    m_u8OffsetLow = e[entry::kOffsetLow];
    m_u8OffsetHigh = e[entry::kOffsetHigh] & 0x07;
    m_fOffsetEnabled = (e[entry::kOffsetHigh] & entry::kOffsetEnabled) != 0;
    m_u8DataCount = e[entry::kCount] & 0x0F;
    m_u8DataType = bytes[kDataTypeOffset + n];
}
