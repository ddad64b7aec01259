/*
 * Adds the SMBus bytes of the record and an optional editor widget to an I2C family condition.
 * Storing and loading use the same offsets, indexed by condition number, so a change to one needs
 * the same change in the other. Neither touches the widget, so both work without an editor.
 */
#include "core/triggers/protocol/smbus/SMBus_TrigObj.h"

#include "core/triggers/protocol/smbus/SMBus_ClauseStruct.h"
#include "core/triggers/protocol/smbus/SMBus_TrigObjWidget.h"

#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::smbus;

SMBus_TrigObj::SMBus_TrigObj(int32_t state, int32_t number, bool withEditor)
    : I2CFamilyTrigObj(state, number, false)
{
    if (withEditor) {
        m_pEditor = new SMBus_TrigObjWidget(this);
        m_pEditor->hide();
    }
}

SMBus_TrigObjWidget *SMBus_TrigObj::EditorWidget() const
{
    // The cast relies on the constructor's choice of widget; without an editor the result is null.
    return static_cast<SMBus_TrigObjWidget *>(m_pEditor.data());
}

void SMBus_TrigObj::ShowEditor()
{
    if (QWidget *editor = Editor()) {
        editor->show();
        m_fEditorShown = true;
    }
}

void SMBus_TrigObj::HideEditor()
{
    // Qt also reports a widget as not visible while its parent is hidden, and then m_fEditorShown
    // keeps its value.
    if (QWidget *editor = Editor(); editor && editor->isVisible()) {
        editor->hide();
        m_fEditorShown = false;
    }
}

void SMBus_TrigObj::StoreConditionBytes(uint8_t *bytes, int n)
{
    bytes[kOffsetOffset + n] = m_Fields.offset;
    bytes[kFreeCommandOffset + n] = m_fFreeCommand ? 1 : 0;
    // Each item takes two bytes in host order: condition 3 uses bytes 142 and 143.
    std::memcpy(bytes + kCommandItemOffset + 2 * n, &m_u16CommandItem, 2);
    bytes[kNackSelOffset + n] = m_u8DataNackSel;
    bytes[kAckCareSelOffset + n] = m_u8DataAckCareSel;
}

void SMBus_TrigObj::LoadConditionBytes(const uint8_t *bytes, int n)
{
    m_Fields.offset = bytes[kOffsetOffset + n];
    m_fFreeCommand = bytes[kFreeCommandOffset + n] != 0;
    std::memcpy(&m_u16CommandItem, bytes + kCommandItemOffset + 2 * n, 2);
    m_u8DataNackSel = bytes[kNackSelOffset + n];
    m_u8DataAckCareSel = bytes[kAckCareSelOffset + n];
    // The entry holds the nibbles shifted with the data; encoding expects them as selected, so
    // that a record read and written again keeps its data where it was.
    m_Fields.dataNackNibble = m_u8DataNackSel;
    m_Fields.dataAckNibble = m_u8DataAckCareSel;
}
