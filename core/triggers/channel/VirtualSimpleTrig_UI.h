#pragma once
// The base of the simple trigger dialogs (the analog edge and activity triggers among them):
// each edits a private copy of the capture's ClauseTrigRecord and, when confirmed, hands back
// its settings, an optional firmware block and the channels the trigger uses.

#include "common/triggers/ClauseTrigRecord.h"

#include <QDialog>
#include <QList>

#include <memory>

class VirtualSimpleTrig_UI : public QDialog
{
public:
    explicit VirtualSimpleTrig_UI(QWidget *parent = nullptr);
    ~VirtualSimpleTrig_UI() override;

    virtual int GetFwBlockSize() = 0;
    // Fills TriggerChannelList; the block, or null when the trigger has none.
    virtual std::unique_ptr<uint8_t[]> BuildFwBlock() = 0;
    // Copies the dialog's record into target; false when nothing was stored.
    virtual bool StoreRecord(jx::triggers::ClauseTrigRecord &target) = 0;
    // Kept for the slot order of the family; the dialogs here give it no effect.
    virtual void ReservedOperation();

    int m_iReserved = 0;
    QList<int> TriggerChannelList;

protected:
    // The dialogs' shared set-up: the copy of the capture's record (zero without one), no
    // context-help button and a fixed size at the form's size.
    void TakeRecordCopy(const jx::triggers::ClauseTrigRecord *record);
    void FixDialog();
    // Copies the record copy into target: bytes 240-2287, then the settings area 112-239.
    bool StoreRecordCopy(jx::triggers::ClauseTrigRecord &target) const;

    std::unique_ptr<jx::triggers::ClauseTrigRecord> m_pRecord;
};
