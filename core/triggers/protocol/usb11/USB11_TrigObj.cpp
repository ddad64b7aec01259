/*
 * Moves one packet condition between its fields and the record, in both directions. A condition is
 * spread over four places: its 19-byte entry, and a comparison byte, a PID selection byte and an
 * enable bit indexed by condition number. StoreEntry and LoadEntry must therefore stay mirror
 * images of each other, or a saved condition would reopen changed.
 */
#include "core/triggers/protocol/usb11/USB11_TrigObj.h"

#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/usb11/USB11_ClauseStruct.h"
#include "core/triggers/protocol/usb11/USB11_TrigObjWidget.h"

using namespace jx::triggers;
using namespace jx::triggers::usb11;

USB11_TrigObj::USB11_TrigObj(int32_t state, int32_t number, bool withEditor)
    : EntryCondition(state, number, kEntryOffset, kEntrySize)
{
    if (withEditor)
        AttachEditor(new USB11_TrigObjWidget(this));
}

void USB11_TrigObj::StoreEntry(kit::RecordView &view, int entry, int n)
{
    uint8_t *e = view.Bytes() + entry;
    const uint8_t code = PidCode(m_uPidSelection);
    // NACK, code 10, is stored as 0xFA, while "Any" stays 0. LoadEntry does not read this byte
    // back; it restores the selection from its own byte.
    e[1] = code != 0 ? uint8_t(0xF0 | code) : 0;
    e[2] = m_uReserved;
    view.SetBits16(entry + 3, 0, 11, m_uFrameValue);
    view.SetBits16(entry + 5, 0, 11, m_uFrameMask);
    e[7] = m_uAddress;
    e[8] = m_uAddress2;
    timedentry::StoreDataPattern(view, entry + 9,
                                 {m_uDataOffset, m_uDataLength, m_fFixedOffset, m_DataValues, m_DataMasks, 4, 3});
    // Needed beside the entry because the invert bit alone cannot tell "=" from ">=".
    view.SetU8(kAddrCompareOffset + n, m_uAddrCompare);
    view.SetU8(kPidOffset + n, m_uPidSelection);
    view.SetBit(kEnableOffset, n, m_fValueSet);
}

void USB11_TrigObj::LoadEntry(ClauseTrigRecord &, kit::RecordView &view, int entry, int n)
{
    uint8_t *e = view.Bytes() + entry;
    m_uReserved = e[2];
    m_uFrameValue = view.Bits16(entry + 3, 0, 11);
    m_uFrameMask = view.Bits16(entry + 5, 0, 11);
    m_uAddress = e[7];
    m_uAddress2 = e[8];
    timedentry::LoadDataPattern(view, entry + 9,
                                {m_uDataOffset, m_uDataLength, m_fFixedOffset, m_DataValues, m_DataMasks, 4, 3});
    // Stored selections outside their tables stand for the first entry.
    const uint8_t compare = view.U8(kAddrCompareOffset + n);
    m_uAddrCompare = compare < kAddrCompareCount ? compare : 0;
    const uint8_t pid = view.U8(kPidOffset + n);
    m_uPidSelection = pid < kPidCount ? pid : 0;
    m_fValueSet = view.Bit(kEnableOffset, n);
}
