/*
 * Moves one DALI match condition between its fields and the clause record, in either direction,
 * through a single function. The entry carries the flags and the value and mask bytes, while the
 * editor's list positions go into record arrays indexed by the condition number. The two halves
 * must stay mirror images, so a new field needs a line in both.
 */
#include "core/triggers/protocol/dali/DALI_TrigObj.h"

#include "core/triggers/protocol/dali/DALI_ClauseStruct.h"
#include "core/triggers/protocol/dali/DALI_TrigObjWidget.h"

using namespace jx::triggers;
using namespace jx::triggers::dali;

namespace {

// Entry byte 0; bits 2, 4 and 5 belong to nobody here and stay as they are.
constexpr uint8_t kDataRange = 0x01;
constexpr uint8_t kDataNot = 0x02;
constexpr uint8_t kBackFrame = 0x08;
constexpr uint8_t kAuxPtn = 0x40;
constexpr uint8_t kAuxMask = 0x80;
constexpr uint8_t kFlagBits = kDataRange | kDataNot | kBackFrame | kAuxPtn | kAuxMask;

} // namespace

DALI_TrigObj::DALI_TrigObj(int32_t state, int32_t number, bool withEditor)
    : EditedCondition(state, number, {kEntryOffset, kEntrySize, kEnableOffset, true})
{
    // Runs in the body, after the field initializers, so the editor is attached to a condition
    // whose fields already have their defaults.
    AttachEditor(this, withEditor);
}

void DALI_TrigObj::EncodeEntry(bool encode, uint8_t *bytes, uint8_t *entry)
{
    const int n = m_iNumber;
    if (encode) {
        // The five own bits are cleared first, so a flag turned off does not survive: an old byte
        // 0xFF with all flags off becomes 0x34.
        uint8_t flags = entry[0] & uint8_t(~kFlagBits);
        flags |= (m_fDataRange ? kDataRange : 0) | (m_fDataNot ? kDataNot : 0) | (m_fBackFrame ? kBackFrame : 0)
                 | (m_fAuxPtn ? kAuxPtn : 0) | (m_fAuxMask ? kAuxMask : 0);
        entry[0] = flags;
        entry[1] = m_u8AddrValue;
        entry[2] = m_u8AddrMask;
        entry[3] = m_u8DataValue;
        entry[4] = m_u8DataMask;
        entry[5] = m_u8OpcodeValue;
        entry[6] = m_u8OpcodeMask;
        // Positions narrow to one byte: 64 is kept as it is, while 256 is stored as 0 and -1 as
        // 255.
        bytes[kFrameTypeOffset + n] = uint8_t(m_iFrameType);
        bytes[kAddressKindOffset + n] = uint8_t(m_iAddressKind);
        bytes[kArcPowerOffset + n] = m_fArcPower ? 1 : 0;
        bytes[kAddressItemOffset + n] = uint8_t(m_iAddressItem);
        bytes[kDataItemOffset + n] = uint8_t(m_iDataItem);
        bytes[kOpcodeItemOffset + n] = uint8_t(m_iOpcodeItem);
        bytes[kCustomOffset + n] = m_fCustom ? 1 : 0;
        return;
    }
    m_fDataRange = (entry[0] & kDataRange) != 0;
    m_fDataNot = (entry[0] & kDataNot) != 0;
    m_fBackFrame = (entry[0] & kBackFrame) != 0;
    m_fAuxPtn = (entry[0] & kAuxPtn) != 0;
    m_fAuxMask = (entry[0] & kAuxMask) != 0;
    m_u8AddrValue = entry[1];
    m_u8AddrMask = entry[2];
    m_u8DataValue = entry[3];
    m_u8DataMask = entry[4];
    m_u8OpcodeValue = entry[5];
    m_u8OpcodeMask = entry[6];
    m_iFrameType = bytes[kFrameTypeOffset + n];
    m_iAddressKind = bytes[kAddressKindOffset + n];
    m_fArcPower = bytes[kArcPowerOffset + n] != 0;
    m_iAddressItem = bytes[kAddressItemOffset + n];
    m_iDataItem = bytes[kDataItemOffset + n];
    m_iOpcodeItem = bytes[kOpcodeItemOffset + n];
    m_fCustom = bytes[kCustomOffset + n] != 0;
}
