/*
 * Packs one condition's fields into its 9-byte entry, two compare-code bytes and one enable bit,
 * and unpacks them again. StoreEntry and LoadEntry mirror each other, so a bit position changed in
 * one must change in the other. Both take the entry's byte offset and the condition's index n as
 * arguments.
 */
#include "core/triggers/protocol/mdio/MDIO_TrigObj.h"

#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/mdio/MDIO_ClauseStruct.h"
#include "core/triggers/protocol/mdio/MDIO_TrigObjWidget.h"

using namespace jx::triggers;
using namespace jx::triggers::mdio;

MDIO_TrigObj::MDIO_TrigObj(int32_t state, int32_t number, bool withEditor)
    : EntryCondition(state, number, kEntryOffset, kEntrySize)
{
    if (withEditor)
        AttachEditor(new MDIO_TrigObjWidget(this));
}

void MDIO_TrigObj::StoreEntry(kit::RecordView &view, int entry, int n)
{
    uint8_t *e = view.Bytes() + entry;
    // The operation bits move down and the two ST bits move up: m_u8Frame 0x13 (ST compared with
    // 1, operation code 2) becomes 0x04 | 0x10 | 0x20 = 0x34.
    e[0] = uint8_t(((m_u8Frame >> 2) & 0xF) | ((m_u8Frame & 1u) << 4) | (((m_u8Frame >> 1) & 1u) << 5));
    // Bit 5 of bytes 1 and 3 and bits 5-7 of bytes 2 and 4 are not the condition's.
    e[1] = uint8_t((e[1] & 0x20) | (m_u8PhyFirst & 0x1F) | (((m_u8CompareFlags >> 1) & 1u) << 6) |
                   ((m_u8CompareFlags & 1u) << 7));
    e[2] = uint8_t((e[2] & 0xE0) | (m_u8PhySecond & 0x1F));
    // Flag bit 2 goes to bit 7 and flag bit 3 to bit 6, the same crossing as bits 0 and 1 in the
    // PHY byte.
    e[3] = uint8_t((e[3] & 0x20) | (m_u8RegFirst & 0x1F) | (((m_u8CompareFlags >> 3) & 1u) << 6) |
                   (((m_u8CompareFlags >> 2) & 1u) << 7));
    e[4] = uint8_t((e[4] & 0xE0) | (m_u8RegSecond & 0x1F));
    e[5] = m_DataValue[0];
    e[6] = m_DataValue[1];
    e[7] = m_DataMask[0];
    e[8] = m_DataMask[1];
    view.SetU8(kRegCodeOffset + n, uint8_t(m_u8CompareCodes >> 4));
    view.SetU8(kPhyCodeOffset + n, uint8_t(m_u8CompareCodes & 0xF));
    view.SetBit(kEnableOffset, n, m_fValueSet);
}

void MDIO_TrigObj::LoadEntry(ClauseTrigRecord &, kit::RecordView &view, int entry, int n)
{
    const uint8_t *e = view.Bytes() + entry;
    // Bits 6-7 of m_u8Frame have no place in the entry, so they are zero after a load.
    m_u8Frame = uint8_t(((e[0] & 0xF) << 2) | ((e[0] >> 4) & 1u) | (((e[0] >> 5) & 1u) << 1));
    m_u8CompareFlags = uint8_t(((e[1] >> 6) & 1u) << 1 | ((e[1] >> 7) & 1u) | ((e[3] >> 6) & 1u) << 3 |
                               ((e[3] >> 7) & 1u) << 2);
    m_u8PhyFirst = e[1] & 0x1F;
    m_u8PhySecond = e[2] & 0x1F;
    m_u8RegFirst = e[3] & 0x1F;
    m_u8RegSecond = e[4] & 0x1F;
    m_DataValue[0] = e[5];
    m_DataValue[1] = e[6];
    m_DataMask[0] = e[7];
    m_DataMask[1] = e[8];
    m_u8CompareCodes = uint8_t((view.U8(kRegCodeOffset + n) & 0xF) << 4 | (view.U8(kPhyCodeOffset + n) & 0xF));
    m_fValueSet = view.Bit(kEnableOffset, n);
}
