#pragma once
// What the USB trigger families' dialogs (USB 1.1, USB PD) share on the timed-entry dialog: a
// firmware block of the family's fixed size, the program's channel pickers kept per family, no
// port mapping, the bit timing written again from the working copy's own rates through the
// family's static UpdateTiming, and a default record that wants the protocol analyser's
// channels (each family's static MakeDefaultRecord), so the dialog's own one leaves the record.
//
// Header only: the families link none of each other's code. The base carries no Q_OBJECT of
// its own; each family's class does.

#include "core/triggers/protocol/profibus/TimedEntryFamily.h"

#include <QStringList>

#include <utility>

namespace jx::triggers::usb {

// Dialog is the family's dialog class, with a static UpdateTiming(ClauseTrigRecord *), over the
// family's clause structure Structure.
template <typename Dialog, typename Structure, int BlockSize>
class USBTriggerDialog : public timedentry::EntryTriggerDialog<Structure>
{
public:
    static constexpr int kFwBlockSize = BlockSize;

    static void SetChannelPickerFactory(ChannelPickerFactory factory)
    {
        FamilyPickerFactory<Dialog>() = std::move(factory);
    }

    int GetFwBlockSize() override { return kFwBlockSize; }
    void UpdateTiming() override { Dialog::UpdateTiming(this->record); }
    bool IsPortMapping() override { return false; }
    QStringList GetMappingNames() override { return {}; }
    int GetChMapBegin() override { return -1; }
    void MakeDefaultRecord(ClauseTrigRecord *) override {}

protected:
    USBTriggerDialog(LPTRIG callerRecord, int channelCount, QWidget *parent, ClauseDialogLayout layout)
        : timedentry::EntryTriggerDialog<Structure>(callerRecord, parent, layout, 0, FamilyPickerFactory<Dialog>())
        , m_iChannelCount(channelCount)
    {
    }

    int m_iChannelCount;
};

} // namespace jx::triggers::usb
