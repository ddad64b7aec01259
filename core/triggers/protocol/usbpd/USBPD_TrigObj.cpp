/*
 * Moves one USB PD condition between its fields and the record. The 22-byte entry takes the
 * patterns and data flags, while arrays indexed by n take the SOP index, offsets, fixed-position
 * flag and enable bit. StoreEntry and LoadEntry mirror each other, so a change of layout has to be
 * made in both.
 */
#include "core/triggers/protocol/usbpd/USBPD_TrigObj.h"

#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/usbpd/USBPD_ClauseStruct.h"
#include "core/triggers/protocol/usbpd/USBPD_TrigObjWidget.h"

using namespace jx::triggers;
using namespace jx::triggers::usbpd;

namespace {

// Most significant byte first, unlike the little-endian 16-bit fields: 0x12345678 is stored as 12
// 34 56 78.
void UsbPdPutBigEndian(uint8_t *at, uint32_t value)
{
    for (int k = 0; k < 4; ++k)
        at[k] = uint8_t(value >> (24 - 8 * k));
}

uint32_t UsbPdGetBigEndian(const uint8_t *at)
{
    return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | at[3];
}

} // namespace

USBPD_TrigObj::USBPD_TrigObj(int32_t state, int32_t number, bool withEditor)
    : EntryCondition(state, number, kEntryOffset, kEntrySize)
{
    if (withEditor)
        AttachEditor(new USBPD_TrigObjWidget(this));
}

void USBPD_TrigObj::StoreEntry(kit::RecordView &view, int entry, int n)
{
    uint8_t *e = view.Bytes() + entry;
    // Code and mask are looked up from sopIndex; changing only the sopCode and sopMask fields does
    // not reach the record.
    view.SetU16(entry + 2, SopCode(sopIndex));
    view.SetU16(entry + 4, SopMask(sopIndex));
    view.SetU16(entry + 6, hdrValue);
    view.SetU16(entry + 8, hdrMask);
    view.SetU16(entry + 10, extValue);
    view.SetU16(entry + 12, extMask);
    UsbPdPutBigEndian(e + 14, dataValue);
    UsbPdPutBigEndian(e + 18, dataMask);
    view.SetBits16(entry, 0, 9, dataFlags & 0x1FFu);
    // The mode moves from bits 9-11 to entry bits 12-14, so kDataObject (0x0800) is stored as
    // 0x4000.
    view.SetBits16(entry, 12, 3, (dataFlags >> 9) & 7u);
    view.SetU8(kSopIndexOffset + n, sopIndex);
    view.SetU8(kDatObjOffset + n, datObjOffset);
    view.SetU8(kFixedPosOffset + n, fixedPos ? 1 : 0);
    view.SetU16(kFixedOffsetOffset + 2 * n, fixedOffset);
    view.SetBit(kEnableOffset, n, m_fValueSet);
}

void USBPD_TrigObj::LoadEntry(ClauseTrigRecord &, kit::RecordView &view, int entry, int n)
{
    uint8_t *e = view.Bytes() + entry;
    sopCode = view.U16(entry + 2);
    sopMask = view.U16(entry + 4);
    hdrValue = view.U16(entry + 6);
    hdrMask = view.U16(entry + 8);
    extValue = view.U16(entry + 10);
    extMask = view.U16(entry + 12);
    dataValue = UsbPdGetBigEndian(e + 14);
    dataMask = UsbPdGetBigEndian(e + 18);
    // Bits 12-15 of dataFlags have no place in the entry and keep their present value.
    dataFlags = uint16_t((dataFlags & 0xF000u) | view.Bits16(entry, 0, 9) | (view.Bits16(entry, 12, 3) << 9));
    // A stored SOP index outside the table stands for "Any".
    sopIndex = uint8_t(ValidSopIndex(view.U8(kSopIndexOffset + n)));
    datObjOffset = view.U8(kDatObjOffset + n);
    fixedPos = view.U8(kFixedPosOffset + n) != 0;
    fixedOffset = view.U16(kFixedOffsetOffset + 2 * n);
    m_fValueSet = view.Bit(kEnableOffset, n);
}
