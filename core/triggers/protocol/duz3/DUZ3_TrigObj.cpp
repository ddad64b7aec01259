/*
 * Packs one DUZ3 packet condition into its 9-byte record entry plus a separate kind code, reads it
 * back, and passes a new voltage type on to the editor if there is one.
 */
#include "core/triggers/protocol/duz3/DUZ3_TrigObj.h"

#include "core/triggers/protocol/duz3/DUZ3_TrigObjWidget.h"
#include "core/triggers/protocol/kit/RecordView.h"

using namespace jx::triggers;
using namespace jx::triggers::duz3;

static_assert(kEnableOffset == DUZ3_TrigObj::kEnableOffset);

DUZ3_TrigObj::DUZ3_TrigObj(int32_t number, bool withEditor)
    : VRCondition(number)
{
    if (withEditor)
        Attach(new DUZ3_TrigObjWidget(this));
}

void DUZ3_TrigObj::StoreEntry(kit::RecordView &view, int at, int k)
{
    view.SetBit(at, 6, m_u8Reserved6 & 1);
    view.SetBit(at, 7, m_u8Reserved7 & 1);
    view.SetBit(at, 0, m_u8SvtPacket & 1);
    // For k = 6 the entry starts at byte 402, with the value at 403-406 and the mask at 407-410,
    // while the code goes to byte 217.
    view.SetU32(at + 1, m_u32Value);
    view.SetU32(at + 5, m_u32Mask);
    view.SetU8(CodeOffset(k), m_u8Code);
}

void DUZ3_TrigObj::LoadEntry(const kit::RecordView &view, int at, int k)
{
    m_u8Reserved6 = view.Bit(at, 6);
    m_u8Reserved7 = view.Bit(at, 7);
    m_u8SvtPacket = view.Bit(at, 0);
    m_u32Value = view.U32(at + 1);
    m_u32Mask = view.U32(at + 5);
    m_u8Code = view.U8(CodeOffset(k));
}

void DUZ3_TrigObj::SetVoltType1(bool type1)
{
    // Stored first because ApplyVoltType reads it back from this object.
    m_u8VoltType1 = type1 ? 1 : 0;
    if (DUZ3_TrigObjWidget *editor = EditorWidget())
        editor->ApplyVoltType();
}
