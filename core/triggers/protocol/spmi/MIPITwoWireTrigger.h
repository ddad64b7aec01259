#pragma once
// What the MIPI two-wire trigger families' dialogs (SPMI, RFFE) share on the kit's dialog: a
// firmware block of the family's fixed size, the program's channel pickers kept per family, no
// port mapping, reset or timing to follow, a default record that keeps only what the capture
// engine writes into it, and the reset the protocol analyser asks for with its channels.
//
// Header only: the families link none of each other's code. The base carries no Q_OBJECT of
// its own; each family's class does.

#include "core/triggers/clause/dialog/ClauseDialogParts.h"
#include "core/triggers/protocol/kit/FamilyDescriptor.h"
#include "core/triggers/protocol/kit/OneStateProgram.h"
#include "core/triggers/protocol/kit/ProtocolTriggerDialog.h"
#include "core/triggers/protocol/kit/RecordView.h"

#include <QStringList>

#include <memory>
#include <utility>

namespace jx::triggers::mipi {

// Record byte of the first reset channel (SCLK); the next ones stand 4 bytes apart.
constexpr int kResetChannelOffset = 329;

// Dialog is the family's dialog class and Structure its clause structure (made over the
// caller's record).
template <typename Dialog, typename Structure, int BlockSize>
class MIPITriggerDialog : public kit::ProtocolTriggerDialog
{
public:
    static constexpr int kFwBlockSize = BlockSize;

    // The program's channel spin box for the family's signals; empty: a plain spin box.
    static void SetChannelPickerFactory(ChannelPickerFactory factory)
    {
        FamilyPickerFactory<Dialog>() = std::move(factory);
    }

    int GetFwBlockSize() override { return kFwBlockSize; }
    void ResetRecord(ClauseTrigRecord *, bool) override {}

    // A one-state trigger on condition 0 with channels[0 ... 2] from record byte 329 on (0 for
    // those past count), the other value slots unused.
    void ResetRecordChannels(ClauseTrigRecord *target, const int *channels, int count) override
    {
        if (!target)
            return;
        ClearWithMark(*target);
        kit::WriteOneStateProgram(*target);
        kit::RecordView view(*target);
        for (int slot = 1; slot < 16; ++slot)
            view.SetU32(48 + 4 * slot, 0xFFFFFFFFu);
        for (int i = 0; i < 3; ++i)
            view.SetI32(kResetChannelOffset + 4 * i, channels && i < count ? channels[i] : 0);
        target->captureFlags |= 1u;
    }

    void UpdateTiming() override {}
    bool IsPortMapping() override { return false; }
    QStringList GetMappingNames() override { return {}; }
    int GetChMapBegin() override { return 0; }
    // A default record keeps only what the capture engine writes into it.
    void MakeDefaultRecord(ClauseTrigRecord *) override {}

    Structure *ClauseStruct() const { return static_cast<Structure *>(clause.get()); }

protected:
    MIPITriggerDialog(LPTRIG callerRecord, int channelCount, QWidget *parent, ClauseDialogLayout layout)
        : kit::ProtocolTriggerDialog(callerRecord, parent, layout, 0, FamilyPickerFactory<Dialog>())
        , m_iChannelCount(channelCount)
    {
    }

    // Once the family's form is built: its clause structure over the caller's record and its
    // block layout in place, the diagram for the eight conditions, and the record decoded once
    // (the defaults when it held none of the family's settings).
    void FinishFamily(LPTRIG callerRecord, const kit::FamilyDescriptor &family)
    {
        SetFamilyClause(std::make_unique<Structure>(callerRecord));
        SetFamilyDescriptor(family);
        PlaceFamilyDiagram(kEventObjectCount);
        FinishConstruction([this] { return ClauseStruct()->m_fInitialised; });
    }

    int m_iChannelCount;
};

} // namespace jx::triggers::mipi
