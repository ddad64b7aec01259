#include "apps/mixscope/protocol/modules/smbus/SMBusFamilyClockStretchEditor.h"

#include "apps/mixscope/protocol/modules/smbus/SMBusFamilyClockStretchDoor.h"
#include "common/triggers/ClauseTrigRecord.h"
#include "core/seams/ModalDialogs.h"
#include "core/triggers/protocol/i2c/cSetClkStretchingDlg.h"
#include "core/triggers/protocol/pmbus/PMBus_ClauseStruct.h"
#include "core/triggers/protocol/smbus/SMBus_ClauseStruct.h"

#include <cstring>
#include <memory>

namespace {

template <typename Structure>
bool editOver(I2CClockStretchValues &values, int kind, QWidget *parent)
{
    auto record = std::make_unique<jx::triggers::ClauseTrigRecord>();
    std::memset(record.get(), 0, sizeof *record);
    Structure structure(record.get(), false);
    jx::triggers::ClockStretchSettings &s = structure.ClockStretch();
    s.clockStretchCheck = values.stretchCheck;
    s.timeoutCheck = values.timeoutCheck;
    s.timeoutNs = values.timeoutNs;
    s.violationCheck = values.violationCheck;
    cSetClkStretchingDlg dialog(&structure, kind, parent);
    dialog.setWindowTitle(QObject::tr("Clock Stretching Settings"));
    if (modalDialogs().execDialog(dialog) != QDialog::Accepted)
        return false;
    values.stretchCheck = s.clockStretchCheck;
    values.timeoutCheck = s.timeoutCheck;
    values.timeoutNs = s.timeoutNs;
    values.violationCheck = s.violationCheck;
    return true;
}

} // namespace

void InstallSMBusFamilyClockStretchEditor()
{
    SetSMBusFamilyClockStretchEditor([](I2CClockStretchValues &values, int kind, QWidget *parent) {
        return kind == SMBusFamilyBus::kPMBus ? editOver<PMBus_ClauseStruct>(values, kind, parent)
                                              : editOver<SMBus_ClauseStruct>(values, kind, parent);
    });
}
