/*
 * Packs one SVID packet condition into its 8-byte record entry and unpacks it again. The base
 * class's Encode drives both ways: a store first has the editor write its choices into the fields
 * and then calls StoreEntry, while a load calls LoadEntry and leaves refreshing the editor to
 * UpdateEditor.
 */
#include "core/triggers/protocol/svid/SVID_TrigObj.h"

#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/svid/SVID_TrigObjWidget.h"

using namespace jx::triggers;
using namespace jx::triggers::svid;

static_assert(kEnableOffset == SVID_TrigObj::kEnableOffset);

SVID_TrigObj::SVID_TrigObj(int32_t number, bool withEditor)
    : VRCondition(number)
{
    if (withEditor)
        Attach(new SVID_TrigObjWidget(this));
}

void SVID_TrigObj::StoreEntry(kit::RecordView &view, int at, int)
{
    // The editor sets a compared mask to 0xFF, but the entry has only the field's width for it: an
    // ACK mask loads back as at most 3, an Alert mask as 1. Test list masks against zero, not
    // 0xFF.
    view.SetBits(at, 0, 2, m_u8AckValue);
    view.SetBits(at, 2, 2, m_u8AckMask);
    view.SetBits(at, 4, 1, m_u8AlertValue);
    view.SetBits(at, 5, 1, m_u8AlertMask);
    view.SetBits(at, 6, 1, m_u8AuxValue);
    view.SetBits(at, 7, 1, m_u8AuxMask);
    view.SetBits(at + 1, 0, 4, m_u8AddressValue);
    view.SetBits(at + 1, 4, 4, m_u8AddressMask);
    view.SetBits(at + 2, 0, 5, m_u8CommandValue);
    view.SetBit(at + 2, 7, m_u8NotCommand & 1);
    view.SetBits(at + 3, 0, 5, m_u8CommandMask);
    view.SetBit(at + 3, 7, m_u8NotMasterPayload & 1);
    view.SetU8(at + 4, m_u8MasterValue);
    view.SetU8(at + 5, m_u8MasterMask);
    view.SetU8(at + 6, m_u8SlaveValue);
    view.SetU8(at + 7, m_u8SlaveMask);
}

void SVID_TrigObj::LoadEntry(const kit::RecordView &view, int at, int)
{
    m_u8AckValue = view.Bits(at, 0, 2);
    m_u8AckMask = view.Bits(at, 2, 2);
    m_u8AlertValue = view.Bits(at, 4, 1);
    m_u8AlertMask = view.Bits(at, 5, 1);
    m_u8AuxValue = view.Bits(at, 6, 1);
    m_u8AuxMask = view.Bits(at, 7, 1);
    m_u8AddressValue = view.Bits(at + 1, 0, 4);
    m_u8AddressMask = view.Bits(at + 1, 4, 4);
    m_u8CommandValue = view.Bits(at + 2, 0, 5);
    m_u8NotCommand = view.Bit(at + 2, 7);
    m_u8CommandMask = view.Bits(at + 3, 0, 5);
    m_u8NotMasterPayload = view.Bit(at + 3, 7);
    m_u8MasterValue = view.U8(at + 4);
    m_u8MasterMask = view.U8(at + 5);
    m_u8SlaveValue = view.U8(at + 6);
    m_u8SlaveMask = view.U8(at + 7);
}

void SVID_TrigObj::SetAlertEnabled(bool on)
{
    // Kept even without an editor, and not part of the entry: LoadFromObject reads it to apply the
    // Alert row again after a load.
    m_fAlert = on;
    if (SVID_TrigObjWidget *editor = EditorWidget())
        editor->ApplyAlert(on);
}

void SVID_TrigObj::SetAuxEnabled(bool on)
{
    m_fAux = on;
    if (SVID_TrigObjWidget *editor = EditorWidget())
        editor->ApplyAux(on);
}

void SVID_TrigObj::HideAux()
{
    if (SVID_TrigObjWidget *editor = EditorWidget())
        editor->HideAuxRow();
}
