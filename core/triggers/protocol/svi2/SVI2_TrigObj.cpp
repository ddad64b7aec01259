/*
 * Holds one SVI2 condition as plain fields and moves them to and from its record entry. The
 * editor, when there is one, copies its state into these fields and back, while StoreEntry and
 * LoadEntry work only between the fields and the view. The line flags also reach the editor
 * directly through the two setters.
 */
#include "core/triggers/protocol/svi2/SVI2_TrigObj.h"

#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/svi2/SVI2_TrigObjWidget.h"

using namespace jx::triggers;
using namespace jx::triggers::svi2;

// Ties the documented enable byte to the one the base class uses; StoreEntry itself does not write
// it.
static_assert(kEnableOffset == SVI2_TrigObj::kEnableOffset);

SVI2_TrigObj::SVI2_TrigObj(int32_t number, bool withEditor)
    : VRCondition(number)
{
    if (withEditor)
        Attach(new SVI2_TrigObjWidget(this));
}

// The entry is located by at alone, so the index is unused. One-bit fields are cut with & 1, so a
// care value of 0xFF is stored as a single set bit.
void SVI2_TrigObj::StoreEntry(kit::RecordView &view, int at, int)
{
    // The code's high bit goes into the lower record bit: code 2 sets bit 0 and leaves bit 1
    // clear.
    view.SetBit(at, 0, m_u8SvidCodeBit1 & 1);
    view.SetBit(at, 1, m_u8SvidCodeBit0 & 1);
    view.SetBit(at, 2, m_u8SvdNegated & 1);
    view.SetBit(at, 6, m_u8AuxValue & 1);
    view.SetBit(at, 7, m_u8AuxCare & 1);
    view.SetBits16(at + 1, 0, 10, m_u16SvdValue);
    view.SetBits16(at + 3, 0, 10, m_u16SvdMask);
    view.SetU8(at + 5, m_u8VidValue);
    view.SetU8(at + 6, m_u8VidMask);
    // The second value's code comes first in byte 7, although the first value leads in bytes
    // 10-17.
    view.SetBit(at + 7, 0, m_u8SecondCodeBit1 & 1);
    view.SetBit(at + 7, 1, m_u8SecondCodeBit0 & 1);
    view.SetBit(at + 7, 2, m_u8FirstCodeBit1 & 1);
    view.SetBit(at + 7, 3, m_u8FirstCodeBit0 & 1);
    view.SetBit(at + 7, 4, m_u8SvtNegated & 1);
    view.SetBits(at + 8, 0, 2, m_u8SvtValue);
    view.SetBits(at + 9, 0, 2, m_u8SvtMask);
    view.SetBits16(at + 10, 0, 9, m_u16FirstValue);
    view.SetBits16(at + 12, 0, 9, m_u16FirstMask);
    view.SetBits16(at + 14, 0, 9, m_u16SecondValue);
    view.SetBits16(at + 16, 0, 9, m_u16SecondMask);
    // These two bytes are shared by all conditions and the clause structure, so their flags must
    // agree or the last writer wins.
    view.SetU8(kSvtUsedOffset, m_fSvtUsed ? 1 : 0);
    view.SetU8(kAuxUsedOffset, m_fAuxUsed ? 1 : 0);
}

void SVI2_TrigObj::LoadEntry(const kit::RecordView &view, int at, int)
{
    m_u8SvidCodeBit1 = view.Bit(at, 0);
    m_u8SvidCodeBit0 = view.Bit(at, 1);
    m_u8SvdNegated = view.Bit(at, 2);
    m_u8AuxValue = view.Bit(at, 6);
    m_u8AuxCare = view.Bit(at, 7);
    m_u16SvdValue = view.Bits16(at + 1, 0, 10);
    m_u16SvdMask = view.Bits16(at + 3, 0, 10);
    m_u8VidValue = view.U8(at + 5);
    m_u8VidMask = view.U8(at + 6);
    m_u8SecondCodeBit1 = view.Bit(at + 7, 0);
    m_u8SecondCodeBit0 = view.Bit(at + 7, 1);
    m_u8FirstCodeBit1 = view.Bit(at + 7, 2);
    m_u8FirstCodeBit0 = view.Bit(at + 7, 3);
    m_u8SvtNegated = view.Bit(at + 7, 4);
    m_u8SvtValue = view.Bits(at + 8, 0, 2);
    m_u8SvtMask = view.Bits(at + 9, 0, 2);
    m_u16FirstValue = view.Bits16(at + 10, 0, 9);
    m_u16FirstMask = view.Bits16(at + 12, 0, 9);
    m_u16SecondValue = view.Bits16(at + 14, 0, 9);
    m_u16SecondMask = view.Bits16(at + 16, 0, 9);
    m_fSvtUsed = view.U8(kSvtUsedOffset) != 0;
    m_fAuxUsed = view.U8(kAuxUsedOffset) != 0;
}

void SVI2_TrigObj::SetSvtEnabled(bool on)
{
    // The flag must change before the call, because the editor reads it back from this object.
    m_fSvtUsed = on;
    if (SVI2_TrigObjWidget *editor = EditorWidget())
        editor->ApplySvtEnable();
}

void SVI2_TrigObj::SetAuxEnabled(bool on)
{
    m_fAuxUsed = on;
    if (SVI2_TrigObjWidget *editor = EditorWidget())
        editor->ApplyAuxEnable();
}
