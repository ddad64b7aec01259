/*
 * Translates one LPC condition to and from its record entry, together with the cycle-type byte and
 * the enable bit that lie outside the entry. StoreEntry and LoadEntry mirror each other byte by
 * byte, so a change to one needs the same change in the other. The data length is the exception:
 * it is derived from the data mask when storing and is not read back.
 */
#include "core/triggers/protocol/lpc/LPC_TrigObj.h"

#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/lpc/LPC_ClauseStruct.h"
#include "core/triggers/protocol/lpc/LPC_TrigObjWidget.h"

using namespace jx::triggers;
using namespace jx::triggers::lpc;

namespace {

uint8_t LpcNibblePair(const int32_t pair[2])
{
    // The value goes into the low nibble and the mask into the high one: value 5 with mask 14
    // becomes 0xE5. Masking also cuts the value -1 of a "Don't Care" choice down to 15.
    return uint8_t((pair[0] & 0xF) | ((pair[1] & 0xF) << 4));
}

void LpcReadNibblePair(uint8_t byte, int32_t pair[2])
{
    pair[0] = byte & 0xF;
    pair[1] = byte >> 4;
}

void LpcPutBigEndian(uint8_t *out, uint32_t value)
{
    for (int k = 0; k < 4; ++k)
        out[k] = uint8_t(value >> (24 - 8 * k));
}

uint32_t LpcBigEndian(const uint8_t *in)
{
    return uint32_t(in[0]) << 24 | uint32_t(in[1]) << 16 | uint32_t(in[2]) << 8 | in[3];
}

} // namespace

LPC_TrigObj::LPC_TrigObj(int32_t state, int32_t number, bool withEditor)
    : EntryCondition(state, number, kEntryOffset, kEntrySize)
{
    if (withEditor)
        AttachEditor(new LPC_TrigObjWidget(this));
}

int LPC_TrigObj::DataLength(uint32_t dataMask)
{
    int length = 4;
    // Bits 7-0 hold the last data byte, so the count shrinks from the end: mask 0xFF00FF00 gives
    // 3, with the gap in the middle included, and mask 0 gives 0.
    for (int k = 0; k < 4 && ((dataMask >> (8 * k)) & 0xFF) == 0; ++k)
        --length;
    return length;
}

void LPC_TrigObj::StoreEntry(kit::RecordView &view, int entry, int n)
{
    uint8_t *e = view.Bytes() + entry;
    e[1] = LpcNibblePair(m_iStart);
    e[2] = LpcNibblePair(m_iCtDir);
    e[3] = LpcNibblePair(m_iSize);
    e[4] = LpcNibblePair(m_iSync);
    view.SetU32(entry + 5, m_u32Addr[0]);
    view.SetU32(entry + 9, m_u32Addr[1]);
    // Bits 0, 4 and 5 of the flags byte are not the condition's: they keep their value.
    uint8_t flags = uint8_t(e[0] & 0x31);
    if (m_fAddrNegate)
        flags |= 1u << 1;
    if (m_fAddrGreater)
        flags |= 1u << 2;
    if (m_fFixOffset)
        flags |= 1u << 3;
    if (m_u8AuxValue & 1u)
        flags |= 1u << 6;
    if (m_u8AuxCare & 1u)
        flags |= 1u << 7;
    e[0] = flags;
    // Big-endian order puts the first data byte, bits 31-24, at the lowest offset.
    LpcPutBigEndian(e + 15, m_u32Data[0]);
    LpcPutBigEndian(e + 19, m_u32Data[1]);
    // The length, 0 to 4, fits the low three bits; the upper five keep their value.
    e[14] = uint8_t((e[14] & 0xF8) | DataLength(m_u32Data[1]));
    e[13] = uint8_t(m_iDataOffset);
    view.SetU8(kCycleTypeOffset + n, uint8_t(m_iCycleType));
    // All conditions share this byte, so the last one stored decides it until EncodeProtocol
    // writes its own value.
    view.SetU8(kAuxOffset, m_fAuxFlag ? 1 : 0);
    view.SetBit(kEnableOffset, n, m_fValueSet);
}

void LPC_TrigObj::LoadEntry(ClauseTrigRecord &, kit::RecordView &view, int entry, int n)
{
    const uint8_t *e = view.Bytes() + entry;
    m_fAddrNegate = (e[0] >> 1) & 1u;
    m_fAddrGreater = (e[0] >> 2) & 1u;
    m_fFixOffset = (e[0] >> 3) & 1u;
    m_u8AuxValue = (e[0] >> 6) & 1u;
    m_u8AuxCare = (e[0] >> 7) & 1u;
    LpcReadNibblePair(e[1], m_iStart);
    LpcReadNibblePair(e[2], m_iCtDir);
    LpcReadNibblePair(e[3], m_iSize);
    LpcReadNibblePair(e[4], m_iSync);
    m_u32Addr[0] = view.U32(entry + 5);
    m_u32Addr[1] = view.U32(entry + 9);
    m_iDataOffset = e[13];
    m_u32Data[0] = LpcBigEndian(e + 15);
    m_u32Data[1] = LpcBigEndian(e + 19);
    m_iCycleType = view.U8(kCycleTypeOffset + n);
    m_fAuxFlag = view.U8(kAuxOffset) != 0;
    m_fValueSet = view.Bit(kEnableOffset, n);
}
