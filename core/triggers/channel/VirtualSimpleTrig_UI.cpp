/*
 * Keeps a private copy of a capture's record for the dialogs to edit, taken at set-up and written
 * back into a target record on request.
 */
#include "core/triggers/channel/VirtualSimpleTrig_UI.h"

#include <cstring>

using namespace jx::triggers;

VirtualSimpleTrig_UI::VirtualSimpleTrig_UI(QWidget *parent)
    : QDialog(parent)
{
}

VirtualSimpleTrig_UI::~VirtualSimpleTrig_UI() = default;

void VirtualSimpleTrig_UI::ReservedOperation() {}

void VirtualSimpleTrig_UI::TakeRecordCopy(const ClauseTrigRecord *record)
{
    m_pRecord = std::make_unique<ClauseTrigRecord>();
    std::memset(m_pRecord.get(), 0, sizeof *m_pRecord);
    if (record)
        std::memcpy(m_pRecord.get(), record, sizeof *m_pRecord);
}

void VirtualSimpleTrig_UI::FixDialog()
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // The current size is what gets fixed, so the form has to be laid out before this call.
    setFixedSize(size());
}

bool VirtualSimpleTrig_UI::StoreRecordCopy(ClauseTrigRecord &target) const
{
    // TakeRecordCopy must have run first: m_pRecord is empty until then. Target bytes outside the
    // two copied ranges keep their values.
    std::memcpy(RecordBytes(target) + kLaTrigRecordOffset, RecordBytes(*m_pRecord) + kLaTrigRecordOffset,
                sizeof(ClauseTrigRecord) - kLaTrigRecordOffset);
    std::memcpy(RecordBytes(target) + kTypeSettingOffset, RecordBytes(*m_pRecord) + kTypeSettingOffset, kTypeSettingSize);
    return true;
}
