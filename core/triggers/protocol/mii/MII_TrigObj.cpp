/*
 * Moves one frame condition between its member arrays and its 48-byte entry in the record. When
 * encoding, an existing editor first writes its entries into the members, and the members then go
 * to the record. Decoding fills the members alone, so UpdateEditor has to follow before the editor
 * shows them. The condition's enabled flag lies outside the entry, in bit n of kEnableOffset.
 */
#include "core/triggers/protocol/mii/MII_TrigObj.h"

#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/mii/MII_ClauseStruct.h"
#include "core/triggers/protocol/mii/MII_TrigObjWidget.h"

#include <algorithm>
#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::mii;

MII_TrigObj::MII_TrigObj(int32_t state, int32_t number, bool withEditor)
    : cTrigObj(number, state, kEvent)
{
    // Without an editor the members are the only source, and Encode writes them as they stand.
    if (withEditor) {
        m_pEditor = new MII_TrigObjWidget(this);
        m_pEditor->hide();
    }
}

MII_TrigObjWidget *MII_TrigObj::EditorWidget() const
{
    return static_cast<MII_TrigObjWidget *>(m_pEditor.data());
}

void MII_TrigObj::SetOffset(int offset)
{
    // The clamp keeps the value within 11 bits: 1499 is 0x5DB, stored as low byte 0xDB and high
    // part 5.
    const int o = std::clamp(offset, 0, kMaxOffset);
    m_u8OffsetLow = uint8_t(o & 0xFF);
    m_u8OffsetHigh = uint8_t(o >> 8);
}

bool MII_TrigObj::Encode(bool encode, ClauseTrigRecord *record)
{
    const int n = m_iNumber;
    // A null record or a number outside the object range changes nothing and still reports
    // success.
    if (!record || n < 0 || n >= kEventObjectCount)
        return true;
    kit::RecordView view(*record);
    const int at = kEntryOffset + kEntrySize * n;
    uint8_t *e = view.Bytes() + at;
    if (encode) {
        if (MII_TrigObjWidget *editor = EditorWidget())
            editor->SaveToObject();
        // Only bits 0, 6 and 7 of the first byte are written; bits 1-5 keep what the record holds.
        view.SetBits(at, 6, 2, 0);
        view.SetBit(at, 0, m_fReceive);
        std::memcpy(e + 1, m_DstValue, kAddressBytes);
        std::memcpy(e + 7, m_DstMask, kAddressBytes);
        std::memcpy(e + 13, m_SrcValue, kAddressBytes);
        std::memcpy(e + 19, m_SrcMask, kAddressBytes);
        e[25] = m_TypeValue[0];
        e[26] = m_TypeValue[1];
        e[27] = m_TypeMask[0];
        e[28] = m_TypeMask[1];
        e[29] = m_u8OffsetLow;
        // Byte 30 is shared: bit 7 is the offset switch and bits 0-2 hold the high part, so each
        // is set without touching bits 3-6.
        view.SetBit(at + 30, 7, m_fOffsetEnabled);
        view.SetBits(at + 30, 0, 3, m_u8OffsetHigh);
        std::memcpy(e + 32, m_DataValue, kDataBytes);
        std::memcpy(e + 40, m_DataMask, kDataBytes);
        // The count is derived from the masks at each encode and is not the position of the last
        // byte: with masks set for bytes 1, 2 and 4 it is 3. Its range of 0-8 fits the four bits
        // below.
        m_u8DataCount = uint8_t(std::count_if(std::begin(m_DataMask), std::end(m_DataMask), [](uint8_t m) { return m != 0; }));
        view.SetBits(at + 31, 0, 4, m_u8DataCount);
        view.SetBit(kEnableOffset, n, m_fValueSet);
        return true;
    }
    m_fReceive = view.Bit(at, 0);
    std::memcpy(m_DstValue, e + 1, kAddressBytes);
    std::memcpy(m_DstMask, e + 7, kAddressBytes);
    std::memcpy(m_SrcValue, e + 13, kAddressBytes);
    std::memcpy(m_SrcMask, e + 19, kAddressBytes);
    m_TypeValue[0] = e[25];
    m_TypeValue[1] = e[26];
    m_TypeMask[0] = e[27];
    m_TypeMask[1] = e[28];
    m_u8OffsetLow = e[29];
    m_u8OffsetHigh = view.Bits(at + 30, 0, 3);
    m_fOffsetEnabled = view.Bit(at + 30, 7);
    m_u8DataCount = view.Bits(at + 31, 0, 4);
    std::memcpy(m_DataValue, e + 32, kDataBytes);
    std::memcpy(m_DataMask, e + 40, kDataBytes);
    m_fValueSet = view.Bit(kEnableOffset, n);
    return true;
}

void MII_TrigObj::Reset()
{
    // With an editor the fields follow it at the next encode; the enabled flag stays.
    if (MII_TrigObjWidget *editor = EditorWidget())
        editor->ResetEditor();
    else
        m_fValueSet = false;
}

void MII_TrigObj::UpdateEditor()
{
    if (MII_TrigObjWidget *editor = EditorWidget())
        editor->LoadFromObject();
}
